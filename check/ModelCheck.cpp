// The check of an answer in the fuzzy model's own units (see ModelCheck.h).
#include "check/ModelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "check/WideRows.h"

namespace {

constexpr double kDegreeTolerance = 1e-9;
constexpr double kUnitRoundoff = 0x1p-53;

// a . x over n variables, with the sum of the terms' magnitudes.
struct RowValue {
    double value = 0.0;
    double magnitude = 0.0;
};

RowValue Evaluate(const double row[], const double x[], int n)
{
    RowValue r;
    wide_rows::RowProducts(row, 1, x, n, &r.value, &r.magnitude);
    return r;
}

// Evaluate over a count known when compiled, so that the loop unrolls:
// the same sums, added in the same order.
template <int n>
RowValue EvaluateOf(const double row[], const double x[])
{
    RowValue r;
    wide_rows::RowProductsOneByOne(row, 1, x, n, &r.value, &r.magnitude);
    return r;
}

// The problem's coefficients and bounds as plain arrays, read once: every
// objective's answer is checked against every constraint, and the matrix's
// checked element access would be paid for each of those reads. Kept per
// thread, so that a solve allocates nothing for them once warm.
struct ModelRows {
    int n = 0;
    std::vector<double> a;       // constraint i at a[i * n]
    std::vector<double> c;       // objective l at c[l * n]
    std::vector<double> largest; // the largest |a_ij| of constraint i
    std::vector<double> b;       // constraint i's right-hand side
    std::vector<double> d;       // and stretch value
    std::vector<double> value;     // A_i x of one x, for every constraint i
    std::vector<double> magnitude; // and sum_j |a_ij x_j|

    // value and magnitude for x, for every constraint at once (Evaluate's bits).
    void EvaluateConstraints(const double x[], int constraints)
    {
        wide_rows::RowProducts(a.data(), constraints, x, n, value.data(), magnitude.data());
    }
    RowValue Constraint(int i) const { return {value[i], magnitude[i]}; }

