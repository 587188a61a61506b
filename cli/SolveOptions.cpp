/*
 * Turns the argument list into a SolveOptions in one left-to-right pass, then checks the result as
 * a whole. ParseSolveOptions walks the arguments by index, and the readers of options that take a
 * value move that index onto the value, so the loop steps past it. Conflicts between options are
 * judged after the loop, whatever their order; only -o against --write-problem is caught on the
 * way, because both fill options.output. A failure fills why and returns false, and options may
 * then be partly filled.
 */
#include "cli/SolveOptions.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace vadro::cli {
namespace {

// "L1,L2,..." as numbers in [0, 1]; false with why filled otherwise.
bool ParseReferenceLevels(const std::string& text, std::vector<double>& levels, std::string& why)
{
    // After a failure the list can still hold the levels read before the bad item.
    levels.clear();
    size_t start = 0;
    while (true) {
        // Without another comma find gives npos, which min turns into the end of the text. "0.5,1"
        // gives the item "0.5" with end 3, then "1" with end 5, the size, which ends the loop.
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        double level = 0.0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), level);
        // The number must use up the whole item, so "0.5x" and " 1" are refused. The range test is
        // negated so that NaN, which from_chars can read, fails it too.
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || !(level >= 0.0 && level <= 1.0)) {
            why = "--reference: '" + item + "' is not a level in [0, 1]";
            return false;
        }
        levels.push_back(level);
        if (end == text.size())
            return true;
        // After a trailing comma start equals the size, so the next pass sees an empty item and
        // refuses the list.
        start = end + 1;
    }
}

// -o OUT or --write-problem OUT at args[i]; i moves to OUT.
bool ReadOutputOption(const std::vector<std::string>& args, size_t& i, bool& writeProblem, SolveOptions& options,
                      std::string& why)
{
    const std::string& arg = args[i];
    // The next argument is taken as the name even when it begins with a dash.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        why = arg + " needs a file name";
        return false;
    }
    // A non-empty output marks that one of the two options was seen, which works because empty
    // names are refused above.
    if (!options.output.empty()) {
        // writeProblem still tells which option came first. After "-o A", a second -o compares
        // false with false and is a repeat; --write-problem compares false with true and is a
        // conflict.
        why = writeProblem == (arg == "--write-problem") ? arg + " given twice"
                                                         : "-o and --write-problem cannot be combined";
        return false;
    }
    writeProblem = arg == "--write-problem";
    options.output = args[++i];
    return true;
}

// --reference L1,L2,... at args[i]; i moves to the levels.
bool ReadReferenceOption(const std::vector<std::string>& args, size_t& i, SolveOptions& options, std::string& why)
{
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        why = "--reference needs one level per objective (L1,L2,...)";
        return false;
    }
    // A successful parse stores at least one level, so a non-empty list means the option was
    // already given.
    if (!options.referenceLevels.empty()) {
        why = "--reference given twice";
        return false;
    }
    return ParseReferenceLevels(args[++i], options.referenceLevels, why);
}

// What the arguments gave, taken together: a problem file, and no two
// options that exclude each other.
bool CheckCombination(bool inputSeen, bool writeProblem, SolveOptions& options, std::string& why)
{
    // An empty argument counts as a problem file in the loop, so the name is tested here as well
    // as the flag.
    if (!inputSeen || options.input.empty()) {
        why = "no problem file (give FILE, or - for standard input)";
        return false;
    }
    if (writeProblem && options.json) {
        why = "--json and --write-problem cannot be combined";
        return false;
    }
    // The JSON answer holds the analysis already, and a problem is not solved.
    if (options.analysis && (options.json || writeProblem)) {
        // Both cannot be set here, since --json with --write-problem was refused above, so the
        // message names the right one.
        why = std::string(options.json ? "--json" : "--write-problem") + " and --analysis cannot be combined";
        return false;
    }
    if (writeProblem && !options.referenceLevels.empty()) {
        why = "--reference and --write-problem cannot be combined";
        return false;
    }
    // The action stays kSolve until every check has passed.
    if (writeProblem)
        options.action = SolveOptions::Action::kWriteProblem;
    return true;
}

} // namespace

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
const char* SolveUsage()
{
    return "Usage: vadro-solve [--json | --analysis] [--reference L1,L2,...] [--progress] [-o OUT] FILE\n"
           "       vadro-solve --write-problem OUT FILE\n"
           "Solves the multi-objective fuzzy LP in FILE (\"-\" reads standard input)\n"
           "and writes the report: as UTF-8 to standard output, or with -o OUT\n"
           "exactly as the desktop program saves it (GBK, CR LF line breaks).\n"
           "\n"
           "  -o OUT                write to OUT instead of standard output\n"
           "  --json                write the results as one JSON object instead of the report\n"
           "  --analysis            after the report, print the result analysis (satisfaction\n"
           "                        degrees, binding rows, Pareto check) to standard output\n"
           "  --reference L1,L2,... solve the combined problem with a reference level in [0, 1]\n"
           "                        for each objective (its degree at least its level less\n"
           "                        1 - lambda); all 1 gives the plain result\n"
           "  --progress            write one line per step of the solve to standard error\n"
           "  --write-problem OUT   write FILE to OUT in the normal form; solve nothing\n"
           "  --help                show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "Exit status: 0 solved; 1 results written but some status is not 0;\n"
           "2 bad problem file or arguments; 3 a file could not be read or written;\n"
           "130 or 143 interrupted (Ctrl+C, SIGTERM): OUT is left as it was.\n";
}

bool ParseSolveOptions(const std::vector<std::string>& args, SolveOptions& options, std::string& why)
{
    // Clears what an earlier call left, since the readers take non-empty fields as options already
    // given.
    options = {};
    bool inputSeen = false;
    bool optionsEnded = false;
    bool writeProblem = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and so passes as the input name. After "--"
        // every argument is a file name, even one that begins with a dash.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (isOption && arg == "--") {
            optionsEnded = true;
        } else if (isOption && arg == "--help") {
            // Returns at once: later arguments are not looked at and no problem file is needed. An
            // error in an earlier argument has already ended the parse.
            options.action = SolveOptions::Action::kHelp;
            return true;
        } else if (isOption && arg == "--version") {
            options.action = SolveOptions::Action::kVersion;
            return true;
        } else if (isOption && (arg == "-o" || arg == "--write-problem")) {
            if (!ReadOutputOption(args, i, writeProblem, options, why))
                return false;
        } else if (isOption && arg == "--reference") {
            if (!ReadReferenceOption(args, i, options, why))
                return false;
        } else if (isOption && arg == "--json") {
            options.json = true;
        } else if (isOption && arg == "--analysis") {
            options.analysis = true;
        } else if (isOption && arg == "--progress") {
            options.progress = true;
        } else if (isOption) {
            // Options match only as whole arguments, so "-oOUT" or "--reference=1" ends up here.
            why = "unknown option " + arg;
            return false;
        } else if (inputSeen) {
            why = "more than one problem file";
            return false;
        } else {
            options.input = arg;
            inputSeen = true;
        }
    }
    return CheckCombination(inputSeen, writeProblem, options, why);
}

} // namespace vadro::cli
