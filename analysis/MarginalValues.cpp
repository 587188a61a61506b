#include "analysis/MarginalValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "check/LpCertificate.h"
#include "solver/SolveControl.h"

namespace vadro {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The stated rows of constraint i: its own row, and for "≈" the "≥" row split
// off after the entered ones (the k-th "≈" constraint's at m + k).
std::vector<int> RowsOfConstraint(const CProblemRecord& problem, int i)
{
    std::vector<int> rows{i};
    if (problem.m_nRelation[i] != 1)
        return rows;
    int k = 0;
    for (int r = 0; r < i; ++r)
        k += problem.m_nRelation[r] == 1;
    rows.push_back(problem.m_nConCount + k);
    return rows;
}

// Value of basic column `column` at the answer: x_j, or the row's slack or surplus.
double BasicValue(const LpSolution& lp, int column)
{
    if (column < lp.cols)
        return lp.x[column];
    const int i = column - lp.cols;
    double ax = 0.0;
    for (int j = 0; j < lp.cols; ++j)
        ax += lp.A(i, j) * lp.x[j];
    return lp.rowType[i] == 0 ? lp.b[i] - ax : ax - lp.b[i];
}

// The combined problem's basis over its rows that were not dropped,
// factorised once by Gaussian elimination with partial pivoting; each
// constraint's right-hand-side range then costs one solve with the factors.
// A solve applies the row swaps and multipliers of the elimination to its
// right-hand side in the order the elimination made them, so it gives the
// bits that eliminating the whole system for that right-hand side would.
class BasisFactors {
public:
    explicit BasisFactors(const LpSolution& lp)
    {
        for (int i = 0; i < lp.rows; ++i)
            if (!lp.Dependent(i))
                m_kept.push_back(i);
        m_size = static_cast<int>(m_kept.size());
        const size_t m = static_cast<size_t>(m_size);
        m_factors.resize(m * m);
        for (size_t r = 0; r < m; ++r)
            for (size_t c = 0; c < m; ++c)
                m_factors[r * m + c] = lp.BasisEntry(lp.basis[m_kept[c]], m_kept[r]);
        m_basicValues.resize(m);
        for (size_t c = 0; c < m; ++c)
            m_basicValues[c] = std::max(BasicValue(lp, lp.basis[m_kept[c]]), 0.0);
        m_regular = Factorise();
    }

    int Size() const { return m_size; }
    int KeptRow(int r) const { return m_kept[r]; }
    double BasicValueOf(int c) const { return m_basicValues[c]; }

    // Solves B z = r in place; false when B is singular.
    bool Solve(std::vector<double>& r) const
    {
        if (!m_regular)
            return false;
        const size_t m = static_cast<size_t>(m_size);
        const std::vector<double>& M = m_factors;
        for (size_t k = 0; k < m; ++k) {
            const size_t p = static_cast<size_t>(m_pivotRow[k]);
            if (p != k)
                std::swap(r[p], r[k]);
            for (size_t i = k + 1; i < m; ++i)
                r[i] -= m_multipliers[k * m + i] * r[k];
        }
        for (size_t k = m; k-- > 0;) {
            double sum = r[k];
            for (size_t j = k + 1; j < m; ++j)
                sum -= M[k * m + j] * r[j];
            r[k] = sum / M[k * m + k];
        }
        return true;
    }

private:
    bool Factorise()
    {
        const size_t m = static_cast<size_t>(m_size);
        std::vector<double>& M = m_factors;
        m_multipliers.assign(m * m, 0.0);
        m_pivotRow.assign(m, 0);
        for (size_t k = 0; k < m; ++k) {
            // A thousand rows take a second to factorise: stoppable on the way.
            PollSolveCancel();
            size_t p = k;
            for (size_t i = k + 1; i < m; ++i)
                if (std::fabs(M[i * m + k]) > std::fabs(M[p * m + k]))
                    p = i;
            if (!(std::fabs(M[p * m + k]) > 0.0))
                return false;
            m_pivotRow[k] = static_cast<int>(p);
            if (p != k)
                std::swap_ranges(M.begin() + static_cast<std::ptrdiff_t>(p * m),
                                 M.begin() + static_cast<std::ptrdiff_t>((p + 1) * m),
                                 M.begin() + static_cast<std::ptrdiff_t>(k * m));
            for (size_t i = k + 1; i < m; ++i) {
                const double f = M[i * m + k] / M[k * m + k];
                m_multipliers[k * m + i] = f;
                for (size_t j = k; j < m; ++j)
                    M[i * m + j] -= f * M[k * m + j];
            }
        }
        return true;
    }

