#include "check/LpCertificate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "check/WideRows.h"
#include "solver/SolverRecords.h"

namespace {

// Room for n doubles: on the stack where N holds them, as it does for every
// LP the engine states, else on the heap. Sums kept per thread instead cost
// a tenth of a small LP's check to reach and size.
template <int N>
class Scratch {
public:
    explicit Scratch(int n)
    {
        if (n > N) {
            m_heap.resize(static_cast<std::size_t>(n));
            m_data = m_heap.data();
        }
    }
    double* data() { return m_data; }

private:
    double m_local[N];
    std::vector<double> m_heap;
    double* m_data = m_local;
};

// The larger of two measures; NaN, which no comparison lets pass, counts as the worst.
double Worse(double a, double b)
{
    if (std::isnan(a))
        return a;
    return std::isnan(b) || b > a ? b : a;
}

// d where it is positive, 0 where not; NaN stays NaN.
double Excess(double d)
{
    return std::isnan(d) ? d : std::max(0.0, d);
}

double RowViolation(int rowType, double lhs, double b)
{
    if (rowType == 0)
        return Excess(lhs - b);
    if (rowType == 2)
        return Excess(b - lhs);
    return std::fabs(lhs - b);
}

double PrimalResidual(const LpSolution& lp)
{
    double worst = 0.0;
    double largestX = 1.0;
    for (double v : lp.x)
        largestX = std::max(largestX, std::fabs(v));
    for (double v : lp.x)
        worst = Worse(worst, Excess(-v) / largestX);
    Scratch<kSolverRows> lhsRoom(lp.rows), termsRoom(lp.rows);
    double* lhs = lhsRoom.data();
    double* terms = termsRoom.data();
    wide_rows::RowProducts(lp.a.data(), lp.rows, lp.x.data(), lp.cols, lhs, terms);
    for (int i = 0; i < lp.rows; ++i) {
        const double scale = std::max({1.0, std::fabs(lp.b[i]), terms[i]});
        worst = Worse(worst, RowViolation(lp.rowType[i], lhs[i], lp.b[i]) / scale);
    }
    return worst;
}

// sum_i y_i a_ij and sum_i |y_i a_ij| for every column j, each added in row
// order as a column-by-column loop adds it, but swept row by row: the rows
// are contiguous and the columns' sums independent of each other, so the
// sweep runs in vector registers (WideRows.h) with every sum's bits unchanged.
void DualRowSums(const LpSolution& lp, double sum[], double terms[])
{
    std::fill_n(sum, lp.cols, 0.0);
    std::fill_n(terms, lp.cols, 0.0);
    for (int i = 0; i < lp.rows; ++i)
        wide_rows::AddProducts(sum, terms, lp.y[i], lp.a.data() + static_cast<std::size_t>(i) * lp.cols, lp.cols);
}

double DualResidual(const LpSolution& lp)
{
    if (!lp.dualsKnown)
        return std::numeric_limits<double>::infinity();
    double largestY = 1.0;
    for (double v : lp.y)
        largestY = std::max(largestY, std::fabs(v));
    double worst = 0.0;
    for (int i = 0; i < lp.rows; ++i) {
        const double wrongSign = lp.rowType[i] == 0 ? -lp.y[i] : lp.rowType[i] == 2 ? lp.y[i] : 0.0;
        worst = Worse(worst, Excess(wrongSign) / largestY);
    }
    Scratch<kSolverColumnsNeeded> sumRoom(lp.cols), termsRoom(lp.cols);
    double* sum = sumRoom.data();
    double* terms = termsRoom.data();
    DualRowSums(lp, sum, terms);
    for (int j = 0; j < lp.cols; ++j) {
        const double scale = std::max({1.0, std::fabs(lp.cost[j]), terms[j]});
        worst = Worse(worst, Excess(lp.cost[j] - sum[j]) / scale);
    }
    return worst;
}

double Gap(const LpSolution& lp)
{
    if (!lp.dualsKnown)
        return std::numeric_limits<double>::infinity();
    double primal = 0.0, primalTerms = 0.0, dual = 0.0, dualTerms = 0.0;
    for (int j = 0; j < lp.cols; ++j) {
        primal += lp.cost[j] * lp.x[j];
        primalTerms += std::fabs(lp.cost[j] * lp.x[j]);
    }
    for (int i = 0; i < lp.rows; ++i) {
        dual += lp.b[i] * lp.y[i];
        dualTerms += std::fabs(lp.b[i] * lp.y[i]);
    }
    return std::fabs(primal - dual) / std::max({1.0, primalTerms, dualTerms});
}

// Worse folded over a sequence from 0.0: the largest, or the first NaN.
class WorstOf {
public:
    void Add(double v)
    {
        if (!std::isnan(m_worst) && !(v <= m_worst))
            m_worst = v;
    }
    double Value() const { return m_worst; }

private:
    double m_worst = 0.0;
};

// CheckLpSolution for an LP narrower than a vector, where the loops above
// cost more in their own setting up than in their sums: one sweep over the
// rows and one over the columns give every measure. Each sum is added in
// the order the loops above add it, and each measure's largest term is
// found in their order, so the measures have their bits. Two of those
// loops divide every term by the same positive max(1, largest): dividing
// the largest term once gives the same bits, as rounding keeps the order.
// Compiled for each width n below a vector's, so that the loops over the
// columns unroll and their sums stay in registers: on LPs of two or three
// columns the loops' own counting was much of the work.
template <int n>
LpCheck CheckNarrowLpOf(const LpSolution& lp)
{
    double dualSum[n > 0 ? n : 1] = {};
    double dualTerms[n > 0 ? n : 1] = {};
    const bool duals = lp.dualsKnown;
    const double* x = lp.x.data();
    const double* a = lp.a.data();
    WorstOf rowViolation, wrongSign;
    double largestY = 1.0, dual = 0.0, dualTermSum = 0.0;
    for (int i = 0; i < lp.rows; ++i, a += n) {
        const double y = duals ? lp.y[i] : 0.0;
        double lhs = 0.0, lhsTerms = 0.0;
        for (int j = 0; j < n; ++j) {
            const double p = a[j] * x[j];
            lhs += p;
            lhsTerms += std::fabs(p);
            const double q = y * a[j];
            dualSum[j] += q;
            dualTerms[j] += std::fabs(q);
        }
        const double b = lp.b[i];
        const double scale = std::max({1.0, std::fabs(b), lhsTerms});
        rowViolation.Add(RowViolation(lp.rowType[i], lhs, b) / scale);
        largestY = std::max(largestY, std::fabs(y));
        wrongSign.Add(Excess(lp.rowType[i] == 0 ? -y : lp.rowType[i] == 2 ? y : 0.0));
        dual += b * y;
        dualTermSum += std::fabs(b * y);
    }
    WorstOf negative, dualRow;
    double largestX = 1.0, primal = 0.0, primalTerms = 0.0;
    for (int j = 0; j < n; ++j) {
        const double c = lp.cost[j];
        largestX = std::max(largestX, std::fabs(x[j]));
        negative.Add(Excess(-x[j]));
        primal += c * x[j];
        primalTerms += std::fabs(c * x[j]);
        const double scale = std::max({1.0, std::fabs(c), dualTerms[j]});
        dualRow.Add(Excess(c - dualSum[j]) / scale);
    }
    LpCheck check;
    check.primalResidual = Worse(Worse(0.0, negative.Value() / largestX), rowViolation.Value());
    if (!duals) {
        check.dualResidual = check.gap = std::numeric_limits<double>::infinity();
        return check;
    }
    check.dualResidual = Worse(Worse(0.0, wrongSign.Value() / largestY), dualRow.Value());
    check.gap = std::fabs(primal - dual) / std::max({1.0, primalTerms, dualTermSum});
    return check;
}

template <int... widths>
LpCheck CheckNarrowLpOfWidth(const LpSolution& lp, std::integer_sequence<int, widths...>)
{
    using Check = LpCheck (*)(const LpSolution&);
    static constexpr Check kChecks[] = {CheckNarrowLpOf<widths>...};
    return kChecks[lp.cols](lp);
}

// An LP of fewer columns than wide_rows::kNarrowColumns.
LpCheck CheckNarrowLp(const LpSolution& lp)
{
    return CheckNarrowLpOfWidth(lp, std::make_integer_sequence<int, wide_rows::kNarrowColumns>{});
}

} // namespace

