// The problem record: new-problem values and CopyProblem.
#include <gtest/gtest.h>

#include "input/ProblemRecord.h"

namespace {

void ExpectShape(const CMatrix& m, unsigned rows, unsigned cols)
{
    EXPECT_EQ(m.GetRows(), rows);
    EXPECT_EQ(m.GetCols(), cols);
}

void ExpectAll(const CMatrix& m, double value)
{
    for (unsigned i = 0; i < m.GetRows(); ++i)
        for (unsigned j = 0; j < m.GetCols(); ++j)
            EXPECT_EQ(m(i, j), value) << "(" << i << ", " << j << ")";
}

// Gives each cell its own value for up to 100 columns, so a swapped row or column shows up. With
// first = 2, cell (3, 4) holds 2 + 300 + 4 = 306. The size is set first because the cells must
// exist before they are written.
void FillWith(CMatrix& m, unsigned rows, unsigned cols, double first)
{
    m.SetSize(rows, cols);
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j)
            m(i, j) = first + 100.0 * i + j;
}

// A record of 2 objectives, 5 variables and 4 constraints in mode 1, with
// codes beyond the counts and every edit mirror set.
void MakeSource(CProblemRecord& r)
{
    // Each count and its edit mirror get the same value here; the tests still check both, since
    // they are separate members.
    r.m_nObjCount = r.m_nObjectives = 2;
    r.m_nVarCount = r.m_nVariables = 5;
    r.m_nConCount = r.m_nConstraints = 4;
    r.m_nMode = 1;
    r.m_nCurObjective = 1;
    r.m_nCurConstraint = 3;
    // Both arrays are filled to their full length, past the 2 objectives and 4 constraints, so
    // that a copy limited to the counts would be noticed.
    for (int k = 0; k < kMaxObjectives; ++k)
        r.m_nSense[k] = k % 2;
    for (int i = 0; i < kMaxConstraints; ++i)
        r.m_nRelation[i] = i % 3;
    // Each matrix starts from a different number, so copying one matrix into another's place
    // cannot pass.
    FillWith(r.m_matC, 2, 5, 1.0);
    FillWith(r.m_matA, 4, 5, 2.0);
    FillWith(r.m_matB, 4, 1, 3.0);
    FillWith(r.m_matD, 4, 1, 4.0);
    FillWith(r.m_matW, 1, 1, 0.25);
    FillWith(r.m_matOD, 2, 1, 6.0);
    r.m_bHasData = 1;
    r.m_dCost = r.m_dTech = r.m_dRhs = r.m_dStretch = r.m_dObjStretch = r.m_dWeight = 7.5;
}

// A fresh record has no empty matrices: each starts as a single zero cell, and the counts are 0
// rather than the 3 of a new problem.
TEST(ProblemRecord, ConstructionSetsEveryMemberToZero)
{
    const CProblemRecord r;
    EXPECT_EQ(r.m_nObjCount, 0);
    EXPECT_EQ(r.m_nMode, 0);
    EXPECT_EQ(r.m_bHasData, 0);
    for (const CMatrix* m : {&r.m_matC, &r.m_matA, &r.m_matB, &r.m_matD, &r.m_matW, &r.m_matOD}) {
        ExpectShape(*m, 1, 1);
        ExpectAll(*m, 0.0);
    }
}

TEST(ProblemRecord, NewProblemIsThreeByThreeByThreeAllZero)
{
    CProblemRecord r;
    // The record is dirtied first, in shape, in values and in a relation far beyond the three
    // constraints, so the zeros below can only come from SetNewProblem.
    FillWith(r.m_matC, 4, 6, 1.0);
    FillWith(r.m_matW, 4, 1, 0.5);
    r.m_nRelation[29] = 2;
    r.SetNewProblem();
    EXPECT_EQ(r.m_nObjCount, 3);
    EXPECT_EQ(r.m_nVarCount, 3);
    EXPECT_EQ(r.m_nConCount, 3);
    EXPECT_EQ(r.m_nObjectives, 3);
    EXPECT_EQ(r.m_nVariables, 3);
    EXPECT_EQ(r.m_nConstraints, 3);
    EXPECT_EQ(r.m_nMode, 3);
    EXPECT_EQ(r.m_nCurObjective, 0);
    EXPECT_EQ(r.m_nCurConstraint, 0);
    for (int sense : r.m_nSense)
        EXPECT_EQ(sense, 0);
    for (int relation : r.m_nRelation)
        EXPECT_EQ(relation, 0);
    for (double mirror : {r.m_dCost, r.m_dTech, r.m_dRhs, r.m_dStretch, r.m_dObjStretch, r.m_dWeight})
        EXPECT_EQ(mirror, 0.0);
    ExpectShape(r.m_matC, 3, 3);
    ExpectShape(r.m_matA, 3, 3);
    ExpectShape(r.m_matB, 3, 1);
    ExpectShape(r.m_matD, 3, 1);
    for (const CMatrix* m : {&r.m_matC, &r.m_matA, &r.m_matB, &r.m_matD})
        ExpectAll(*m, 0.0);
    ExpectShape(r.m_matW, 4, 1); // W and OD keep what they held
    // Row 3, column 0 of the fill above: 0.5 + 100 * 3 + 0.
    EXPECT_EQ(r.m_matW(3, 0), 300.5);
}

