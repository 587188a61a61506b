// The three summary lists: the problem read back as equations.
#include "input/DlgMatrixInput.h"

#include "input/DlgMatrixInputTexts.h"

using namespace vadro::input;

namespace {

// How far the equation lists scroll sideways: a fixed width per variable.
constexpr int kExtentPerVariable = 350;

} // namespace

void CDlgMatrixInput::ShowObjectives()
{
    EmptyList(m_listObjectiveSet);
    const int n = Variables();
    if (n == 0)
        return;
    const int k = Objectives();
    for (int i = 0; i < k; ++i)
        m_listObjectiveSet.AddString(ObjectiveLine(i, m_nSense[i], m_matC, n));
    m_listObjectiveSet.SetHorizontalExtent(kExtentPerVariable * (n - 1));
}

void CDlgMatrixInput::ShowConstraints()
{
    EmptyList(m_listConstraintSet);
    const int n = Variables();
    if (n == 0)
        return;
    const int m = Constraints();
    for (int i = 0; i < m; ++i)
        m_listConstraintSet.AddString(
            ConstraintLine(i, m_nRelation[i], m_matA, m_matB(i, 0), m_matD(i, 0), n));
    m_listConstraintSet.SetHorizontalExtent(kExtentPerVariable * (n - 1));
}

void CDlgMatrixInput::ShowParameters()
{
    EmptyList(m_listParam);
    const int k = Objectives();
    for (int i = 0; i < k && (m_nMode == 1 || m_nMode == 2); ++i)
        m_listParam.AddString(m_nMode == 1 ? WeightLine(i, m_matW(i, 0))
                                           : ObjStretchLine(i, m_matOD(i, 0)));
}
