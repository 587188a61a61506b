/*
 * Sets up, copies and resets a problem record, which keeps committed counts and matrices beside
 * mirrors of the values being edited. Construction leaves the counts at 0, so a record describes
 * no problem until CopyProblem or SetNewProblem gives it counts and matrices together.
 */
#include "input/ProblemRecord.h"

#include <algorithm>
#include <iterator>

CProblemRecord::CProblemRecord()
    : m_nCurObjective(0), m_nSense{}, m_nCurConstraint(0), m_nRelation{}, m_nMode(0),
      m_nVarCount(0), m_nObjCount(0), m_nConCount(0), m_bHasData(0),
      m_dCost(0.0), m_nObjectives(0), m_nVariables(0), m_nConstraints(0),
      m_dTech(0.0), m_dRhs(0.0), m_dStretch(0.0), m_dObjStretch(0.0), m_dWeight(0.0),
      m_matC(1, 1), m_matA(1, 1), m_matB(1, 1), m_matD(1, 1), m_matW(1, 1), m_matOD(1, 1)
{
    for (CMatrix* m : {&m_matC, &m_matA, &m_matB, &m_matD, &m_matW, &m_matOD})
        m->Zero();
}

CProblemRecord::~CProblemRecord() = default;

CProblemRecord& CProblemRecord::CopyProblem(const CProblemRecord& source)
{
    m_nCurObjective = source.m_nCurObjective;
    m_nCurConstraint = source.m_nCurConstraint;
    m_nMode = source.m_nMode;
    m_nVarCount = source.m_nVarCount;
    m_nObjCount = source.m_nObjCount;
    m_nConCount = source.m_nConCount;
    // Both arrays are copied at full length, so entries beyond the current counts come across too.
    std::copy(std::begin(source.m_nSense), std::end(source.m_nSense), m_nSense);
    std::copy(std::begin(source.m_nRelation), std::end(source.m_nRelation), m_nRelation);
    m_nObjectives = source.m_nObjectives;
    m_nVariables = source.m_nVariables;
    m_nConstraints = source.m_nConstraints;
    m_matC = source.m_matC;
    m_matA = source.m_matA;
    m_matB = source.m_matB;
    m_matD = source.m_matD;
    m_matW = source.m_matW;
    m_matOD = source.m_matOD;
    return *this;
}

bool CProblemRecord::FitsInputDialog() const
{
    // Only upper limits are tested: 30 variables fit, 31 do not, and a record with counts of 0
    // passes.
    return m_nObjCount <= kMaxObjectives && m_nVarCount <= kDialogMaxVariables && m_nConCount <= kDialogMaxConstraints;
}

void CProblemRecord::SetNewProblem()
{
    std::fill(std::begin(m_nSense), std::end(m_nSense), 0);
    std::fill(std::begin(m_nRelation), std::end(m_nRelation), 0);
    m_nCurObjective = m_nCurConstraint = 0;
    // Mirrors and committed counts must agree before the matrices are sized from the mirrors: C
    // and A become 3 x 3, B and D 3 x 1.
    m_nObjectives = m_nObjCount = 3;
    m_nVariables = m_nVarCount = 3;
    m_nConstraints = m_nConCount = 3;
    m_dCost = m_dTech = m_dRhs = m_dStretch = m_dObjStretch = m_dWeight = 0.0;
    m_matC.SetSize(m_nObjectives, m_nVariables);
    m_matC.Zero();
    m_matA.SetSize(m_nConstraints, m_nVariables);
    m_matA.Zero();
    m_matB.SetSize(m_nConstraints, 1);
    m_matB.Zero();
    m_matD.SetSize(m_nConstraints, 1);
    m_matD.Zero();
    m_nMode = 3;
}
