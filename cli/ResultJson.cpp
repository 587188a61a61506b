/*
 * Turns a problem and its solver result into one ordered JSON object. ResultJson first decides
 * whether the combined problem was reached at all, and that one answer then chooses between
 * numbers and nulls for the values throughout the object. The problem as read is nested at the end
 * through ProblemJson, which needs no result. The code only reads its arguments, and the arrays it
 * builds are moved into the object returned. CertificateJson stands apart: its caller adds it as a
 * further member.
 */
#include "cli/ResultJson.h"

#include "solver/solve.h"
#include "VadroVersion.h"

namespace vadro::cli {
namespace {

const char* RelationName(int relation)
{
    switch (relation) {
    case 0: return "<=";
    case 1: return "~=";
    case 2: return ">=";
    default: return "?";
    }
}

// The caller gives the count because only the leading part of a row belongs to the problem. A
// count of 0 gives an empty array, not null, since the value starts as an array.
Json RowJson(const CMatrix& matrix, int row, int count)
{
    Json values = Json::array();
    for (int j = 0; j < count; ++j)
        values.push_back(matrix(row, j));
    return values;
}

Json ColumnJson(const CMatrix& matrix, int count)
{
    Json values = Json::array();
    for (int i = 0; i < count; ++i)
        values.push_back(matrix(i, 0));
    return values;
}

// When an objective alone has no optimum the solver stops before the
// combined problem: its status and every value were never computed.
bool StoppedEarly(const CProblemRecord& problem, const SolverResult& result)
{
    for (int k = 0; k < problem.m_nObjCount; ++k)
        if (result.nStatus[k] != kStatusOptimal)
            return true;
    return false;
}

// A value of the combined problem, or null when it was never computed.
Json Computed(bool computed, double value)
{
    return computed ? Json(value) : Json(nullptr);
}

// The status is written even after an early stop, since it shows which objective had no optimum;
// the three numbers beside it are null then.
Json ObjectivesJson(const CProblemRecord& problem, const SolverResult& result, bool combinedSolved)
{
    Json objectives = Json::array();
    for (int k = 0; k < problem.m_nObjCount; ++k)
        objectives.push_back(Json{{"status", result.nStatus[k]},
                                  {"status_name", StatusName(result.nStatus[k])},
                                  {"value", Computed(combinedSolved, result.dZ[k])},
                                  {"worst", Computed(combinedSolved, result.range[k].dWorst)},
                                  {"stretch", Computed(combinedSolved, result.range[k].dStretch)}});
    return objectives;
}

} // namespace

const char* StatusName(int status)
{
    switch (status) {
    case kStatusOptimal: return "optimal";
    case kStatusInfeasible: return "infeasible";
    case kStatusUnbounded: return "unbounded";
    case kStatusRedundant: return "redundant";
    default: return "unknown";
    }
}

const char* ModeName(int mode)
{
    switch (mode) {
    case 1: return "weights";
    case 2: return "stretch";
    case 3: return "default";
    default: return "unknown";
    }
}

Json ProblemJson(const CProblemRecord& problem)
{
    // Coefficient rows are cut to the variable count: with 2 variables each "c" and "a" holds 2
    // numbers.
    const int n = problem.m_nVarCount;
    Json objectives = Json::array();
    for (int i = 0; i < problem.m_nObjCount; ++i)
        objectives.push_back(Json{{"sense", problem.m_nSense[i] == 0 ? "min" : "max"},
                                  {"c", RowJson(problem.m_matC, i, n)}});
    Json constraints = Json::array();
    for (int i = 0; i < problem.m_nConCount; ++i)
        constraints.push_back(Json{{"a", RowJson(problem.m_matA, i, n)},
                                   {"relation", RelationName(problem.m_nRelation[i])},
                                   {"b", problem.m_matB(i, 0)},
                                   {"d", problem.m_matD(i, 0)}});
    Json json{{"objectives", std::move(objectives)}, {"constraints", std::move(constraints)}};
    // At most one of the two members is added; in any other mode, such as 3, neither key is
    // present, so a reader must test for it.
    if (problem.m_nMode == 1)
        json["weights"] = ColumnJson(problem.m_matW, problem.m_nObjCount);
    else if (problem.m_nMode == 2)
        json["stretch"] = ColumnJson(problem.m_matOD, problem.m_nObjCount);
    return json;
}

Json ResultJson(const CProblemRecord& problem, const SolverResult& result)
{
    const bool solved = !StoppedEarly(problem, result);
    // The combined problem's status sits just after those of the objectives: with 3 objectives
    // they are at 0 to 2 and it is at 3. It goes into the object only when the solve did not stop
    // early.
    const int combined = result.nStatus[problem.m_nObjCount];
    Json x = Json::array();
    for (int j = 0; j < problem.m_nVarCount; ++j)
        x.push_back(Computed(solved, result.dX[j]));
    Json constraints = Json::array();
    for (int i = 0; i < problem.m_nConCount; ++i)
        constraints.push_back(Json{{"value", Computed(solved, result.dConValue[i])}});
    // Whether values appear depends on the objectives' statuses alone. If each is optimal but the
    // combined problem is not, "stopped_early" is false and the numbers are written as the result
    // holds them, so "combined_status" must be read first. After an early stop that code is null,
    // while its name is the text "not solved".
    return Json{
        {"program", "vadro-solve"},
        {"version", kVadroVersion},
        {"objective_count", problem.m_nObjCount},
        {"variable_count", problem.m_nVarCount},
        {"constraint_count", problem.m_nConCount},
        {"mode", problem.m_nMode},
        {"mode_name", ModeName(problem.m_nMode)},
        {"stopped_early", !solved},
        {"combined_status", solved ? Json(combined) : Json(nullptr)},
        {"combined_status_name", solved ? StatusName(combined) : "not solved"},
        {"lambda", Computed(solved, result.dSatisfaction)},
        {"objectives", ObjectivesJson(problem, result, solved)},
        {"constraints", std::move(constraints)},
        {"x", std::move(x)},
        {"problem", ProblemJson(problem)},
    };
}

} // namespace vadro::cli

namespace vadro::cli {

// The measures are written whatever "verified" says. WriteJsonAnswer puts null in place of this
// object when the combined problem has no optimum.
Json CertificateJson(const SolveCertificate& certificate)
{
    return {{"verified", certificate.verified},
            {"primal_residual", certificate.worst.primalResidual},
            {"dual_residual", certificate.worst.dualResidual},
            {"gap", certificate.worst.gap},
            {"exact", certificate.exact}};
}

} // namespace vadro::cli
