#pragma once
// Decision support as members of vadro-solve's JSON answer:
//   "reference": [levels]  the reference levels the answer was solved at;
//                          null for the plain combined problem (no --reference)
//   "marginal": {"constraints": [{"b": number, "d": number, "b_range": [low, high]}]}
//                          one entry per constraint (MarginalValues.h); an end
//                          of b_range without a bound is null; the member is
//                          null without a combined optimum
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/MarginalValues.h"

namespace vadro::cli {

// A JSON object holding exactly the member "reference".
nlohmann::ordered_json ReferenceJsonMember(const std::vector<double>& levels);
// A JSON object holding exactly the member "marginal".
nlohmann::ordered_json MarginalJsonMember(const MarginalValues& marginal);

} // namespace vadro::cli
