#include "solver/ReferenceLevels.h"

#include <algorithm>
#include <cmath>

namespace vadro {
namespace {

// Sum over j < count of a[j] * b[j], added in index order as the procedure does.
double Dot(const double a[], const double b[], int count)
{
    double sum = 0.0;
    for (int j = 0; j < count; ++j)
        sum += a[j] * b[j];
    return sum;
}

// The rows of the combined problem before its objective rows: the entered
// constraints, then one more row per "≈" constraint.
int SplitRowCount(const CProblemRecord& problem)
{
    const int m = problem.m_nConCount;
    return m + static_cast<int>(std::count(problem.m_nRelation, problem.m_nRelation + m, 1));
}

// input as CSolve leaves it ("≈" rows already split); t becomes the
// combined problem's tableau with the objective rows' right-hand sides moved
// to the reference levels. Every step is the procedure's own, in its order,
// so that a level of exactly 1 leaves a row bit for bit as it was.
void BuildReferenceTableau(SolverInput& input, int splitRows, const SolverResult& plain,
                           const std::vector<double>& levels, LpTableau& t)
{
    const int entered = input.nConCount;
    input.nConCount = splitRows;
    CSolve::BuildTableau(input, t, 0, 1);
    input.nConCount = entered;
    const int n = input.nVarCount;
    std::fill_n(t.dCost, n, 0.0);
    t.dCost[n] = 1.0;
    for (int i = 0; i < t.nRows; ++i)
        t.dA[i][n] = (1 - input.nRelation[i]) * input.bound[i].dD;
    for (int l = 0; l < input.nObjCount; ++l) {
        const int r = t.nRows;
        std::copy_n(input.dC[l], n, t.dA[r]);
        const bool isMax = input.nSense[l] == 1;
        double lambdaEntry = isMax ? -plain.range[l].dStretch : plain.range[l].dStretch;
        if (input.nMode == 1)
            lambdaEntry *= input.nObjCount * input.dW[l];
        t.dA[r][n] = lambdaEntry;
        t.nRowType[r] = isMax ? 2 : 0;
        // lambdaEntry is -s_l for a max row and +s_l for a min row.
        t.dB[r] = plain.range[l].dWorst;
        if (levels[l] != 1.0)
            t.dB[r] -= lambdaEntry * (levels[l] - 1.0);
        t.nRows++;
    }
    t.nCols++;
}

// The combined problem's part of result, read from its tableau whatever its status.
void ReadReferenceAnswer(const SolverInput& input, const LpTableau& t, SolverResult& result)
{
    const int n = input.nVarCount;
    std::fill_n(result.dX, n, 0.0);
    double satisfaction = 0.0;
    for (int i = 0; i < t.nRows; ++i) {
        if (t.nBasis[i] < n)
            result.dX[t.nBasis[i]] = t.dB[i];
        else if (t.nBasis[i] == n)
            satisfaction += t.dB[i];
    }
    result.dSatisfaction = satisfaction;
    for (int l = 0; l < input.nObjCount; ++l)
        result.dZ[l] = Dot(input.dC[l], result.dX, n);
    for (int i = 0; i < input.nConCount; ++i)
        result.dConValue[i] = Dot(input.dA[i], result.dX, n);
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
    BuildReferenceTableau(input, m_work->splitRows, result, levels, t);
    int status = CSolve::TwoPhaseSolve(t, &m_work->last);
    if (status == kStatusOptimal && m_work->relaxedStatus != kStatusOptimal)
        status = m_work->relaxedStatus;
    result.nStatus[input.nObjCount] = status;
    ReadReferenceAnswer(input, t, result);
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