    std::vector<int> m_kept;          // the stated rows that were not dropped
    int m_size = 0;
    std::vector<double> m_factors;    // the eliminated basis: U on and above the diagonal
    std::vector<double> m_multipliers; // [k * m + i]: what step k subtracted from row i
    std::vector<int> m_pivotRow;      // the row step k swapped with row k
    std::vector<double> m_basicValues; // each basic column's value at the answer, not below 0
    bool m_regular = false;
};

// [t_low, t_high]: how far the right-hand sides of rows may move together
// before a basic value turns negative. The whole line when the basis cannot
// be factorised or a row of the constraint was dropped as dependent.
std::pair<double, double> RhsRange(const BasisFactors& basis, const std::vector<int>& rows)
{
    const int m = basis.Size();
    std::vector<double> direction(m, 0.0);
    for (int r = 0; r < m; ++r)
        for (int row : rows)
            direction[r] += row == basis.KeptRow(r) ? 1.0 : 0.0;
    if (!basis.Solve(direction))
        return {-kInfinity, kInfinity};
    double low = -kInfinity, high = kInfinity;
    for (int c = 0; c < m; ++c) {
        const double move = direction[c];
        if (move == 0.0)
            continue;
        const double value = basis.BasicValueOf(c);
        const double limit = -value / move;
        if (move > 0.0)
            low = std::max(low, limit);
        else
            high = std::min(high, limit);
    }
    return {low, high};
}

// Which marginal values are 0 within rounding. The optimum's duals are
// verified (LpCertificate.h) only to kCertificateTolerance of the terms that
// each of the certificate's sums adds: sum_k |y_k a_kj| for the dual row of
// column j (at least max(1, |cost_j|)), and sum_k |y_k b_k| for the gap (at
// least max(1, sum_j |cost_j x_j|), lambda's own scale). A y_r whose every
// share of those sums, |y_r a_rj| and |y_r b_r|, is within that tolerance
// could be 0 and the answer would be verified all the same, so nothing tells
// its sign or size from rounding: it is 0. (A row that does not bind has
// y = 0 in exact arithmetic, yet the solve leaves some 1e-18 there.) The
// shares are in units of lambda, so the test is the same for a row
// multiplied by any factor: the data's own scale decides, not a fixed bound.
class DualRounding {
public:
    explicit DualRounding(const LpSolution& lp) : m_columnScale(lp.cols, 0.0)
    {
        double dualTerms = 0.0;
        for (int i = 0; i < lp.rows; ++i) {
            for (int j = 0; j < lp.cols; ++j)
                m_columnScale[j] += std::fabs(lp.y[i] * lp.A(i, j));
            dualTerms += std::fabs(lp.b[i] * lp.y[i]);
        }
        double primalTerms = 0.0;
        for (int j = 0; j < lp.cols; ++j) {
            m_columnScale[j] = std::max({1.0, std::fabs(lp.cost[j]), m_columnScale[j]});
            primalTerms += std::fabs(lp.cost[j] * lp.x[j]);
        }
        m_gapScale = std::max({1.0, primalTerms, dualTerms});
    }

