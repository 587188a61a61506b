// Feeds arbitrary bytes to vadro-solve as its standard input. Every input must
// end in exit status 2 with a message, or in a report (status 0 or 1).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/SolveCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    char program[] = "vadro-solve";
    char dash[] = "-";
    char* argv[] = {program, dash, nullptr};
    const int status = vadro::cli::RunVadroSolve(2, argv, in, out, err);
    const bool report = (status == 0 || status == 1) && !out.str().empty();
    const bool refused = status == 2 && out.str().empty() && !err.str().empty();
    if (!report && !refused)
        std::abort();
    return 0;
}
