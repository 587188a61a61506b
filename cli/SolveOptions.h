#pragma once
// The command line of vadro-solve: [--json | --analysis] [--reference L1,L2,...]
// [-o OUT] FILE, or
// --write-problem OUT FILE; "-" for standard input, --help, --version, and
// "--" to end the options.
#include <string>
#include <vector>

namespace vadro::cli {

struct SolveOptions {
    enum class Action { kSolve, kWriteProblem, kHelp, kVersion };
    Action action = Action::kSolve;
    std::string input;  // a path, or "-" for standard input
    std::string output; // kSolve: empty for standard output; kWriteProblem: the file to write
    bool json = false;  // kSolve: the results as JSON instead of the report
    bool analysis = false; // kSolve: the result analysis as a text table on standard output, after the report
    // kSolve: one reference level per objective, each in [0, 1], for the
    // combined problem; empty for the plain combined problem. The count is
    // checked against the problem once it is read.
    std::vector<double> referenceLevels;
    bool progress = false; // kSolve: one line per step of the solve on standard error
};

// False with why filled when the arguments (program name excluded) are not
// a valid command line.
bool ParseSolveOptions(const std::vector<std::string>& args, SolveOptions& options, std::string& why);

// The text --help prints.
const char* SolveUsage();

} // namespace vadro::cli
