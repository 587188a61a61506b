#pragma once
// Comparing a double answer with the exact one (ExactSolve.h) to the digits
// the report prints.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "problem_builder.h"
#include "solver/solve.h"

namespace vadro_test {

// A number as the report prints it ("%f").
inline std::string Printed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The double's x reaches degree lambda in every constraint and objective
// row, within 1e-6 of the row's scale: an optimum of the combined problem,
// where it has several.
inline bool ReachesDegree(const ProblemData& p, const SolverResult& exact, const SolverResult& other)
{
    const double lambda = exact.dSatisfaction;
    const int n = static_cast<int>(p.objectives[0].c.size());
    auto value = [&](const std::vector<double>& row) {
        double sum = 0.0, scale = 1.0;
        for (int j = 0; j < n; ++j) {
            sum += row[j] * other.dX[j];
            scale += std::fabs(row[j] * other.dX[j]);
        }
        return std::pair{sum, scale};
    };
    for (const ConstraintSpec& con : p.constraints) {
        const auto [ax, scale] = value(con.a);
        const double slack = 1e-6 * (scale + std::fabs(con.b));
        if (con.relation != kGe && ax > con.b + con.d * (1 - lambda) + slack)
            return false;
        if (con.relation != kLe && ax < con.b - con.d * (1 - lambda) - slack)
            return false;
    }
    for (std::size_t l = 0; l < p.objectives.size(); ++l) {
        const ObjectiveSpec& o = p.objectives[l];
        const auto [cx, scale] = value(o.c);
        double s = exact.range[l].dStretch;
        if (p.mode == kWeights)
            s *= static_cast<double>(p.objectives.size()) * o.weight;
        const double slack = 1e-6 * (scale + std::fabs(exact.range[l].dWorst));
        if (o.sense == kMax ? cx < exact.range[l].dWorst + s * lambda - slack
                            : cx > exact.range[l].dWorst - s * lambda + slack)
            return false;
    }
    return true;
}

inline bool SamePrinted(double a, double b)
{
    // Equal as printed, or apart only by rounding across a printed digit.
    return Printed(a) == Printed(b) || std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

} // namespace vadro_test
