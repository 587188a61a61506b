/*
 * Solves the LPs behind a finished CSolve again with GLPK and collects each disagreement as text
 * with a kind. A caller constructs Comparison on the problem, calls Run with the solver of that
 * same problem, then reads Findings and Kinds. The steps build on each other: GLPK's optima for
 * the objectives alone feed the check of the ranges, and the combined LP comes last.
 * HasDependentApproxRows stands apart and is not part of Run.
 */
#pragma once
// Compares CSolve's result on one problem with GLPK on the same LPs: the
// objectives alone, the relaxed single objective, and the combined problem
// built from CSolve's own worst values and stretch factors. Every status
// must be GLPK's, every optimum GLPK's value.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "lp_models.h"

namespace vadro_test {

inline bool Close(double a, double b)
{
    // The 1.0 gives an absolute margin near zero: 100 against 100.0001 passes, the margin being
    // about 2.01e-4. A NaN compares false and so counts as a difference.
    return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a) + std::fabs(b));
}

// Whether x satisfies every row of lp within a relative tolerance.
inline bool Feasible(const LinearProgram& lp, const std::vector<double>& x)
{
    for (double v : x)
        if (v < -1e-9)
            return false;
    for (const LpRow& row : lp.rows) {
        // scale adds up the sizes of the terms, so rounding in large terms that cancel is allowed
        // for: x0 - x1 <= 0 at (1000, 1000) gives scale 2001 and tol about 2e-4.
        double lhs = 0.0, scale = 1.0 + std::fabs(row.b);
        for (size_t j = 0; j < x.size(); ++j) {
            lhs += row.a[j] * x[j];
            scale += std::fabs(row.a[j] * x[j]);
        }
        const double tol = 1e-7 * scale;
        if ((row.type == 0 && lhs > row.b + tol) || (row.type == 2 && lhs < row.b - tol) ||
            (row.type == 1 && std::fabs(lhs - row.b) > tol))
            return false;
    }
    return true;
}

inline double Dot(const std::vector<double>& a, const std::vector<double>& x)
{
    double sum = 0.0;
    // Stops at the shorter vector, so the combined LP's x, with lambda after the n variables, can
    // be passed with an objective's n coefficients.
    for (size_t j = 0; j < a.size() && j < x.size(); ++j)
        sum += a[j] * x[j];
    return sum;
}

// The rank of the "≈" rows' coefficients, by elimination with the largest
// remaining entry as pivot; entries below 1e-9 of the rows' largest count as 0.
inline int ApproxRowRank(const ProblemData& p)
{
    std::vector<std::vector<double>> rows;
    double largest = 0.0;
    for (const ConstraintSpec& con : p.constraints)
        if (con.relation == kApprox) {
            rows.push_back(con.a);
            for (double a : con.a)
                largest = std::max(largest, std::fabs(a));
        }
    // Taken before the elimination, so that what rounding leaves of a cancelled row is measured
    // against the original coefficients.
    const double zero = 1e-9 * largest;
    int rank = 0;
    const size_t n = p.objectives[0].c.size();
    for (size_t j = 0; j < n && rank < static_cast<int>(rows.size()); ++j) {
        size_t best = rank;
        for (size_t i = rank; i < rows.size(); ++i)
            if (std::fabs(rows[i][j]) > std::fabs(rows[best][j]))
                best = i;
        // No pivot here, so the next column is tried at the same rank. Rows (1, 2) and (2, 4)
        // pivot on 2, leave (0, 0), find nothing in column 1 and give rank 1.
        if (!(std::fabs(rows[best][j]) > zero))
            continue;
        std::swap(rows[best], rows[rank]);
        for (size_t i = rank + 1; i < rows.size(); ++i) {
            const double f = rows[i][j] / rows[rank][j];
            for (size_t c = j; c < n; ++c)
                rows[i][c] -= f * rows[rank][c];
        }
        ++rank;
    }
    return rank;
}

inline bool HasDependentApproxRows(const ProblemData& p)
{
    const auto count = std::count_if(p.constraints.begin(), p.constraints.end(),
                                     [](const ConstraintSpec& con) { return con.relation == kApprox; });
    return ApproxRowRank(p) < count;
}

// What CSolve and GLPK disagree on for one problem, one line per finding,
// and a short name of each finding's kind for a tally.
class Comparison {
public:
    // Keeps a reference, so p must outlive the Comparison.
    explicit Comparison(const ProblemData& p) : m_problem(p) {}

    const std::vector<std::string>& Findings() const { return m_findings; }
    const std::vector<std::string>& Kinds() const { return m_kinds; }

    void Run(const CSolve& solver)
    {
        const SolverResult& r = solver.m_result;
        const std::vector<GlpkOutcome> alone = CheckObjectivesAlone(r);
        if (solver.m_nReturn != 0)
            return;
        if (!m_findings.empty())
            return; // an objective alone that went wrong spoils everything built on it
        CheckRanges(r, alone);
        CheckCombined(r);
    }

private:
    void Add(const char* kind, const std::string& text)
    {
        // Both lists grow together: Kinds()[i] belongs to Findings()[i].
        m_kinds.push_back(kind);
        m_findings.push_back(text);
    }

    void CompareStatus(int glpkStatus, int status, const std::string& what)
    {
        if (status == glpkStatus)
            return;
        Add("status", what + ": GLPK status " + std::to_string(glpkStatus) + ", CSolve " + std::to_string(status));
    }