LpCheck CheckLpSolutionRowByRow(const LpSolution& solution)
{
    return {PrimalResidual(solution), DualResidual(solution), Gap(solution)};
}

LpCheck CheckLpSolution(const LpSolution& solution)
{
    if (solution.cols >= 0 && solution.cols < wide_rows::kNarrowColumns)
        return CheckNarrowLp(solution);
    return CheckLpSolutionRowByRow(solution);
}

bool RayHolds(const LpSolution& lp)
{
    if (static_cast<int>(lp.ray.size()) != lp.cols)
        return false;
    double gain = 0.0, gainTerms = 0.0;
    for (int j = 0; j < lp.cols; ++j) {
        if (!(lp.ray[j] >= 0.0))
            return false;
        gain += lp.cost[j] * lp.ray[j];
        gainTerms += std::fabs(lp.cost[j] * lp.ray[j]);
    }
    if (!(gain > kCertificateTolerance * gainTerms))
        return false;
    for (int i = 0; i < lp.rows; ++i) {
        double along = 0.0, terms = 0.0;
        for (int j = 0; j < lp.cols; ++j) {
            along += lp.A(i, j) * lp.ray[j];
            terms += std::fabs(lp.A(i, j) * lp.ray[j]);
        }
        if (!(RowViolation(lp.rowType[i], along, 0.0) <= kCertificateTolerance * terms))
            return false;
    }
    return true;
}

