/*
 * Calls the program's entry function directly with string streams in place of the standard ones,
 * so a test can compare exit status, output and errors without starting a process.
 */
#pragma once
// Runs vadro-solve in-process with given arguments and standard input and
// keeps what it wrote.
#include <sstream>
#include <string>
#include <vector>

#include "cli/SolveCommand.h"

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CommandRun RunCommand(std::vector<std::string> args, const std::string& input = {})
{
    args.insert(args.begin(), "vadro-solve");
    // These point into the strings of args, so the insertion above must come first.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::istringstream in(input);
    std::ostringstream out, err;
    CommandRun run;
    run.status = vadro::cli::RunVadroSolve(static_cast<int>(args.size()), argv.data(), in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}
