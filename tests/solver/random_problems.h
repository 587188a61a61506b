#pragma once
// Seeded random problems for the solver's benchmarks and its fast-versus-
// plain comparison. Deterministic on every platform: only the raw mt19937
// sequence is used.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "problem_builder.h"

namespace vadro_test {

class ProblemGenerator {
public:
    explicit ProblemGenerator(std::uint32_t seed) : m_engine(seed) {}
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // A value with two decimals in [lo, hi].
    double Decimal(double lo, double hi)
    {
        return std::round((lo + (hi - lo) * (m_engine() / 4294967296.0)) * 100) / 100;
    }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 m_engine;
};

// Weights 1/k each; in weights mode they are what the input dialog accepts.
inline std::vector<ObjectiveSpec> RandomObjectives(ProblemGenerator& g, int k, int n, double zeroPercent)
{
    std::vector<ObjectiveSpec> objectives;
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, 1.0 / k, g.Decimal(0.5, 5)};
        for (int j = 0; j < n; ++j)
            o.c.push_back(g.Chance(static_cast<int>(zeroPercent)) ? 0.0 : g.Decimal(-5, 5));
        objectives.push_back(o);
    }
    return objectives;
}

// 5 objectives, n variables and m dense constraints of randomly mixed
// relations (at most 12 "≈" per 30 constraints, so the equalities stay
// independent), right-hand sides around a point x0 >= 0 so that every LP has
// a feasible point, and the given mode.
inline ProblemData DenseProblem(ProblemGenerator& g, int n, int m, int mode)
{
    ProblemData p;
    p.mode = mode;
    p.objectives = RandomObjectives(g, kMaxObjectives, n, 0);
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Decimal(0, 5);
    int approxRows = 0;
    const int approxLimit = 12 * m / kDialogMaxConstraints;
    for (int i = 0; i < m; ++i) {
        int relation = g.Below(3);
        if (relation == kApprox && ++approxRows > approxLimit)
            relation = kLe;
        ConstraintSpec con{{}, relation, 0.0, g.Decimal(0.1, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j) {
            con.a.push_back(g.Decimal(0.1, 9));
            ax0 += con.a[j] * x0[j];
        }
        const double slack = g.Decimal(0.5, 5);
        con.b = std::round((relation == kLe ? ax0 + slack : relation == kGe ? ax0 - slack : ax0) * 100) / 100;
        p.constraints.push_back(con);
    }
    return p;
}

// The largest size the input dialog accepts: 30 variables and 30 constraints.
inline ProblemData LargestProblem(ProblemGenerator& g, int mode)
{
    return DenseProblem(g, kDialogMaxVariables, kDialogMaxConstraints, mode);
}

// Any size and shape the input dialog accepts, with what makes a simplex
// take unusual paths: zero and negative-zero coefficients, small integers
// (exact ties in ratios and reduced costs), zero stretch values, right-hand
// sides of either sign, infeasible and unbounded problems, every mode.
inline ProblemData AnyProblem(ProblemGenerator& g)
{
    const int k = g.Between(1, kMaxObjectives);
    const int n = g.Chance(20) ? g.Between(25, kDialogMaxVariables) : g.Between(2, 12);
    const int m = g.Chance(20) ? g.Between(25, kDialogMaxConstraints) : g.Between(1, 12);
    const bool integers = g.Chance(30);
    auto value = [&g, integers](double lo, double hi) {
        if (g.Chance(15))
            return g.Chance(50) ? 0.0 : -0.0;
        return integers ? std::round(g.Decimal(lo, hi)) : g.Decimal(lo, hi);
    };
    ProblemData p;
    p.mode = g.Between(1, 3);
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, 1.0 / k, g.Chance(90) ? g.Decimal(0.5, 5) : 0.0};
        for (int j = 0; j < n; ++j)
            o.c.push_back(value(-5, 5));
        p.objectives.push_back(o);
    }
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Chance(30) ? 0.0 : g.Decimal(0, 5);
    const bool randomRhs = g.Chance(15);
    for (int i = 0; i < m; ++i) {
        ConstraintSpec con{{}, g.Below(3), 0.0, g.Chance(20) ? 0.0 : g.Decimal(0.01, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j) {
            con.a.push_back(value(-3, 9));
            ax0 += con.a[j] * x0[j];
        }
        const double slack = integers ? std::round(g.Decimal(0, 5)) : g.Decimal(0, 5);
        const double satisfied = con.relation == kLe ? ax0 + slack : con.relation == kGe ? ax0 - slack : ax0;
        con.b = randomRhs ? value(-10, 30) : std::round(satisfied * 100) / 100;
        p.constraints.push_back(con);
    }
    return p;
}

