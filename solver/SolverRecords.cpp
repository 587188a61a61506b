// Whether a problem record fits the solver's records.
#include "solver/SolverRecords.h"

namespace {

// Both ends count as inside, so a limit itself is accepted.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A matrix larger than needed passes, since only the leading rows x cols elements matter here. The
// counts must not be negative: the cast would turn them into huge unsigned values.
bool HasShape(const CMatrix& m, int rows, int cols)
{
    return m.GetRows() >= static_cast<unsigned>(rows) && m.GetCols() >= static_cast<unsigned>(cols);
}

// What is wrong with the record's counts and codes, or nullptr.
const char* CountsOrCodesProblem(const CProblemRecord& p)
{
    if (!InRange(p.m_nObjCount, kMinObjectives, kMaxObjectives))
        return "The number of objectives must be 1 to 5.";
    if (!InRange(p.m_nVarCount, kMinVariables, kMaxVariables))
        return "The number of variables must be 2 to 500.";
    if (!InRange(p.m_nConCount, kMinConstraints, kMaxConstraints))
        return "The number of constraints must be 1 to 500.";
    if (!InRange(p.m_nMode, 1, 3))
        return "The combination mode must be 1 (weights), 2 (stretch coefficients) or 3 (default).";
    // The counts have passed their range checks by now, so they can bound the loops over the
    // senses and relations.
    for (int k = 0; k < p.m_nObjCount; ++k)
        if (!InRange(p.m_nSense[k], 0, 1))
            return "Every objective's sense must be 0 (min) or 1 (max).";
    for (int i = 0; i < p.m_nConCount; ++i)
        if (!InRange(p.m_nRelation[i], 0, 2))
            return "Every constraint's relation must be 0 (<=), 1 (~=) or 2 (>=).";
    return nullptr;
}

// What is wrong with the record's matrix shapes, or nullptr. Assumes valid counts.
const char* ShapeProblem(const CProblemRecord& p)
{
    const int k = p.m_nObjCount, n = p.m_nVarCount, m = p.m_nConCount;
    if (!HasShape(p.m_matC, k, n))
        return "The price coefficients C hold fewer elements than the counts need.";
    if (!HasShape(p.m_matA, m, n))
        return "The technical coefficients A hold fewer elements than the counts need.";
    // B and D are read as single columns: 3 constraints need at least 3 x 1 of each.
    if (!HasShape(p.m_matB, m, 1) || !HasShape(p.m_matD, m, 1))
        return "The right-hand sides B or stretch values D hold fewer elements than the counts need.";
    // Weights matter in mode 1 only and stretch coefficients in mode 2 only, so a mode 3 record
    // may leave both matrices at any shape.
    if (p.m_nMode == 1 && !HasShape(p.m_matW, k, 1))
        return "The weights W hold fewer elements than the objectives.";
    if (p.m_nMode == 2 && !HasShape(p.m_matOD, k, 1))
        return "The objective stretch coefficients OD hold fewer elements than the objectives.";
    return nullptr;
}

} // namespace

bool RecordFitsSolver(const CProblemRecord& problem, const char** why)
{
    const char* problemText = CountsOrCodesProblem(problem);
    // Shapes are compared only once the counts are known to be valid, so a bad count is reported
    // ahead of any shape it would affect.
    if (!problemText)
        problemText = ShapeProblem(problem);
    // Written on success too, as nullptr, which clears an earlier message. The texts are string
    // literals, so the caller may keep the pointer and must not free it.
    if (why)
        *why = problemText;
    return problemText == nullptr;
}
