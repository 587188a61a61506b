#pragma once
// vadro-solve: reads a problem file, solves it with CSolve and writes the
// report or the results as JSON; or writes the problem back in the normal
// form (--write-problem). main() only hands over the process's streams, so
// tests run the whole program in-process.
//
// Exit statuses: 0 every status is 0 (or the problem written); 1 the results were written but some
// status is not 0, a number is not finite, or an optimum failed its check against the LP as
// stated ("解可能有错!" on standard error); 2 a bad problem file or
// bad arguments (nothing written to OUT); 3 a file could not be read or written.
#include <iosfwd>

namespace vadro::cli {

enum ExitStatus { kExitSolved = 0, kExitDoubtful = 1, kExitBadInput = 2, kExitFileError = 3 };

int RunVadroSolve(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace vadro::cli