bool GapWithin(const LpSolution& lp, double absolute, double wrongSignAllowance)
{
    if (lp.status != 0 || !lp.dualsKnown)
        return false;
    double dual = 0.0, dualTerms = 0.0, wrongSigned = 0.0;
    for (int i = 0; i < lp.rows; ++i) {
        dual += lp.b[i] * lp.y[i];
        dualTerms += std::fabs(lp.b[i] * lp.y[i]);
        // b . y bounds the optimum only for y of the right signs. A residue
        // of 1e-16 with the wrong sign passes the dual residual, relative to
        // max |y|, but beside a right-hand side of 1e11 it is 1e-5 of the
        // bound: the engine stopped short, and nothing shows it.
        const bool wrongSign = (lp.rowType[i] == 0 && lp.y[i] < 0.0) || (lp.rowType[i] == 2 && lp.y[i] > 0.0);
        if (wrongSign)
            wrongSigned += std::fabs(lp.b[i] * lp.y[i]);
    }
    const double rounding = (lp.rows + 2) * 0x1p-53 * dualTerms;
    const double allowance = wrongSignAllowance < 0.0 ? absolute : wrongSignAllowance;
    return rounding <= absolute && wrongSigned <= allowance && std::fabs(lp.objective - dual) <= absolute;
}

bool FarkasHolds(const LpSolution& lp)
{
    const std::vector<double>& u = lp.farkas;
    if (static_cast<int>(u.size()) != lp.rows)
        return false;
    double largest = 0.0;
    for (double v : u)
        largest = std::max(largest, std::fabs(v));
    double bound = 0.0, boundTerms = 0.0;
    for (int i = 0; i < lp.rows; ++i) {
        const double wrongSign = lp.rowType[i] == 0 ? -u[i] : lp.rowType[i] == 2 ? u[i] : 0.0;
        if (!(wrongSign <= kCertificateTolerance * largest))
            return false;
        bound += u[i] * lp.b[i];
        boundTerms += std::fabs(u[i] * lp.b[i]);
    }
    if (!(bound < -kCertificateTolerance * boundTerms))
        return false;
    for (int j = 0; j < lp.cols; ++j) {
        double sum = 0.0, terms = 0.0;
        for (int i = 0; i < lp.rows; ++i) {
            sum += u[i] * lp.A(i, j);
            terms += std::fabs(u[i] * lp.A(i, j));
        }
        if (!(sum >= -kCertificateTolerance * terms))
            return false;
    }
    return true;
}

void SolveCertificate::AddFarkas(const LpSolution& solution)
{
    ++checkedLps;
    proofsHold = proofsHold && FarkasHolds(solution);
}

void SolveCertificate::AddRay(const LpSolution& solution)
{
    ++checkedLps;
    proofsHold = proofsHold && RayHolds(solution);
}

void SolveCertificate::AddOptimum(LpSolution& solution)
{
    LpCheck check;
    const bool passed = HoldsWithAnyDuals(solution, [&check](const LpSolution& lp) {
        check = CheckLpSolution(lp);
        return check.Verified();
    });
    if (!passed)
        check = CheckLpSolution(solution); // of the dual values that stay
    Add(check);
}

void SolveCertificate::Add(const LpSolution& solution)
{
    Add(CheckLpSolution(solution));
}

void SolveCertificate::Add(const LpCheck& check)
{
    ++checkedLps;
    worst.primalResidual = Worse(worst.primalResidual, check.primalResidual);
    worst.dualResidual = Worse(worst.dualResidual, check.dualResidual);
    worst.gap = Worse(worst.gap, check.gap);
    verified = verified && check.Verified();
}
