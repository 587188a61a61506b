#pragma once
// The command line of vadro-solve: [-o OUT] FILE, "-" for standard input,
// --help, --version, and "--" to end the options.
#include <string>
#include <vector>

namespace vadro::cli {

struct SolveOptions {
    enum class Action { kSolve, kHelp, kVersion };
    Action action = Action::kSolve;
    std::string input;  // a path, or "-" for standard input
    std::string output; // empty: the report goes to standard output
};

// False with why filled when the arguments (program name excluded) are not
// a valid command line.
bool ParseSolveOptions(const std::vector<std::string>& args, SolveOptions& options, std::string& why);

// The text --help prints.
const char* SolveUsage();

} // namespace vadro::cli