    std::vector<GlpkOutcome> CheckObjectivesAlone(const SolverResult& r)
    {
        std::vector<GlpkOutcome> alone;
        for (size_t k = 0; k < m_problem.objectives.size(); ++k) {
            const LinearProgram lp = CrispLp(m_problem, static_cast<int>(k));
            alone.push_back(SolveWithGlpk(lp));
            const GlpkOutcome& peer = alone.back();
            // Without an answer from GLPK there is nothing to hold CSolve to. The outcome stays in
            // alone, so that its index remains the objective's.
            if (peer.status < 0)
                continue;
            const std::string what = "objective " + std::to_string(k) + " alone";
            CompareStatus(peer.status, r.nStatus[k], what);
            if (peer.status != 0 || r.nStatus[k] != 0)
                continue;
            // The dObjX row goes on with further tableau columns after the variables, which are no
            // part of this LP.
            const std::vector<double> x(r.dObjX[k], r.dObjX[k] + m_problem.objectives[k].c.size());
            const double value = Dot(m_problem.objectives[k].c, x);
            if (!Close(value, peer.value))
                Add("objective value", what + ": value " + Number(value) + ", GLPK " + Number(peer.value));
            if (!Feasible(lp, x))
                Add("objective x", what + ": x infeasible");
        }
        return alone;
    }

    // Worst values and stretch factors, where the optima alone are unique.
    void CheckRanges(const SolverResult& r, const std::vector<GlpkOutcome>& alone)
    {
        const ProblemData& p = m_problem;
        const size_t k = p.objectives.size();
        if (k == 1) {
            // With one objective the stretch is what relaxing the constraints gains: an optimum of
            // 10 that becomes 12 gives 2.
            const GlpkOutcome relaxed = SolveWithGlpk(RelaxedLp(p));
            if (relaxed.status == 0 && p.mode != kObjStretch &&
                !Close(r.range[0].dStretch, std::fabs(alone[0].value - relaxed.value)))
                Add("stretch", "stretch " + Number(r.range[0].dStretch) + ", GLPK " +
                                   Number(std::fabs(alone[0].value - relaxed.value)));
            if (!Close(r.range[0].dWorst, alone[0].value))
                Add("worst", "worst " + Number(r.range[0].dWorst) + ", GLPK " + Number(alone[0].value));
            return;
        }
        // With ties CSolve may hold another optimal x than GLPK, where the other objectives
        // rightly take other values. unique is also false when GLPK failed, so past this loop each
        // alone[j].x is filled.
        for (const GlpkOutcome& peer : alone)
            if (!peer.unique)
                return;
        for (size_t l = 0; l < k; ++l) {
            double lo = 0, hi = 0;
            for (size_t j = 0; j < k; ++j) {
                // Objective l at the optimum of objective j. Values 12, 7 and 9 give a worst value
                // of 7 if l is maximised, 12 if minimised, and a stretch of 5 either way.
                const double v = Dot(p.objectives[l].c, alone[j].x);
                lo = j == 0 ? v : std::min(lo, v);
                hi = j == 0 ? v : std::max(hi, v);
            }
            const double worst = p.objectives[l].sense == kMax ? lo : hi;
            if (!Close(r.range[l].dWorst, worst))
                Add("worst", "worst " + std::to_string(l) + " " + Number(r.range[l].dWorst) + ", GLPK " + Number(worst));
            if (p.mode != kObjStretch && !Close(r.range[l].dStretch, hi - lo))
                Add("stretch", "stretch " + std::to_string(l) + " " + Number(r.range[l].dStretch) + ", GLPK " +
                                   Number(hi - lo));
        }
    }

    void CheckCombined(const SolverResult& r)
    {
        const ProblemData& p = m_problem;
        // Built from the ranges in r, so a wrong range is not reported a second time here, and the
        // check also works where CheckRanges gave up on ties.
        const LinearProgram lp = CombinedLp(p, r);
        const GlpkOutcome peer = SolveWithGlpk(lp);
        const int status = r.nStatus[p.objectives.size()];
        if (peer.status < 0)
            return;
        CompareStatus(peer.status, status, "combined");
        if (peer.status != 0 || status != 0)
            return;
        if (!Close(r.dSatisfaction, peer.value))
            Add("lambda", "lambda " + Number(r.dSatisfaction) + ", GLPK " + Number(peer.value));
        const size_t n = p.objectives[0].c.size();
        std::vector<double> x(r.dX, r.dX + n);
        // lambda is the LP's last column, and Feasible needs it to evaluate the rows.
        x.push_back(r.dSatisfaction);
        if (!Feasible(lp, x))
            Add("combined x", "combined x infeasible");
        for (size_t l = 0; l < p.objectives.size(); ++l) {
            // If several x are optimal, dZ only has to agree with CSolve's own x.
            const double expected = Dot(p.objectives[l].c, peer.unique ? peer.x : x);
            if (!Close(r.dZ[l], expected))
                Add("dZ", "dZ " + std::to_string(l) + " " + Number(r.dZ[l]) + ", expected " + Number(expected));
        }
        if (peer.unique)
            for (size_t j = 0; j < n; ++j)
                if (!Close(x[j], peer.x[j])) {
                    Add("unique x", "x" + std::to_string(j) + " of a unique optimum " + Number(x[j]) + ", GLPK " +
                                        Number(peer.x[j]));
                    break;
                }
    }

    static std::string Number(double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        return text;
    }

    const ProblemData& m_problem;
    std::vector<std::string> m_findings;
    std::vector<std::string> m_kinds;
};

} // namespace vadro_test