TEST(ProblemRecord, CopyProblemCopiesTheWholeProblem)
{
    CProblemRecord source;
    MakeSource(source);
    CProblemRecord target;
    // The target starts with other counts, mode and shapes than the source, so members that
    // CopyProblem skipped would keep values that fail the checks.
    target.SetNewProblem();
    FillWith(target.m_matW, 4, 1, 9.0); // a 1 x 1 W goes over a 4 x 1 one
    CProblemRecord& returned = target.CopyProblem(source);
    // CopyProblem returns the target itself by reference, not a copy of it.
    EXPECT_EQ(&returned, &target);
    EXPECT_EQ(target.m_nObjCount, 2);
    EXPECT_EQ(target.m_nVarCount, 5);
    EXPECT_EQ(target.m_nConCount, 4);
    EXPECT_EQ(target.m_nObjectives, 2);
    EXPECT_EQ(target.m_nVariables, 5);
    EXPECT_EQ(target.m_nConstraints, 4);
    EXPECT_EQ(target.m_nMode, 1);
    EXPECT_EQ(target.m_nCurObjective, 1);
    EXPECT_EQ(target.m_nCurConstraint, 3);
    for (int k = 0; k < kMaxObjectives; ++k) // entries beyond the counts too
        EXPECT_EQ(target.m_nSense[k], k % 2);
    for (int i = 0; i < kMaxConstraints; ++i)
        EXPECT_EQ(target.m_nRelation[i], i % 3);
    // The two arrays list the matrices in the same order, so one index picks matching members of
    // the target and the source.
    const CMatrix* copied[] = {&target.m_matC, &target.m_matA, &target.m_matB,
                               &target.m_matD, &target.m_matW, &target.m_matOD};
    const CMatrix* original[] = {&source.m_matC, &source.m_matA, &source.m_matB,
                                 &source.m_matD, &source.m_matW, &source.m_matOD};
    for (int m = 0; m < 6; ++m) {
        // The shape is compared before the cells because the loops below run over the source's
        // rows and columns.
        ExpectShape(*copied[m], original[m]->GetRows(), original[m]->GetCols());
        for (unsigned i = 0; i < original[m]->GetRows(); ++i)
            for (unsigned j = 0; j < original[m]->GetCols(); ++j)
                EXPECT_EQ((*copied[m])(i, j), (*original[m])(i, j));
    }
}

// The target's C goes from 3 x 3 to 5 x 30. The last cell, (4, 29), is checked because it lies
// outside the old shape in both directions: 1 + 400 + 29 = 430.
TEST(ProblemRecord, CopyProblemGrowsMatricesToTheSourceShape)
{
    CProblemRecord source;
    source.SetNewProblem();
    FillWith(source.m_matC, 5, 30, 1.0);
    CProblemRecord target;
    target.SetNewProblem();
    target.CopyProblem(source);
    ExpectShape(target.m_matC, 5, 30);
    EXPECT_EQ(target.m_matC(4, 29), 1.0 + 400.0 + 29.0);
}

// The target's mirrors all differ from each other and from the source's 7.5, so both an overwrite
// and a mix-up between them would show. The integer mirrors are different: CopyProblem does copy
// those.
TEST(ProblemRecord, CopyProblemLeavesHasDataAndDoubleMirrorsAlone)
{
    CProblemRecord source;
    MakeSource(source);
    CProblemRecord target;
    target.SetNewProblem();
    target.m_bHasData = 0;
    target.m_dCost = 1.0;
    target.m_dTech = 2.0;
    target.m_dRhs = 3.0;
    target.m_dStretch = 4.0;
    target.m_dObjStretch = 5.0;
    target.m_dWeight = 0.5;
    target.CopyProblem(source);
    EXPECT_EQ(target.m_bHasData, 0);
    EXPECT_EQ(target.m_dCost, 1.0);
    EXPECT_EQ(target.m_dTech, 2.0);
    EXPECT_EQ(target.m_dRhs, 3.0);
    EXPECT_EQ(target.m_dStretch, 4.0);
    EXPECT_EQ(target.m_dObjStretch, 5.0);
    EXPECT_EQ(target.m_dWeight, 0.5);
}

// Source and target are the same matrices here, so resizing or clearing the target before reading
// the source would lose the data. Cell (3, 4) of A must still be 306, and relation 29 must still
// be 2.
TEST(ProblemRecord, CopyOntoItselfLeavesItUnchanged)
{
    CProblemRecord r;
    MakeSource(r);
    r.CopyProblem(r);
    EXPECT_EQ(r.m_nVarCount, 5);
    EXPECT_EQ(r.m_nRelation[29], 29 % 3);
    ExpectShape(r.m_matA, 4, 5);
    EXPECT_EQ(r.m_matA(3, 4), 2.0 + 300.0 + 4.0);
    EXPECT_EQ(r.m_dWeight, 7.5);
}

} // namespace
