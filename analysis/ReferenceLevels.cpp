#include "analysis/ReferenceLevels.h"

#include <algorithm>
#include <cmath>

namespace vadro {
namespace {

// The rows of the combined problem before its objective rows: the entered
// constraints, then one more row per "≈" constraint.
int SplitRowCount(const CProblemRecord& problem)
{
    const int m = problem.m_nConCount;
    return m + static_cast<int>(std::count(problem.m_nRelation, problem.m_nRelation + m, 1));
}

} // namespace

bool ValidReferenceLevels(const CProblemRecord& problem, const std::vector<double>& levels, std::string* why)
{
    auto fail = [why](std::string text) {
        if (why)
            *why = std::move(text);
        return false;
    };
    if (static_cast<int>(levels.size()) != problem.m_nObjCount)
        return fail("the problem has " + std::to_string(problem.m_nObjCount) + " objective(s) but " +
                    std::to_string(levels.size()) + " reference level(s) were given");
    for (size_t l = 0; l < levels.size(); ++l)
        if (!(levels[l] >= 0.0 && levels[l] <= 1.0))
            return fail("reference level " + std::to_string(l + 1) + " is not a number in [0, 1]");
    return true;
}

std::vector<double> NeutralReferenceLevels(const CProblemRecord& problem)
{
    return std::vector<double>(static_cast<size_t>(std::max(problem.m_nObjCount, 0)), 1.0);
}

// About 200 KB of fixed-size records: kept on the heap, once per problem.
struct ReferenceLevelProblem::Work {
    explicit Work(const CProblemRecord& problem) : solved(problem) {}
    CSolve solved;       // the plain solve; its m_input has the "≈" rows split
    int splitRows = 0;
    int relaxedStatus = 0; // one objective: the relaxed problem's status, as the procedure saw it
    LpTableau tableau;
    LpSolution last; // the last Solve's LP as stated, its answer and duals
};

ReferenceLevelProblem::ReferenceLevelProblem(const CProblemRecord& problem)
{
    m_problem.CopyProblem(problem);
    m_work = std::make_unique<Work>(m_problem);
    m_work->splitRows = SplitRowCount(m_problem);
    if (CombinedReached() && m_problem.m_nObjCount == 1) {
        // The procedure lets an unfinished relaxed problem overrule the
        // combined optimum; its status is not kept, so solve it again.
        SolverInput& input = m_work->solved.m_input;
        const int entered = input.nConCount;
        input.nConCount = m_work->splitRows;
        CSolve::BuildTableau(input, m_work->tableau, 0, 1);
        input.nConCount = entered;
        m_work->relaxedStatus = CSolve::TwoPhaseSolve(m_work->tableau);
    }
}

ReferenceLevelProblem::ReferenceLevelProblem(const ReferenceLevelProblem& other)
    : m_work(std::make_unique<Work>(*other.m_work))
{
    m_problem.CopyProblem(other.m_problem);
}

ReferenceLevelProblem::~ReferenceLevelProblem() = default;

const SolverResult& ReferenceLevelProblem::PlainResult() const
{
    return m_work->solved.m_result;
}

bool ReferenceLevelProblem::CombinedReached() const
{
    return m_work->solved.m_nReturn == 0 && m_work->solved.m_result.nConCount == m_problem.m_nConCount &&
           CSolve::FitsCapacity(m_problem);
}

SolverResult ReferenceLevelProblem::Solve(const std::vector<double>& levels)
{
    SolverResult result = PlainResult();
    if (!CombinedReached())
        return result;
    SolverInput& input = m_work->solved.m_input;
    LpTableau& t = m_work->tableau;
    // input as CSolve leaves it ("≈" rows already split); the objective rows
    // move to the reference levels.
    CSolve::BuildCombinedTableau(input, m_work->splitRows, result, t, levels.data());
    int status = CSolve::TwoPhaseSolve(t, &m_work->last);
    if (status == kStatusOptimal && m_work->relaxedStatus != kStatusOptimal)
        status = m_work->relaxedStatus;
    result.nStatus[input.nObjCount] = status;
    CSolve::ReadCombinedResult(input, t, result);
    return result;
}

std::vector<double> ReferenceLevelProblem::ObjectiveRowWeights(const std::vector<double>& stretch) const
{
    const LpSolution& lp = m_work->last;
    const int k = m_problem.m_nObjCount;
    if (lp.status != kStatusOptimal || !lp.dualsKnown || lp.rows != m_work->splitRows + k ||
        static_cast<int>(stretch.size()) != k)
        return {};
    std::vector<double> weights;
    for (int l = 0; l < k; ++l)
        weights.push_back(std::fabs(lp.y[m_work->splitRows + l]) * std::fabs(stretch[l]));
    return weights;
}

const LpSolution& ReferenceLevelProblem::LastSolution() const
{
    return m_work->last;
}

SolverResult SolveWithReferenceLevels(const CProblemRecord& problem, const std::vector<double>& levels)
{
    ReferenceLevelProblem reference(problem);
    return reference.Solve(levels);
}

} // namespace vadro
