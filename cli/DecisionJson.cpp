/*
 * Builds the "reference" and "marginal" members, each starting as null and replaced only when
 * there are levels or marginal values to report.
 */
#include "cli/DecisionJson.h"

#include <cmath>

namespace vadro::cli {

nlohmann::ordered_json ReferenceJsonMember(const std::vector<double>& levels)
{
    nlohmann::ordered_json member = {{"reference", nullptr}};
    if (!levels.empty())
        member["reference"] = levels;
    return member;
}

namespace {

// JSON has no notation for infinity or NaN, so such a value becomes null; a b_range from 2 to
// infinity reads [2.0, null].
nlohmann::ordered_json Finite(double value)
{
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json MarginalJsonMember(const MarginalValues& marginal)
{
    nlohmann::ordered_json member = {{"marginal", nullptr}};
    if (!marginal.available)
        return member;
    nlohmann::ordered_json constraints = nlohmann::ordered_json::array();
    for (const ConstraintMarginal& c : marginal.constraints)
        constraints.push_back(
            {{"b", Finite(c.b)}, {"d", Finite(c.d)}, {"b_range", {Finite(c.bLow), Finite(c.bHigh)}}});
    member["marginal"] = {{"constraints", constraints}};
    return member;
}

} // namespace vadro::cli