    bool IsZero(const LpSolution& lp, int row) const
    {
        const double y = lp.y[row];
        if (std::fabs(y * lp.b[row]) > kCertificateTolerance * m_gapScale)
            return false;
        for (int j = 0; j < lp.cols; ++j)
            if (std::fabs(y * lp.A(row, j)) > kCertificateTolerance * m_columnScale[j])
                return false;
        return true;
    }

private:
    std::vector<double> m_columnScale; // [cols]
    double m_gapScale = 1.0;
};

// A sum of terms each verified to kCertificateTolerance of its size, and
// within that of the size of its terms, is 0 within rounding.
bool SumIsRounding(double sum, double terms)
{
    return std::fabs(sum) <= kCertificateTolerance * terms;
}

} // namespace

MarginalValues ComputeMarginalValues(const CProblemRecord& problem, const LpSolution& combined, int combinedStatus)
{
    if (combined.status == kStatusOptimal && combined.dualSolve != DualSolve::kAllRows) {
        LpSolution overAllRows = combined;
        SolveDuals(overAllRows, DualSolve::kAllRows);
        return ComputeMarginalValues(problem, overAllRows, combinedStatus);
    }
    MarginalValues marginal;
    const int n = problem.m_nVarCount;
    if (combinedStatus != kStatusOptimal || combined.status != kStatusOptimal || !combined.dualsKnown ||
        combined.cols != n + 1)
        return marginal;
    marginal.available = true;
    marginal.lambda = combined.x[n];
    const double slackOfLambda = 1.0 - marginal.lambda;
    // Lambda is verified to the same tolerance (an error in it moves each row
    // by D_i times it): within it of 1, the answer is at lambda = 1, where no
    // stretch value is worth anything.
    const bool atFullSatisfaction = std::fabs(slackOfLambda) <= kCertificateTolerance;
    const DualRounding rounding(combined);
    const BasisFactors basis(combined);
    for (int i = 0; i < problem.m_nConCount; ++i) {
        PollSolveCancel();
        ConstraintMarginal c;
        const std::vector<int> rows = RowsOfConstraint(problem, i);
        double bTerms = 0.0, dTerms = 0.0;
        bool everyDualRounding = true;
        for (int row : rows) {
            const double y = combined.y[row];
            const double dTerm = (combined.rowType[row] == 0 ? y : -y) * slackOfLambda;
            c.b += y;
            c.d += dTerm;
            bTerms += std::fabs(y);
            dTerms += std::fabs(dTerm);
            everyDualRounding = everyDualRounding && rounding.IsZero(combined, row);
        }
        // Only a value within rounding of 0 changes: every other keeps its bits.
        if (everyDualRounding || SumIsRounding(c.b, bTerms))
            c.b = 0.0;
        if (everyDualRounding || atFullSatisfaction || SumIsRounding(c.d, dTerms))
            c.d = 0.0;
        const auto [low, high] = RhsRange(basis, rows);
        c.bLow = problem.m_matB(i, 0) + low;
        c.bHigh = problem.m_matB(i, 0) + high;
        marginal.constraints.push_back(c);
    }
    return marginal;
}

MarginalValues MarginalValuesOf(const CProblemRecord& problem)
{
    if (!CSolve::FitsCapacity(problem))
        return {};
    ReportSolveStep(SolveStep::Marginal);
    const auto solved = std::make_unique<CSolve>(problem, AnswerChecks::kCertifiedWithPrintedDuals);
    if (solved->m_nReturn != 0)
        return {};
    return ComputeMarginalValues(problem, solved->m_combined, solved->m_result.nStatus[problem.m_nObjCount]);
}

int StrongestConstraint(const MarginalValues& marginal)
{
    int strongest = -1;
    for (size_t i = 0; i < marginal.constraints.size(); ++i) {
        const double size = std::fabs(marginal.constraints[i].b);
        if (size > 0.0 && (strongest < 0 || size > std::fabs(marginal.constraints[strongest].b)))
            strongest = static_cast<int>(i);
    }
    return strongest;
}

} // namespace vadro
