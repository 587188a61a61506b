// The fuzzy multi-objective procedure.
//
// For variables x >= 0, constraint i (A_i, B_i, stretch D_i) and objective l
// (C_l, worst value w_l, stretch s_l):
//   objective k alone:  constraints crisp ("≈" as "="), C_k x in its sense;
//   relaxed (one objective only): A_i x <= B_i + D_i / A_i x >= B_i - D_i;
//   combined: maximise lambda >= 0 subject to
//     A_i x + D_i lambda <= B_i + D_i   (or A_i x - D_i lambda >= B_i - D_i),
//     C_l x - s_l lambda >= w_l for a max objective, C_l x + s_l lambda <= w_l
//     for a min objective; in weights mode s_l is scaled by nObjCount x W_l.
// Lambda is the column right after the variables and nothing bounds it by 1.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "solver/SolveControl.h"
#include "solver/solve.h"

namespace {

using PayoffTable = double[kSolverObjectives][kSolverObjectives];

// Beyond the input dialog's limits: Farkas multipliers within 1e-9 of the
// largest are rounding left where exact arithmetic has 0 (a multiplier of
// 2e-16 on an equality row beside multipliers of 1), and are set to 0
// before the proof is checked. Left in, such a residue is the only term of
// u . a_j in a column that only its row holds, and one wrong-signed
// residue fails the proof by all of its one term. The proof is then
// checked by the same rules on the multipliers without it. Within the
// dialog's limits a failed proof is answered by the exact re-solve instead.
void DropRoundingFromFarkas(LpSolution& solution)
{
    double largest = 0.0;
    for (double u : solution.farkas)
        largest = std::max(largest, std::fabs(u));
    for (double& u : solution.farkas)
        if (std::fabs(u) <= kCertificateTolerance * largest)
            u = 0.0;
}

// T1 serves the objectives alone and the relaxed problem, T2 the combined one.
struct WorkTableaux {
    LpTableau t1;
    LpTableau t2;
};

// The two tableaux of every solve on this thread: made on the thread's first
// solve, grown by BuildTableau when a larger problem comes, and kept until
// the thread ends. Fresh storage per solve would be a fresh mapping with page
// faults every time; kept storage stays mapped, and a solve touches only the
// rows and columns it uses. It is not zeroed: every entry the engine or this
// procedure reads is written first (BuildTableau, MakeStandardForm). Solve
// never runs inside another solve, so one pair per thread serves them all.
WorkTableaux& ThreadWorkTableaux()
{
    thread_local const std::unique_ptr<WorkTableaux> work(new WorkTableaux);
    return *work;
}

// The record of each objective's LP alone (and the relaxed one), kept per
// thread like the tableaux: recorded again for every LP, it keeps its
// vectors' storage, so a solve allocates nothing for them once warm.
LpSolution& ThreadObjectiveSolution()
{
    thread_local LpSolution solution;
    return solution;
}

// Sum over j < count of a[j] * b[j], added in index order.
double Dot(const double a[], const double b[], int count)
{
    double sum = 0.0;
    for (int j = 0; j < count; ++j)
        sum += a[j] * b[j];
    return sum;
}

// The solution of a finished LP, column by column: 0.0 except at the basic
// columns; as many columns as x holds (the variables always fit).
void ReadColumnValues(const LpTableau& t, double x[kResultCols])
{
    std::fill_n(x, std::min(t.nCols, kResultCols), 0.0);
    for (int i = 0; i < t.nRows; ++i)
        if (t.nBasis[i] < kResultCols)
            x[t.nBasis[i]] = t.dB[i];
}

// Objective 0's value over the rows whose basic column is a variable, read
// from the tableau in whatever state its last solve left it.
double BasicObjectiveValue(const SolverInput& input, const LpTableau& t)
{
    double sum = 0.0;
    for (int i = 0; i < t.nRows; ++i)
        if (t.nBasis[i] < input.nVarCount)
            sum += input.dC[0][t.nBasis[i]] * t.dB[i];
    return sum;
}

// A stretch factor below this fraction of its objective's best and worst
// values (and of 1) is the rounding left between two equal values, not a
// range: it counts as 0, so the objective's row does not hold lambda down.
constexpr double kStretchNoise = 1e-12;

double ZeroIfRounding(double stretch, double best, double worst)
{
    const double size = std::max({std::fabs(best), std::fabs(worst), 1.0});
    return std::fabs(stretch) < kStretchNoise * size ? 0.0 : stretch;
}

// Worst value and stretch factor of every objective from the payoff table:
// for a max objective the worst is its smallest entry, for a min one its
// largest; the stretch is largest minus smallest (first index on ties), or
// 0 where that is rounding.
void SetRangesFromPayoff(const SolverInput& input, const PayoffTable& payoff, SolverResult& result)
{
    for (int l = 0; l < input.nObjCount; ++l) {
        int lo = 0;
        int hi = 0;
        for (int k = 0; k < input.nObjCount; ++k) {
            if (payoff[l][k] < payoff[l][lo])
                lo = k;
            if (payoff[l][k] > payoff[l][hi])
                hi = k;
        }
        result.range[l].dWorst = input.nSense[l] == 1 ? payoff[l][lo] : payoff[l][hi];
        result.range[l].dStretch = ZeroIfRounding(payoff[l][hi] - payoff[l][lo], payoff[l][hi], payoff[l][lo]);
    }
}

} // namespace

