#pragma once
// Decision support as members of vadro-solve's JSON answer:
//   "reference": [levels]  the reference levels the answer was solved at;
//                          null for the plain combined problem (no --reference)
#include <vector>

#include <nlohmann/json.hpp>

namespace vadro::cli {

// A JSON object holding exactly the member above.
nlohmann::ordered_json ReferenceJsonMember(const std::vector<double>& levels);

} // namespace vadro::cli
