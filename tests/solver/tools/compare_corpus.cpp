// Solves each vadro-solve problem file given on the command line with CSolve
// and GLPK and prints the files on which they disagree, with the findings.
// Not part of the build; compile it by hand against a build's libraries
// e.g. (from the project root, with a build in build/):
//   g++ -std=c++20 -O2 -ffp-contract=off -I. -Itests/solver tests/solver/tools/compare_corpus.cpp \
//       build/libvadro_cli_lib.a build/libvadro_core.a -lglpk -o compare_corpus
#include <fstream>
#include <iostream>
#include <sstream>

#include "problemfile/ProblemFile.h"
#include "glpk_comparison.h"

using namespace vadro_test;

namespace {

ProblemData FromRecord(const CProblemRecord& record)
{
    ProblemData p;
    p.mode = record.m_nMode;
    const int n = record.m_nVarCount;
    for (int l = 0; l < record.m_nObjCount; ++l) {
        ObjectiveSpec o{record.m_nSense[l], {}, 0.0, 0.0};
        for (int j = 0; j < n; ++j)
            o.c.push_back(record.m_matC(l, j));
        if (record.m_nMode == kWeights)
            o.weight = record.m_matW(l, 0);
        if (record.m_nMode == kObjStretch)
            o.objStretch = record.m_matOD(l, 0);
        p.objectives.push_back(o);
    }
    for (int i = 0; i < record.m_nConCount; ++i) {
        ConstraintSpec con{{}, record.m_nRelation[i], record.m_matB(i, 0), record.m_matD(i, 0)};
        for (int j = 0; j < n; ++j)
            con.a.push_back(record.m_matA(i, j));
        p.constraints.push_back(con);
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    int disagreeing = 0;
    for (int a = 1; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        CProblemRecord record;
        vadro::ProblemFileError error;
        if (!vadro::ReadProblemFile(text.str(), record, error)) {
            std::cout << argv[a] << ": " << error.message << "\n";
            continue;
        }
        const ProblemData p = FromRecord(record);
        const auto solver = SolveSpec(p);
        Comparison comparison(p);
        comparison.Run(*solver);
        if (comparison.Findings().empty())
            continue;
        ++disagreeing;
        std::cout << argv[a] << (HasDependentApproxRows(p) ? " (dependent \"≈\" rows)" : "") << "\n";
        for (const std::string& finding : comparison.Findings())
            std::cout << "  " << finding << "\n";
    }
    std::cout << disagreeing << " of " << argc - 1 << " files disagree\n";
    return disagreeing == 0 ? 0 : 1;
}