int CSolve::Solve(SolverInput& input, SolverResult& result)
{
    // Counts the arrays cannot hold (only a direct caller can pass them; the
    // constructor refuses such records): nothing is solved.
    if (input.nObjCount < 1 || input.nObjCount > kMaxObjectives || input.nVarCount < 1 ||
        input.nVarCount > kMaxVariables || input.nConCount < 1 || input.nConCount > kMaxConstraints) {
        std::fill(std::begin(result.nStatus), std::end(result.nStatus), 3);
        return 1;
    }
    result.nVarCount = input.nVarCount;
    result.nObjCount = input.nObjCount;
    WorkTableaux& work = ThreadWorkTableaux();
    LpTableau* const t1 = &work.t1;
    LpTableau* const t2 = &work.t2;

    m_certificate = SolveCertificate{};
    const bool certified = m_checks != AnswerChecks::kUnchecked;
    const DualSolve dualSolve =
        m_checks == AnswerChecks::kCertified ? DualSolve::kFinalTableau : DualSolve::kAllRows;
    const bool beyondDialog = input.nVarCount > kDialogMaxVariables || input.nConCount > kDialogMaxConstraints;
    auto addFarkas = [this, beyondDialog](LpSolution& solution) {
        if (beyondDialog)
            DropRoundingFromFarkas(solution);
        m_certificate.AddFarkas(solution);
    };
    LpSolution& solution = ThreadObjectiveSolution();
    solution.dualSolve = dualSolve;
    m_combined.dualSolve = dualSolve;
    auto solveAndCheck = [this, certified, &solution, &addFarkas](LpTableau& t) {
        if (!certified)
            return TwoPhaseSolve(t);
        const int status = TwoPhaseSolve(t, &solution);
        if (status == kStatusOptimal)
            m_certificate.AddOptimum(solution);
        else if (status == kStatusUnbounded)
            m_certificate.AddRay(solution);
        else if (status == kStatusInfeasible)
            addFarkas(solution);
        return status;
    };
    bool allOptimal = true;
    for (int k = 0; k < input.nObjCount; ++k) {
        vadro::ReportSolveStep(vadro::SolveStep::Objective, k + 1, input.nObjCount);
        BuildTableau(input, *t1, k, 0);
        result.nStatus[k] = solveAndCheck(*t1);
        if (result.nStatus[k] == 0)
            ReadColumnValues(*t1, result.dObjX[k]);
        else
            allOptimal = false;
    }
    if (!allOptimal)
        return 1;

    const int n = input.nVarCount;
    PayoffTable payoff; // every entry read is written below
    int relaxedStatus = 0;
    if (input.nObjCount == 1) {
        payoff[0][0] = Dot(input.dC[0], result.dObjX[0], n);
        vadro::ReportSolveStep(vadro::SolveStep::Relaxed);
        BuildTableau(input, *t1, 0, 1);
        relaxedStatus = solveAndCheck(*t1);
        payoff[0][1] = BasicObjectiveValue(input, *t1);
    } else {
        for (int l = 0; l < input.nObjCount; ++l)
            for (int k = 0; k < input.nObjCount; ++k)
                payoff[l][k] = Dot(input.dC[l], result.dObjX[k], n);
    }
    SetRangesFromPayoff(input, payoff, result);
    if (input.nObjCount == 1) {
        result.range[0].dWorst = payoff[0][0];
        result.range[0].dStretch = ZeroIfRounding(std::fabs(payoff[0][0] - payoff[0][1]), payoff[0][1], payoff[0][0]);
    }
    if (input.nMode == 2)
        for (int l = 0; l < input.nObjCount; ++l)
            result.range[l].dStretch = input.dOD[l];

    // The combined problem: the relaxed constraints (split once; with one
    // objective T1 already holds the split rows), then the objective rows.
    vadro::ReportSolveStep(vadro::SolveStep::Combined);
    BuildCombinedTableau(input, t1->nRows, result, *t2);
    int combinedStatus = certified ? TwoPhaseSolve(*t2, &m_combined) : TwoPhaseSolve(*t2);
    if (certified && combinedStatus == kStatusOptimal)
        m_certificate.AddOptimum(m_combined);
    else if (certified && combinedStatus == kStatusUnbounded)
        m_certificate.AddRay(m_combined);
    else if (certified && combinedStatus == kStatusInfeasible)
        addFarkas(m_combined);
    // A stretch factor taken from an unfinished relaxed tableau makes the
    // combined optimum no better than that tableau.
    if (combinedStatus == 0 && relaxedStatus != 0)
        combinedStatus = relaxedStatus;
    result.nStatus[input.nObjCount] = combinedStatus;

    ReadCombinedResult(input, *t2, result);
    return 0;
}