// A few percent of the problems each: a "≈" row that is a multiple of
// another or the sum of two (dependent rows); a row that contradicts another
// (no solution); a variable in no constraint that the first objective gains
// from (unbounded). No more than maxRows rows in all.
inline void AddEdgeRows(ProblemGenerator& g, ProblemData& p, size_t maxRows)
{
    std::vector<ConstraintSpec>& rows = p.constraints;
    const int kind = g.Below(100);
    if (kind < 4 && rows.size() + 2 <= maxRows) {
        ConstraintSpec first = rows[g.Below(static_cast<int>(rows.size()))];
        first.relation = kApprox;
        ConstraintSpec second = rows[g.Below(static_cast<int>(rows.size()))];
        second.relation = kApprox;
        rows.push_back(first);
        rows.push_back(second);
        ConstraintSpec combined = first;
        const double factor = g.Between(2, 3);
        const bool multiple = g.Chance(50);
        for (size_t j = 0; j < combined.a.size(); ++j)
            combined.a[j] = multiple ? factor * first.a[j] : first.a[j] + second.a[j];
        combined.b = multiple ? factor * first.b : first.b + second.b;
        if (rows.size() < maxRows)
            rows.push_back(combined);
    } else if (kind < 8 && rows.size() < maxRows) {
        ConstraintSpec contradiction = rows[g.Below(static_cast<int>(rows.size()))];
        const double gap = g.Decimal(0.5, 5);
        contradiction.b = contradiction.relation == kGe ? contradiction.b - gap : contradiction.b + gap;
        contradiction.relation = contradiction.relation == kGe ? kLe : kGe;
        if (std::any_of(contradiction.a.begin(), contradiction.a.end(), [](double a) { return a != 0.0; }))
            rows.push_back(contradiction);
    } else if (kind < 12) {
        const int j = g.Below(static_cast<int>(p.objectives[0].c.size()));
        for (ConstraintSpec& con : rows)
            con.a[j] = 0.0;
        ObjectiveSpec& first = p.objectives[0];
        first.c[j] = first.sense == kMax ? g.Decimal(0.5, 5) : -g.Decimal(0.5, 5);
    }
}

// k objectives, n variables and m constraints, the agreement test's generic
// problems: dense rows of both signs (a fifth of the coefficients 0), about
// half "≤", a quarter "≥" and the rest "≈" (fewer than n), a fifth of the
// stretch values 0, and the edge rows above.
// Right-hand sides are mostly chosen around a random point x0 >= 0, so that
// most problems are feasible; one in ten takes random ones.
inline ProblemData GenericProblem(ProblemGenerator& g, int k, int n, int m, size_t maxRows)
{
    ProblemData p;
    p.mode = g.Between(1, 3);
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, 1.0 / k, g.Chance(90) ? g.Decimal(0.5, 5) : 0.0};
        for (int j = 0; j < n; ++j)
            o.c.push_back(g.Decimal(-5, 5));
        p.objectives.push_back(o);
    }
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Chance(30) ? 0.0 : g.Decimal(0, 5);
    const bool randomRhs = g.Chance(10);
    int approxRows = 0;
    for (int i = 0; i < m; ++i) {
        const int r = g.Below(4);
        // Fewer "≈" rows than variables, so that most problems have independent
        // equalities; dependent ones are recognised by rank (see above).
        const int relation = r < 2 ? kLe : r == 2 || approxRows + 1 >= n ? kGe : kApprox;
        approxRows += relation == kApprox;
        // A "≈" row with D = 0 splits into "≤ B" and "≥ B" (see the note above).
        const bool noStretch = g.Chance(20);
        ConstraintSpec con{{}, relation, 0.0, noStretch ? 0.0 : g.Decimal(0.01, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j)
            con.a.push_back(g.Chance(20) ? 0.0 : g.Decimal(-3, 9));
        if (std::all_of(con.a.begin(), con.a.end(), [](double a) { return a == 0.0; }))
            con.a[g.Below(n)] = g.Decimal(1, 9); // an empty row is redundant, not generic
        for (int j = 0; j < n; ++j)
            ax0 += con.a[j] * x0[j];
        const double slack = g.Decimal(0, 5);
        const double satisfied = con.relation == kLe ? ax0 + slack : con.relation == kGe ? ax0 - slack : ax0;
        con.b = randomRhs ? g.Decimal(-10, 30) : std::round(satisfied * 100) / 100;
        p.constraints.push_back(con);
    }
    AddEdgeRows(g, p, maxRows);
    return p;
}

// k objectives, n variables and m constraints as a user writes an ordinary
// mixed problem into a file: dense rows of both signs (a fifth of the
// coefficients 0), about 55 % "≤", 30 % "≥" and 15 % "≈" (fewer than n), one
// stretch value in ten 0, right-hand sides around a point x0 >= 0 so that
// every LP has a feasible point, and no edge rows. Beyond about 300 x 300
// these once ended in status 3 on every objective.
inline ProblemData MixedProblem(ProblemGenerator& g, int k, int n, int m)
{
    ProblemData p;
    p.mode = g.Between(1, 3);
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, 1.0 / k, g.Decimal(0.5, 5)};
        for (int j = 0; j < n; ++j)
            o.c.push_back(g.Decimal(-5, 5));
        p.objectives.push_back(o);
    }
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Chance(30) ? 0.0 : g.Decimal(0, 5);
    int approxRows = 0;
    for (int i = 0; i < m; ++i) {
        const int r = g.Below(100);
        const int relation = r < 55 ? kLe : r < 85 || approxRows + 1 >= n ? kGe : kApprox;
        approxRows += relation == kApprox;
        ConstraintSpec con{{}, relation, 0.0, g.Chance(10) ? 0.0 : g.Decimal(0.01, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j) {
            con.a.push_back(g.Chance(20) ? 0.0 : g.Decimal(-3, 9));
            ax0 += con.a[j] * x0[j];
        }
        const double slack = g.Decimal(0, 5);
        con.b = std::round((relation == kLe ? ax0 + slack : relation == kGe ? ax0 - slack : ax0) * 100) / 100;
        p.constraints.push_back(con);
    }
    return p;
}

} // namespace vadro_test
