// Writes COUNT seeded random problem files (p0000.vlp, p0001.vlp, ...) into
// OUTDIR, drawn from the generator the solver tests use: every size and mode
// the input dialog accepts and the unusual paths (zeros, ties, zero
// stretches, infeasible and unbounded problems), and every tenth problem of
// the largest size. The same seed gives the same files on every platform.
// With SIZE, every problem is instead a generic one (GenericProblem) of 5
// objectives, SIZE variables and SIZE constraints, as a problem file may
// hold beyond the input dialog's limits; with "mixed" after SIZE, an
// ordinary mixed problem (MixedProblem) of that size instead.
//     write_random_problems OUTDIR [COUNT] [SEED] [SIZE [mixed]]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "problemfile/ProblemFileWriter.h"
#include "problem_builder.h"
#include "random_problems.h"

using namespace vadro_test;

int main(int argc, char** argv)
{
    const bool mixed = argc == 6 && std::string(argv[5]) == "mixed";
    if (argc < 2 || argc > 6 || (argc == 6 && !mixed)) {
        std::fprintf(stderr, "usage: write_random_problems OUTDIR [COUNT] [SEED] [SIZE [mixed]]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 300;
    const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 20261215u);
    const int size = argc > 4 ? std::atoi(argv[4]) : 0;
    if (argc > 4 && (size < 2 || size > kMaxConstraints)) {
        std::fprintf(stderr, "write_random_problems: SIZE must be 2 to %d\n", kMaxConstraints);
        return 2;
    }
    std::filesystem::create_directories(dir);
    ProblemGenerator g(seed);
    for (int index = 0; index < count; ++index) {
        const ProblemData problem = mixed              ? MixedProblem(g, kMaxObjectives, size, size)
                                    : size > 0         ? GenericProblem(g, kMaxObjectives, size, size, kMaxConstraints)
                                    : index % 10 == 9 ? LargestProblem(g, 1 + index / 10 % 3)
                                                      : AnyProblem(g);
        CProblemRecord record;
        FillRecord(problem, record);
        char name[32];
        std::snprintf(name, sizeof name, "p%04d.vlp", index);
        std::ofstream out(dir / name, std::ios::binary);
        out << vadro::FormatProblemFile(record);
        if (!out) {
            std::fprintf(stderr, "write_random_problems: cannot write %s\n", (dir / name).c_str());
            return 1;
        }
    }
    return 0;
}
