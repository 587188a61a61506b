// The three summary lists: the problem read back as equations.
#include "input/DlgMatrixInput.h"

#include "input/DlgMatrixInputTexts.h"

#include <algorithm>

using namespace vadro::input;

namespace {

// A count as far as the matrix holds it: a count typed but not yet committed
// may exceed the shape, and no line reads outside a matrix.
int Within(int count, std::size_t shape)
{
    return std::min(count, static_cast<int>(shape));
}

} // namespace

void CDlgMatrixInput::ShowObjectives()
{
    EmptyList(m_listObjectiveSet);
    const int n = Within(Variables(), m_matC.GetCols());
    if (n == 0)
        return;
    const int k = Within(Objectives(), m_matC.GetRows());
    for (int i = 0; i < k; ++i)
        m_listObjectiveSet.AddString(ObjectiveLine(i, m_nSense[i], m_matC, n));
    // The lists scroll sideways as far as their longest line, no further.
    m_listObjectiveSet.SetHorizontalExtent(m_listObjectiveSet.TextExtent());
}

void CDlgMatrixInput::ShowConstraints()
{
    EmptyList(m_listConstraintSet);
    const int n = Within(Variables(), m_matA.GetCols());
    if (n == 0)
        return;
    const int m = Within(Within(Within(Constraints(), m_matA.GetRows()), m_matB.GetRows()), m_matD.GetRows());
    for (int i = 0; i < m; ++i)
        m_listConstraintSet.AddString(
            ConstraintLine(i, m_nRelation[i], m_matA, m_matB(i, 0), m_matD(i, 0), n));
    m_listConstraintSet.SetHorizontalExtent(m_listConstraintSet.TextExtent());
}

void CDlgMatrixInput::ShowParameters()
{
    EmptyList(m_listParam);
    const int k = Within(Objectives(), (m_nMode == 1 ? m_matW : m_matOD).GetRows());
    for (int i = 0; i < k && (m_nMode == 1 || m_nMode == 2); ++i)
        m_listParam.AddString(m_nMode == 1 ? WeightLine(i, m_matW(i, 0))
                                           : ObjStretchLine(i, m_matOD(i, 0)));
}
