// CSolve: copying a problem record into SolverInput, and refusing a record
// that does not fit.
#include "solver/solve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "check/ExactSolve.h"
#include "check/ModelCheck.h"
#include "solver/SolveControl.h"

namespace {

// The rounding bound of b . y as GapWithin sums it: (rows + 2) x 2^-53 of
// sum_i |b_i y_i|.
double DualObjectiveRounding(const LpSolution& lp)
{
    double terms = 0.0;
    for (int i = 0; i < lp.rows && i < static_cast<int>(lp.y.size()); ++i)
        terms += std::fabs(lp.b[i] * lp.y[i]);
    return (lp.rows + 2) * 0x1p-53 * terms;
}

// What a solve's own records hold beyond their fixed blocks: the input
// block's rows and the combined problem's record. A solve takes them from
// its thread and gives them back when it ends, so that, as with the
// tableaux, a thread that has solved a problem of the size allocates nothing
// for the next. A solve that outlives its thread's spare (one destroyed
// while the thread ends) frees its own.
thread_local bool tSpareGone = false;

struct SpareStorage {
    RowBlock inputRows;
    LpSolution combined;
    ~SpareStorage() { tSpareGone = true; }
};

SpareStorage* ThreadSpareStorage()
{
    if (tSpareGone)
        return nullptr;
    thread_local SpareStorage spare;
    return &spare;
}

} // namespace

CSolve::CSolve(const CProblemRecord& problem, AnswerChecks checks) : m_nReturn(0), m_checks(checks)
{
    if (SpareStorage* spare = ThreadSpareStorage()) {
        m_input.dA.Swap(spare->inputRows);
        // Moved, not swapped: this solve's own record is still empty.
        m_combined = std::move(spare->combined);
        m_combined.Forget();
    }
    // A record of m constraints uses rows 0 .. m-1 of dA and, for the "≈"
    // rows split by Solve, m .. 2m-1.
    const int objectiveCount = std::clamp(problem.m_nObjCount, 0, kMaxObjectives);
    const int variableCount = std::clamp(problem.m_nVarCount, 0, kMaxVariables);
    const int constraintCount = std::clamp(problem.m_nConCount, 0, kMaxConstraints);
    m_input.Clear(constraintCount, variableCount);
    m_result.Clear(objectiveCount, variableCount, constraintCount);
    if (!FitsCapacity(problem)) {
        m_result.nObjCount = objectiveCount;
        m_result.nVarCount = variableCount;
        m_result.nConCount = constraintCount;
        std::fill(std::begin(m_result.nStatus), std::end(m_result.nStatus), 3);
        m_nReturn = 1;
        return;
    }
    const int k = problem.m_nObjCount, n = problem.m_nVarCount, m = problem.m_nConCount;
    std::copy_n(problem.m_nSense, k, m_input.nSense);
    m_input.nObjCount = k;
    m_input.nVarCount = n;
    for (int l = 0; l < k; ++l)
        problem.m_matC.ReadRow(l, n, m_input.dC[l]);
    m_input.nConCount = m;
    for (int i = 0; i < m; ++i)
        problem.m_matA.ReadRow(i, n, m_input.dA[i]);
    for (int i = 0; i < m; ++i)
        m_input.bound[i] = {problem.m_matB(i, 0), problem.m_matD(i, 0)};
    std::copy_n(problem.m_nRelation, m, m_input.nRelation);
    m_input.nMode = problem.m_nMode;
    if (m_input.nMode == 2)
        for (int l = 0; l < k; ++l)
            m_input.dOD[l] = problem.m_matOD(l, 0);
    if (m_input.nMode == 1)
        for (int l = 0; l < k; ++l)
            m_input.dW[l] = problem.m_matW(l, 0);
    m_nReturn = Solve(m_input, m_result);
    if (m_checks == AnswerChecks::kUnchecked) {
        m_certificate.verified = false;
        return;
    }
    const bool lambdaOptimal = m_combined.status != kStatusOptimal || LambdaShownOptimal(problem);
    // A status 1 or 2 without its proof is re-solved exactly where that can
    // be done (AnswerExactly); beyond, it stands as the engine decided it,
    // with the warning.
    const bool proofMissing = !m_certificate.proofsHold && problem.FitsInputDialog();
    if (!m_certificate.proofsHold && !problem.FitsInputDialog())
        m_certificate.verified = false;
    if (!m_certificate.verified || proofMissing || !lambdaOptimal || !AnswerHoldsInModelUnits(problem, m_result, m_nReturn))
        AnswerExactly(problem, false);
    else if (SomeLpGaveUp())
        AnswerExactly(problem, true);
}