void CSolve::BuildCombinedTableau(SolverInput& input, int splitRows, const SolverResult& ranges, LpTableau& t,
                                  const double* levels)
{
    const int entered = input.nConCount;
    input.nConCount = splitRows;
    BuildTableau(input, t, 0, 1);
    input.nConCount = entered;
    const int n = input.nVarCount;
    std::fill_n(t.dCost, n, 0.0);
    t.dCost[n] = 1.0;
    for (int i = 0; i < t.nRows; ++i)
        t.dA[i][n] = (1 - input.nRelation[i]) * input.bound[i].dD;
    for (int l = 0; l < input.nObjCount; ++l) {
        const int r = t.nRows;
        std::copy_n(input.dC[l], n, t.dA[r]);
        const bool isMax = input.nSense[l] == 1;
        double lambdaEntry = isMax ? -ranges.range[l].dStretch : ranges.range[l].dStretch;
        if (input.nMode == 1)
            lambdaEntry *= input.nObjCount * input.dW[l];
        t.dA[r][n] = lambdaEntry;
        t.nRowType[r] = isMax ? 2 : 0;
        // lambdaEntry is -s_l for a max row and +s_l for a min row.
        t.dB[r] = ranges.range[l].dWorst;
        if (levels && levels[l] != 1.0)
            t.dB[r] -= lambdaEntry * (levels[l] - 1.0);
        t.nRows++;
    }
    t.nCols++;
}

void CSolve::ReadCombinedResult(const SolverInput& input, const LpTableau& t, SolverResult& result)
{
    const int n = input.nVarCount;
    std::fill_n(result.dX, n, 0.0);
    double satisfaction = 0.0;
    for (int i = 0; i < t.nRows; ++i) {
        if (t.nBasis[i] < n)
            result.dX[t.nBasis[i]] = t.dB[i];
        else if (t.nBasis[i] == n)
            satisfaction += t.dB[i];
    }
    result.dSatisfaction = satisfaction;
    for (int l = 0; l < input.nObjCount; ++l)
        result.dZ[l] = Dot(input.dC[l], result.dX, n);
    result.nConCount = input.nConCount;
    for (int i = 0; i < input.nConCount; ++i)
        result.dConValue[i] = Dot(input.dA[i], result.dX, n);
}
