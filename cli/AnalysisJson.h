#pragma once
// The result analysis as members of vadro-solve's JSON answer:
//   "degrees": {"objectives": [...], "constraints": [...]}  numbers, null where undefined
//   "binding": {"objectives": [...], "constraints": [...]}  0-based indices
//   "pareto":  {"efficient": true | false | null, "status": 0..3 | null,
//               and when not efficient "x" and "objective_values" of the dominating point}
//   "conflict": {"constraints": [...]}  the constraints that cannot hold together,
//               numbered from 1 as the report numbers them; null when there is none
// "efficient" is null when the check could not run or did not finish;
// "status" is the second phase's status, null when it was not solved. When
// the solve stopped before the combined problem, "degrees" and "binding"
// are null.
#include <nlohmann/json.hpp>

#include "analysis/Conditioning.h"
#include "analysis/ResultAnalysis.h"

namespace vadro {

// A JSON object holding exactly the four members above.
nlohmann::ordered_json AnalysisJsonMembers(const ResultAnalysis& analysis);

// {"conditioning": {"proportional": [[4, 24]], "decided_within_tolerance": bool,
// "lambda_moves": bool}}: what makes the answer hang on rounding
// (Conditioning.h), the constraints numbered from 1; null when nothing does.
nlohmann::ordered_json ConditioningJsonMember(const Conditioning& conditioning);

} // namespace vadro
