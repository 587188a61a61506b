/*
 * Turns the result analysis and the conditioning findings into JSON members for the answer.
 * Members are first created as null and filled in only where the analysis has something to say, so
 * a reader finds the same top-level keys whatever the outcome. Because ordered_json keeps
 * insertion order, creating them first also fixes the order in which they are printed.
 */
#include "cli/AnalysisJson.h"

namespace vadro {
namespace {

// An undefined degree keeps its place as null, so positions still match the objectives or
// constraints: 0.5 followed by an undefined degree gives [0.5, null].
nlohmann::ordered_json DegreeArray(const std::vector<Degree>& degrees)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const Degree& d : degrees)
        array.push_back(d.defined ? nlohmann::ordered_json(d.value) : nlohmann::ordered_json(nullptr));
    return array;
}

nlohmann::ordered_json ParetoObject(const ParetoCheck& check)
{
    nlohmann::ordered_json pareto = {{"efficient", nullptr}, {"status", nullptr}};
    // A negative status stands for no status at all and stays null.
    if (check.status >= 0)
        pareto["status"] = check.status;
    if (check.outcome == ParetoOutcome::Efficient)
        pareto["efficient"] = true;
    // Any outcome other than Efficient and Dominated leaves "efficient" null, and only a dominated
    // answer gets the two extra members.
    if (check.outcome == ParetoOutcome::Dominated) {
        pareto["efficient"] = false;
        pareto["x"] = check.x;
        pareto["objective_values"] = check.objectiveValues;
    }
    return pareto;
}

} // namespace

nlohmann::ordered_json AnalysisJsonMembers(const ResultAnalysis& analysis)
{
    nlohmann::ordered_json members = {{"degrees", nullptr}, {"binding", nullptr}};
    if (analysis.available) {
        members["degrees"] = {{"objectives", DegreeArray(analysis.objectiveDegrees)},
                              {"constraints", DegreeArray(analysis.constraintDegrees)}};
        members["binding"] = {{"objectives", analysis.bindingObjectives},
                              {"constraints", analysis.bindingConstraints}};
    }
    members["pareto"] = ParetoObject(analysis.pareto);
    members["conflict"] = nullptr;
    if (!analysis.conflict.empty()) {
        std::vector<int> numbers;
        // Indices are 0-based inside the program; unlike "binding" above, this list is shifted to
        // start at 1.
        for (int i : analysis.conflict)
            numbers.push_back(i + 1);
        members["conflict"] = {{"constraints", numbers}};
    }
    return members;
}

namespace {

// The objectives whose worst value or stretch factor moves, numbered from 1.
nlohmann::ordered_json RangesMove(const Conditioning& conditioning)
{
    nlohmann::ordered_json objectives = nlohmann::ordered_json::array();
    for (int l : conditioning.rangesMove)
        objectives.push_back(l + 1);
    return objectives;
}

} // namespace

nlohmann::ordered_json ConditioningJsonMember(const Conditioning& conditioning)
{
    if (!conditioning.Any())
        return {{"conditioning", nullptr}};
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    // The stored pair (3, 23) is written as [4, 24]. With two numbers in the braces, push_back
    // appends a nested array.
    for (const auto& [i, k] : conditioning.proportional)
        pairs.push_back({i + 1, k + 1});
    return {{"conditioning",
             {{"proportional", pairs},
              {"decided_within_tolerance", conditioning.decidedWithinTolerance},
              {"lambda_moves", conditioning.lambdaMoves},
              {"ranges_move", RangesMove(conditioning)}}}};
}

} // namespace vadro