    const double* A(int i) const { return a.data() + static_cast<std::size_t>(i) * n; }
    const double* C(int l) const { return c.data() + static_cast<std::size_t>(l) * n; }
};

void CopyRows(const CMatrix& m, int rows, int n, std::vector<double>& to)
{
    to.resize(static_cast<std::size_t>(rows) * n);
    for (int i = 0; i < rows; ++i)
        m.ReadRow(i, n, to.data() + static_cast<std::size_t>(i) * n);
}

ModelRows& ReadModelRows(const CProblemRecord& p)
{
    thread_local ModelRows rows;
    const int n = p.m_nVarCount;
    rows.n = n;
    CopyRows(p.m_matA, p.m_nConCount, n, rows.a);
    CopyRows(p.m_matC, p.m_nObjCount, n, rows.c);
    rows.value.resize(static_cast<std::size_t>(p.m_nConCount));
    rows.magnitude.resize(static_cast<std::size_t>(p.m_nConCount));
    rows.largest.assign(p.m_nConCount, 0.0);
    rows.b.resize(static_cast<std::size_t>(p.m_nConCount));
    rows.d.resize(static_cast<std::size_t>(p.m_nConCount));
    for (int i = 0; i < p.m_nConCount; ++i) {
        for (int j = 0; j < n; ++j)
            rows.largest[i] = std::max(rows.largest[i], std::fabs(rows.A(i)[j]));
        rows.b[i] = p.m_matB(i, 0);
        rows.d[i] = p.m_matD(i, 0);
    }
    return rows;
}

double RoundingOf(int n, double magnitude)
{
    return (n + 2) * kUnitRoundoff * magnitude;
}

// How far A_i x lies beyond the bounds low..high (0 inside); relation 0
// has only high, 2 only low, 1 both.
double Beyond(int relation, double ax, double low, double high)
{
    double excess = 0.0;
    if (relation != 2)
        excess = std::max(excess, ax - high);
    if (relation != 0)
        excess = std::max(excess, low - ax);
    return excess;
}

// What the checks read of constraint i besides its coefficients.
struct ConstraintFigures {
    int relation = 0;
    double largest = 0.0; // the largest |a_ij|
    double b = 0.0;
    double d = 0.0;
};

bool CrispRowHolds(int n, const ConstraintFigures& c, const RowValue& r)
{
    const double b = c.b;
    const double scale = std::max({c.largest, std::fabs(b), r.magnitude});
    return Beyond(c.relation, r.value, b, b) <= kDegreeTolerance * scale + RoundingOf(n, r.magnitude + std::fabs(b));
}

// The exact re-solve serves problems within the input dialog's limits;
// beyond them its rationals grow past any time a user would wait. There a
// degree hidden by the sums' rounding (a worst-case bound that grows with the
// variables) is judged against that bound, as doubles best can.
bool ExactAnswerCanBeHad(const CProblemRecord& p)
{
    return p.FitsInputDialog();
}

bool ConstraintReachesDegree(const CProblemRecord& p, const ConstraintFigures& c, const RowValue& r, double lambda)
{
    const double d = c.d;
    const int n = p.m_nVarCount;
    if (!(d > 0.0))
        return CrispRowHolds(n, c, r);
    const double b = c.b;
    const double room = d * (1.0 - lambda);
    const double rounding = RoundingOf(n, r.magnitude + std::fabs(b) + std::fabs(room));
    // Where the sums' own rounding exceeds the tolerance in units of D, no
    // double answer can show its degree: only an exact one can.
    if (rounding > kDegreeTolerance * d && ExactAnswerCanBeHad(p))
        return false;
    return Beyond(c.relation, r.value, b - room, b + room) <= kDegreeTolerance * d + rounding;
}

// Objective l at the combined answer, its value and magnitude from evaluate().
template <class Evaluation>
bool ObjectiveReachesDegree(const CProblemRecord& p, const SolverResult& result, int l, double lambda,
                            Evaluation evaluate)
{
    double stretch = result.range[l].dStretch;
    if (p.m_nMode == 1)
        stretch *= p.m_nObjCount * p.m_matW(l, 0);
    if (stretch == 0.0)
        return true;
    const int n = p.m_nVarCount;
    const RowValue r = evaluate();
    const double worst = result.range[l].dWorst;
    const double gain = stretch * lambda;
    const double shortfall = p.m_nSense[l] == 1 ? worst + gain - r.value : r.value - (worst - gain);
    const double rounding = RoundingOf(n, r.magnitude + std::fabs(worst) + std::fabs(gain));
    if (rounding > kDegreeTolerance * std::fabs(stretch) && ExactAnswerCanBeHad(p))
        return false;
    return shortfall <= kDegreeTolerance * std::fabs(stretch) + rounding;
}

// Every check through copies of the rows, each answer swept over all of
// them at once (RowProducts keeps four rows' sums going side by side).
bool AnswerHoldsOverCopiedRows(const CProblemRecord& p, const SolverResult& result, bool combinedOptimal)
{
    ModelRows& rows = ReadModelRows(p);
    const int m = p.m_nConCount;
    auto figures = [&p, &rows](int i) {
        return ConstraintFigures{p.m_nRelation[i], rows.largest[i], rows.b[i], rows.d[i]};
    };
    for (int k = 0; k < p.m_nObjCount; ++k) {
        if (result.nStatus[k] != kStatusOptimal)
            continue;
        rows.EvaluateConstraints(result.dObjX[k], m);
        for (int i = 0; i < m; ++i)
            if (!CrispRowHolds(p.m_nVarCount, figures(i), rows.Constraint(i)))
                return false;
    }
    if (!combinedOptimal)
        return true;
    const double lambda = result.dSatisfaction;
    rows.EvaluateConstraints(result.dX, m);
    for (int i = 0; i < m; ++i)
        if (!ConstraintReachesDegree(p, figures(i), rows.Constraint(i), lambda))
            return false;
    for (int l = 0; l < p.m_nObjCount; ++l)
        if (!ObjectiveReachesDegree(p, result, l, lambda,
                                    [&rows, &result, l] { return Evaluate(rows.C(l), result.dX, rows.n); }))
            return false;
    return true;
}

// The same checks for a problem of n variables, fewer than a vector holds,
// straight from the record's rows, one constraint at a time against every
// answer: there, copying the rows and sweeping them once per answer cost
// more than the sums. Each sum has the bits the copies give (a row's sum
// runs from +0.0 in column order either way), and the verdict does not
// hang on the order in which the checks are made. A row outside the
// record's shape is left to the copies, which read it as the matrix's
// checked access does.
template <int n>
bool AnswerHoldsRowByRow(const CProblemRecord& p, const SolverResult& result, bool combinedOptimal)
{
    const double lambda = result.dSatisfaction;
    for (int i = 0; i < p.m_nConCount; ++i) {
        const auto row = static_cast<unsigned>(i);
        const double* a = p.m_matA.RowInShape(row, n);
        const double* b = p.m_matB.RowInShape(row, 1);
        const double* d = p.m_matD.RowInShape(row, 1);
        if (!a || !b || !d)
            return AnswerHoldsOverCopiedRows(p, result, combinedOptimal);
        ConstraintFigures c{p.m_nRelation[i], 0.0, *b, *d};
        for (int j = 0; j < n; ++j)
            c.largest = std::max(c.largest, std::fabs(a[j]));
        for (int k = 0; k < p.m_nObjCount; ++k)
            if (result.nStatus[k] == kStatusOptimal && !CrispRowHolds(n, c, EvaluateOf<n>(a, result.dObjX[k])))
                return false;
        if (combinedOptimal && !ConstraintReachesDegree(p, c, EvaluateOf<n>(a, result.dX), lambda))
            return false;
    }
    if (!combinedOptimal)
        return true;
    for (int l = 0; l < p.m_nObjCount; ++l) {
        const double* c = p.m_matC.RowInShape(static_cast<unsigned>(l), n);
        if (!c)
            return AnswerHoldsOverCopiedRows(p, result, combinedOptimal);
        if (!ObjectiveReachesDegree(p, result, l, lambda, [c, &result] { return EvaluateOf<n>(c, result.dX); }))
            return false;
    }
    return true;
}

template <int... widths>
bool AnswerHoldsRowByRowOfWidth(const CProblemRecord& p, const SolverResult& result, bool combinedOptimal,
                                std::integer_sequence<int, widths...>)
{
    using Check = bool (*)(const CProblemRecord&, const SolverResult&, bool);
    static constexpr Check kChecks[] = {AnswerHoldsRowByRow<widths>...};
    return kChecks[p.m_nVarCount](p, result, combinedOptimal);
}

bool CombinedOptimal(const CProblemRecord& p, const SolverResult& result, int procedureReturn)
{
    return procedureReturn == 0 && result.nStatus[p.m_nObjCount] == kStatusOptimal;
}

} // namespace

bool AnswerHoldsInModelUnits(const CProblemRecord& p, const SolverResult& result, int procedureReturn)
{
    const bool combinedOptimal = CombinedOptimal(p, result, procedureReturn);
    if (p.m_nVarCount >= 0 && p.m_nVarCount < wide_rows::kNarrowColumns)
        return AnswerHoldsRowByRowOfWidth(p, result, combinedOptimal,
                                          std::make_integer_sequence<int, wide_rows::kNarrowColumns>{});
    return AnswerHoldsOverCopiedRows(p, result, combinedOptimal);
}

bool AnswerHoldsInModelUnitsOverCopiedRows(const CProblemRecord& p, const SolverResult& result, int procedureReturn)
{
    return AnswerHoldsOverCopiedRows(p, result, CombinedOptimal(p, result, procedureReturn));
}
