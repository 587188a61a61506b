// CSolve: copying the record, the "≈" split left in the input, the early
// stop, and refusing records the arrays cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "problem_builder.h"

using namespace vadro_test;

namespace {

// 2 objectives, 3 variables, 2 "≤" constraints, W and OD both filled.
ProblemData SmallProblem(int mode)
{
    return {{{kMax, {1, 2, 3}, 0.25, 5.0}, {kMin, {1, 0, 1}, 0.75, 6.0}},
            {{{1, 1, 1}, kLe, 10, 1}, {{1, 0, 0}, kLe, 4, 1}},
            mode};
}

struct ModeCase {
    int mode;
    bool weightsCopied;
    bool objStretchCopied;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "mode " << c.mode;
}

class CSolveModeCopy : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CSolveModeCopy, CopiesOnlyTheModesOwnValues)
{
    const ModeCase& c = GetParam();
    const auto solver = SolveSpec(SmallProblem(c.mode));
    const SolverInput& in = solver->m_input;
    EXPECT_EQ(in.nMode, c.mode);
    EXPECT_EQ(in.dW[0], c.weightsCopied ? 0.25 : 0.0);
    EXPECT_EQ(in.dW[1], c.weightsCopied ? 0.75 : 0.0);
    EXPECT_EQ(in.dOD[0], c.objStretchCopied ? 5.0 : 0.0);
    EXPECT_EQ(in.dOD[1], c.objStretchCopied ? 6.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, CSolveModeCopy,
                         ::testing::Values(ModeCase{kDefault, false, false}, ModeCase{kWeights, true, false},
                                           ModeCase{kObjStretch, false, true}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

// A dense problem of the input dialog's largest size, every value distinct.
ProblemData LargestProblem()
{
    ProblemData p;
    for (int l = 0; l < kMaxObjectives; ++l) {
        ObjectiveSpec o{l % 2, {}};
        for (int j = 0; j < kDialogMaxVariables; ++j)
            o.c.push_back(1.0 + l + j / 64.0);
        p.objectives.push_back(o);
    }
    for (int i = 0; i < kDialogMaxConstraints; ++i) {
        ConstraintSpec con{{}, kLe, 100.0 + i, 1.0 + i / 8.0};
        for (int j = 0; j < kDialogMaxVariables; ++j)
            con.a.push_back(1.0 + (i * 7 + j * 3) % 11 / 4.0);
        p.constraints.push_back(con);
    }
    return p;
}

// A CSolve built in memory filled with a byte pattern first, so that what
// it never writes can be told from what it writes.
class PatternedSolve {
public:
    static constexpr unsigned char kPattern = 0xA5;

    explicit PatternedSolve(const ProblemData& p)
    {
        FillRecord(p, m_record);
        // Volatile stores, which no compiler drops as dead before the
        // object's construction.
        volatile unsigned char* bytes = m_storage.get();
        for (std::size_t i = 0; i < sizeof(CSolve); ++i)
            bytes[i] = kPattern;
        m_solver = new (m_storage.get()) CSolve(m_record);
    }
    ~PatternedSolve() { m_solver->~CSolve(); }
    PatternedSolve(const PatternedSolve&) = delete;
    PatternedSolve& operator=(const PatternedSolve&) = delete;

    const CSolve& operator*() const { return *m_solver; }
    const CSolve* operator->() const { return m_solver; }

    // Whether count objects from first still hold the pattern in every byte.
    template <typename T>
    static bool Untouched(const T* first, std::size_t count)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(first);
        return std::all_of(bytes, bytes + count * sizeof(T), [](unsigned char b) { return b == kPattern; });
    }

private:
    struct AlignedFree {
        void operator()(unsigned char* p) const { ::operator delete(p, std::align_val_t{alignof(CSolve)}); }
    };
    CProblemRecord m_record;
    std::unique_ptr<unsigned char, AlignedFree> m_storage{
        static_cast<unsigned char*>(::operator new(sizeof(CSolve), std::align_val_t{alignof(CSolve)}))};
    CSolve* m_solver = nullptr;
};

// Whether count doubles from first are all +0.0.
bool PlusZeros(const double* first, int count)
{
    return std::all_of(first, first + count, [](double v) { return v == 0.0 && !std::signbit(v); });
}

TEST(CSolve, CopiesTheLargestRecordWithoutLossAndNothingBeyondIt)
{
    const ProblemData p = LargestProblem();
    const PatternedSolve solver(p);
    const SolverInput& in = solver->m_input;
    ASSERT_EQ(in.nObjCount, 5);
    ASSERT_EQ(in.nVarCount, 30);
    ASSERT_EQ(in.nConCount, 30);
    for (int l = 0; l < kSolverObjectives; ++l) {
        EXPECT_EQ(in.nSense[l], p.objectives[l].sense);
        for (int j = 0; j < 30; ++j)
            EXPECT_EQ(in.dC[l][j], p.objectives[l].c[j]);
        EXPECT_TRUE(PatternedSolve::Untouched(in.dC[l] + 30, kResultCols - 30)) << "objective " << l;
    }
    // The coefficients hold 2 x 30 rows of 30 variables: room for every row
    // split, so those rows are zeroed, and nothing beyond them is written.
    ASSERT_EQ(in.dA.Rows(), 60);
    for (int i = 0; i < 60; ++i) {
        const bool entered = i < 30;
        EXPECT_EQ(in.bound[i].dB, entered ? p.constraints[i].b : 0.0);
        EXPECT_EQ(in.bound[i].dD, entered ? p.constraints[i].d : 0.0);
        EXPECT_EQ(in.nRelation[i], entered ? p.constraints[i].relation : 0);
        for (int j = 0; j < 30; ++j)
            EXPECT_EQ(in.dA[i][j], entered ? p.constraints[i].a[j] : 0.0);
    }
    EXPECT_TRUE(PatternedSolve::Untouched(in.bound + 60, kSolverRows - 60));
    EXPECT_TRUE(PatternedSolve::Untouched(in.nRelation + 60, kSolverRows - 60));
}

// The result, too, is written only as far as the counts reach: the dObjX
// rows of the objectives there are, x with lambda's slot, a value per
// constraint row.
TEST(CSolve, WritesTheResultOnlyWithinTheCounts)
{
    const PatternedSolve solver(SmallProblem(kDefault));
    ASSERT_EQ(solver->m_nReturn, 0);
    const SolverResult& r = solver->m_result;
    EXPECT_TRUE(PatternedSolve::Untouched(r.dObjX[2], (kSolverObjectives - 2) * kResultCols));
    EXPECT_TRUE(PatternedSolve::Untouched(r.dX + 4, kResultCols - 4));
    EXPECT_TRUE(PatternedSolve::Untouched(r.dConValue + 4, kSolverRows - 4));
    // Within them every entry is defined: past the 3 variables and the 2
    // slack columns of each objective's tableau, zeros as far as an
    // artificial column could reach (3 + 2 x 2 columns), and past the
    // objectives there are, zeros.
    for (int l = 0; l < 2; ++l) {
        EXPECT_TRUE(PlusZeros(r.dObjX[l] + 5, 2)) << "objective " << l;
        EXPECT_TRUE(PatternedSolve::Untouched(r.dObjX[l] + 7, kResultCols - 7)) << "objective " << l;
    }
    EXPECT_TRUE(PlusZeros(r.dX + 3, 1));
    EXPECT_TRUE(PlusZeros(r.dZ + 2, kSolverObjectives - 2));
    EXPECT_TRUE(PlusZeros(&r.range[2].dWorst, 2 * (kSolverObjectives - 2)));
    EXPECT_EQ(r.nStatus[3], 0);
    EXPECT_EQ(r.nStatus[5], 0);
}

TEST(CSolve, LeavesTheApproxSplitInItsInput)
{
    const auto solver = SolveSpec({{{kMax, {1, 2}}}, {{{1, 1}, kApprox, 3, 1}, {{1, 0}, kLe, 1, 1}}});
    const SolverInput& in = solver->m_input;
    EXPECT_EQ(in.nConCount, 2);
    EXPECT_EQ(in.nRelation[0], 0);
    EXPECT_EQ(in.nRelation[2], 2);
    EXPECT_EQ(in.dA[2][0], 1.0);
    EXPECT_EQ(in.dA[2][1], 1.0);
    EXPECT_EQ(in.bound[2].dB, 3.0);
    EXPECT_EQ(in.bound[2].dD, 1.0);
}

// Every double of a (possibly nested) array is +0.0.
template <typename Array>
bool AllZero(const Array& values)
{
    const double* first = reinterpret_cast<const double*>(&values);
    const size_t count = sizeof values / sizeof(double);
    return std::all_of(first, first + count, [](double v) { return v == 0.0 && !std::signbit(v); });
}

// Objective 0 alone is infeasible; every objective is still tried, and
// nothing after that is written: what the report reads holds zeros.
TEST(CSolve, EarlyStopLeavesZerosAfterTheStatuses)
{
    const PatternedSolve solver({{{kMax, {1, 0}}, {kMin, {1, 1}}, {kMax, {0, 1}}},
                                 {{{1, 0}, kGe, 3, 1}, {{1, 0}, kLe, 1, 1}}});
    EXPECT_EQ(solver->m_nReturn, 1);
    const SolverResult& r = solver->m_result;
    EXPECT_EQ(r.nObjCount, 3);
    EXPECT_EQ(r.nVarCount, 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(r.nStatus[k], 1) << k;
    EXPECT_EQ(r.nStatus[3], 0);
    EXPECT_EQ(r.nConCount, 0);
    EXPECT_EQ(r.dSatisfaction, 0.0);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(PlusZeros(r.dObjX[k], SolverResult::ObjXColumns(2, 2))) << k;
    EXPECT_TRUE(PlusZeros(r.dX, 3));
    EXPECT_TRUE(AllZero(r.dZ));
    EXPECT_TRUE(PlusZeros(r.dConValue, 4));
    for (const ObjRange& range : r.range) {
        EXPECT_EQ(range.dWorst, 0.0);
        EXPECT_EQ(range.dStretch, 0.0);
    }
}

TEST(CSolve, EarlyStopAfterALaterObjectiveStillGivesEveryStatus)
{
    // x2 is unbounded above, so the max-x2 objective alone has no optimum.
    const auto solver = SolveSpec({{{kMax, {1, 0}}, {kMax, {0, 1}}, {kMin, {1, 1}}}, {{{1, 0}, kLe, 4, 1}}});
    EXPECT_EQ(solver->m_nReturn, 1);
    EXPECT_EQ(solver->m_result.nStatus[0], 0);
    EXPECT_EQ(solver->m_result.nStatus[1], 2);
    EXPECT_EQ(solver->m_result.nStatus[2], 0);
    EXPECT_EQ(solver->m_result.nStatus[3], 0);
}

struct RefusalCase {
    const char* name;
    std::function<void(CProblemRecord&)> spoil;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class CSolveRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Under AddressSanitizer these also show that a refused record is never read
// or written past an array.
TEST_P(CSolveRefusal, RefusesWithAReasonAndSolvesNothing)
{
    CProblemRecord record;
    FillRecord(SmallProblem(kWeights), record);
    const char* why = nullptr;
    ASSERT_TRUE(CSolve::FitsCapacity(record, &why));
    EXPECT_EQ(why, nullptr);
    GetParam().spoil(record);
    ASSERT_FALSE(CSolve::FitsCapacity(record, &why));
    ASSERT_NE(why, nullptr);
    EXPECT_GT(std::strlen(why), 10u);
    const auto solver = std::make_unique<CSolve>(record);
    EXPECT_EQ(solver->m_nReturn, 1);
    for (int status : solver->m_result.nStatus)
        EXPECT_EQ(status, 3);
    EXPECT_LE(solver->m_result.nObjCount, kMaxObjectives);
    EXPECT_LE(solver->m_result.nVarCount, kMaxVariables);
    EXPECT_LE(solver->m_result.nConCount, kMaxConstraints);
    EXPECT_GE(solver->m_result.nConCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CSolveRefusal,
    ::testing::Values(RefusalCase{"NoObjective", [](CProblemRecord& r) { r.m_nObjCount = 0; }},
                      RefusalCase{"SixObjectives", [](CProblemRecord& r) { r.m_nObjCount = 6; }},
                      RefusalCase{"OneVariable", [](CProblemRecord& r) { r.m_nVarCount = 1; }},
                      RefusalCase{"ThirtyOneVariables", [](CProblemRecord& r) { r.m_nVarCount = 31; }},
                      RefusalCase{"NoConstraint", [](CProblemRecord& r) { r.m_nConCount = 0; }},
                      RefusalCase{"NegativeConstraints", [](CProblemRecord& r) { r.m_nConCount = -4; }},
                      RefusalCase{"ThirtyOneConstraints", [](CProblemRecord& r) { r.m_nConCount = 31; }},
                      RefusalCase{"SenseTwo", [](CProblemRecord& r) { r.m_nSense[1] = 2; }},
                      RefusalCase{"RelationThree", [](CProblemRecord& r) { r.m_nRelation[1] = 3; }},
                      RefusalCase{"RelationNegative", [](CProblemRecord& r) { r.m_nRelation[0] = -1; }},
                      RefusalCase{"ModeZero", [](CProblemRecord& r) { r.m_nMode = 0; }},
                      RefusalCase{"ModeFour", [](CProblemRecord& r) { r.m_nMode = 4; }},
                      RefusalCase{"PriceMatrixTooNarrow", [](CProblemRecord& r) { r.m_matC.SetSize(2, 2); }},
                      RefusalCase{"TechMatrixTooShort", [](CProblemRecord& r) { r.m_matA.SetSize(1, 3); }},
                      RefusalCase{"RhsTooShort", [](CProblemRecord& r) { r.m_matB.SetSize(1, 1); }},
                      RefusalCase{"StretchTooShort", [](CProblemRecord& r) { r.m_matD.SetSize(1, 1); }},
                      RefusalCase{"WeightsTooShort", [](CProblemRecord& r) { r.m_matW.SetSize(1, 1); }},
                      RefusalCase{"ObjStretchTooShortInItsMode",
                                  [](CProblemRecord& r) {
                                      r.m_nMode = 2;
                                      r.m_matOD.SetSize(1, 1);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSolve, UnusedModeMatricesMayBeAnyShape)
{
    CProblemRecord record;
    FillRecord(SmallProblem(kDefault), record);
    record.m_matW.SetSize(1, 1);
    record.m_matOD.SetSize(1, 1);
    EXPECT_TRUE(CSolve::FitsCapacity(record));
    EXPECT_EQ(CSolve(record).m_nReturn, 0);
}

} // namespace
