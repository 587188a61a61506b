// vadro-solve: solves a problem file from the command line.
#include <iostream>

#include "cli/SolveCommand.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return vadro::cli::RunVadroSolve(argc, argv, std::cin, std::cout, std::cerr);
}
