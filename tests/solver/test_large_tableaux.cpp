// The engine on tableaux beyond any a problem within the input dialog's
// limits makes (TableauIsLarge), where it applies pivots in batches and
// keeps the end of phase 1 for the next LP of the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "problem_builder.h"
#include "random_problems.h"
#include "solver/solve.h"

using namespace vadro_test;

namespace {

// What one LP left: its answer and its whole final tableau, doubles as bits.
struct FinishedLp {
    int status = -1;
    bool large = false;
    LpSolution lp;
    std::vector<std::uint64_t> tableau; // rows, then right-hand sides, then the basis
};

std::vector<std::uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<std::uint64_t> bits;
    for (double v : values)
        bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

// Objective `objective` of p alone on its crisp rows, through the engine.
FinishedLp SolveObjective(const ProblemData& p, int objective)
{
    CProblemRecord record;
    FillRecord(p, record);
    auto input = std::make_unique<SolverInput>();
    input->Clear(record.m_nConCount, record.m_nVarCount);
    input->nObjCount = record.m_nObjCount;
    input->nVarCount = record.m_nVarCount;
    input->nConCount = record.m_nConCount;
    std::copy_n(record.m_nSense, record.m_nObjCount, input->nSense);
    for (int l = 0; l < record.m_nObjCount; ++l)
        for (int j = 0; j < input->nVarCount; ++j)
            input->dC[l][j] = record.m_matC(l, j);
    for (int i = 0; i < input->nConCount; ++i) {
        for (int j = 0; j < input->nVarCount; ++j)
            input->dA[i][j] = record.m_matA(i, j);
        input->bound[i] = {record.m_matB(i, 0), record.m_matD(i, 0)};
        input->nRelation[i] = record.m_nRelation[i];
    }
    auto t = std::make_unique<LpTableau>();
    CSolve::BuildTableau(*input, *t, objective, 0);
    FinishedLp out;
    out.status = CSolve::TwoPhaseSolve(*t, &out.lp);
    out.large = TableauIsLarge(t->nRows, t->nCols + t->nRows);
    std::vector<double> values;
    for (int i = 0; i < t->nRows; ++i)
        values.insert(values.end(), t->dA[i], t->dA[i] + t->nCols);
    values.insert(values.end(), t->dB, t->dB + t->nRows);
    out.tableau = Bits(values);
    for (int i = 0; i < t->nRows; ++i)
        out.tableau.push_back(static_cast<std::uint64_t>(t->nBasis[i]));
    return out;
}

// 3 objectives, 60 variables, 90 constraints, two of them "≈" rows that
// repeat others (a multiple, a sum): dependent rows that phase 1 drops.
ProblemData ProblemWithDependentRows()
{
    ProblemGenerator g(20261221);
    ProblemData p = GenericProblem(g, 3, 60, 88, kMaxConstraints);
    ConstraintSpec multiple = p.constraints[3];
    multiple.relation = kApprox;
    p.constraints[3].relation = kApprox;
    for (double& a : multiple.a)
        a *= 2;
    multiple.b *= 2;
    ConstraintSpec sum = p.constraints[5];
    sum.relation = kApprox;
    p.constraints[5].relation = kApprox;
    p.constraints[7].relation = kApprox;
    for (size_t j = 0; j < sum.a.size(); ++j)
        sum.a[j] += p.constraints[7].a[j];
    sum.b += p.constraints[7].b;
    p.constraints.push_back(multiple);
    p.constraints.push_back(sum);
    return p;
}

// Every objective alone has the same rows, so phase 1 of the second LP is
// the kept end of the first one's: the second LP must end exactly as it
// does solved on its own (in a thread of its own, where nothing is kept).
TEST(LargeTableaux, PhaseOneKeptForTheNextLpLeavesTheSameBits)
{
    const ProblemData p = ProblemWithDependentRows();
    for (int objective : {1, 2}) {
        FinishedLp alone, afterAnother;
        std::thread([&] { alone = SolveObjective(p, objective); }).join();
        std::thread([&] {
            SolveObjective(p, 0);
            afterAnother = SolveObjective(p, objective);
        }).join();
        ASSERT_TRUE(alone.large);
        ASSERT_EQ(alone.status, kStatusOptimal) << "objective " << objective;
        EXPECT_GT(std::count(alone.lp.dependent.begin(), alone.lp.dependent.end(), 1), 0);
        EXPECT_EQ(afterAnother.status, alone.status);
        EXPECT_EQ(afterAnother.lp.dependent, alone.lp.dependent);
        EXPECT_EQ(afterAnother.lp.basis, alone.lp.basis);
        EXPECT_EQ(Bits(afterAnother.lp.x), Bits(alone.lp.x));
        EXPECT_EQ(afterAnother.tableau, alone.tableau);
    }
}

// Other rows, even one right-hand side changed, are solved afresh, not
// taken from the kept end.
TEST(LargeTableaux, PhaseOneOfOtherRowsIsNotTakenFromTheKeptOne)
{
    const ProblemData p = ProblemWithDependentRows();
    ProblemData q = p;
    q.constraints[10].b += 1;
    FinishedLp alone, afterAnother;
    std::thread([&] { alone = SolveObjective(q, 0); }).join();
    std::thread([&] {
        SolveObjective(p, 0);
        afterAnother = SolveObjective(q, 0);
    }).join();
    EXPECT_EQ(afterAnother.tableau, alone.tableau);
    EXPECT_EQ(Bits(afterAnother.lp.x), Bits(alone.lp.x));
}

} // namespace