bool CSolve::LambdaShownOptimal(const CProblemRecord& problem)
{
    // As the certificate does: dual values that fall short are found the
    // other ways, so the verdict does not hang on which way came first.
    return HoldsWithAnyDuals(m_combined,
                             [&problem](const LpSolution& combined) { return LambdaGapWithin(problem, combined); });
}

bool CSolve::LambdaGapWithin(const CProblemRecord& problem, const LpSolution& combined)
{
    // Lambda is a degree: its optimum must be shown to 1e-9 of a degree.
    // Beyond the input dialog's limits, where no exact re-solve can show it
    // better, to the rounding bound of the dual objective's sum where that
    // is larger: hundreds of rows with right-hand sides in the thousands
    // round b . y by more than 1e-9 however right the answer.
    const double lambdaGap = problem.FitsInputDialog()
                                 ? kCertificateTolerance
                                 : std::max(kCertificateTolerance, DualObjectiveRounding(combined));
    // There too the dual values come from a solve over hundreds of rows,
    // each one rounded by up to rows times what the sum of b . y rounds by: a
    // zero dual value may come out with the wrong sign by that much (at
    // 500 x 500, some 1e-13 of sum |b y| in all, a few 1e-9 of a degree).
    // Within the limits wrong-signed values are held to 1e-9 of a degree,
    // and an answer they fail is re-solved exactly.
    const double wrongSignAllowance = problem.FitsInputDialog()
                                          ? lambdaGap
                                          : std::max(lambdaGap, combined.rows * DualObjectiveRounding(combined));
    return GapWithin(combined, lambdaGap, wrongSignAllowance);
}

bool CSolve::SomeLpGaveUp() const
{
    const int solved = m_nReturn == 0 ? m_result.nObjCount + 1 : m_result.nObjCount;
    return std::any_of(m_result.nStatus, m_result.nStatus + solved,
                       [](int status) { return status == kStatusRedundant; });
}

void CSolve::AnswerExactly(const CProblemRecord& problem, bool checksPassed)
{
    // The exact result is built beside the double one, which stays when the
    // time runs out: with its own statuses, and unverified if it failed a check.
    // Beyond the input dialog's limits the exact rationals grow past any
    // time a user would wait: the double answer stands, with its verdict.
    if (!problem.FitsInputDialog()) {
        m_certificate.verified = m_certificate.verified && checksPassed;
        return;
    }
    vadro::ReportSolveStep(vadro::SolveStep::Exact);
    const auto exact = std::make_unique<SolverResult>();
    const ExactSolveOutcome outcome = ExactSolve(problem, *exact, ExactFallbackTimeLimit());
    if (!outcome.finished) {
        m_certificate.verified = m_certificate.verified && checksPassed;
        return;
    }
    m_result = *exact;
    m_nReturn = outcome.procedureReturn;
    m_certificate.worst = LpCheck{};
    m_certificate.verified = true;
    m_certificate.exact = true;
}

CSolve::~CSolve()
{
    SpareStorage* spare = ThreadSpareStorage();
    if (!spare)
        return;
    if (spare->inputRows.CapacityBytes() < m_input.dA.CapacityBytes())
        spare->inputRows.Swap(m_input.dA);
    if (spare->combined.a.capacity() < m_combined.a.capacity())
        spare->combined = std::move(m_combined);
}

bool CSolve::FitsCapacity(const CProblemRecord& problem, const char** why)
{
    return RecordFitsSolver(problem, why);
}
