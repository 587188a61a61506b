// vadro-solve: solves a problem file from the command line.
#include <csignal>
#include <iostream>

#include "cli/Interrupt.h"
#include "cli/SolveCommand.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    // Under a file-size limit a write that goes too far then fails with
    // "File too large" and is reported, instead of killing the program and
    // leaving its temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    vadro::cli::InstallInterruptHandlers();
    return vadro::cli::RunVadroSolve(argc, argv, std::cin, std::cout, std::cerr);
}
