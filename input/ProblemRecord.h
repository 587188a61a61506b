#pragma once
// The problem record: one multi-objective fuzzy LP as the input dialog holds
// it. CDlgMatrixInput derives from this class; the solver and the report take
// it directly, so they never need a window.
//
// Encodings: sense 0 "min", 1 "max"; relation 0 "≤", 1 "≈", 2 "≥";
// mode 1 weights, 2 objective stretch coefficients, 3 default.
#include "solver/Matrix.h"

// What a record holds, and so what a problem file, the solver and the
// report accept.
constexpr int kMaxObjectives = 5;
constexpr int kMinObjectives = 1;
constexpr int kMaxVariables = 500;
constexpr int kMinVariables = 2;
constexpr int kMaxConstraints = 500;
constexpr int kMinConstraints = 1;
// The input dialog's own limits: its chooser lists and summaries are built
// for a problem of this size. A larger one comes only from a problem file.
constexpr int kDialogMaxVariables = 30;
constexpr int kDialogMaxConstraints = 30;

class CProblemRecord {
public:
    CProblemRecord();  // every scalar 0, the six matrices 1 x 1 holding 0.0
    virtual ~CProblemRecord();
    CProblemRecord(const CProblemRecord&) = delete;
    CProblemRecord& operator=(const CProblemRecord&) = delete;

    // Copies the problem (not m_bHasData, not the six double edit mirrors).
    CProblemRecord& CopyProblem(const CProblemRecord& source);

    // Gives the record the values of a new problem: 3 objectives, 3 variables,
    // 3 constraints, all zero, every sense "min", every relation "≤", mode 3.
    // m_matW and m_matOD are left alone.
    void SetNewProblem();

    // Whether the committed counts lie within the input dialog's limits.
    bool FitsInputDialog() const;

    // Entry state
    int m_nCurObjective;
    int m_nSense[kMaxObjectives];
    int m_nCurConstraint;
    int m_nRelation[kMaxConstraints];
    // Committed problem
    int m_nMode;
    int m_nVarCount;
    int m_nObjCount;
    int m_nConCount;
    // Opening flag: set by the caller, read by the dialog
    int m_bHasData;
    // Edit mirrors
    double m_dCost;
    int m_nObjectives;
    int m_nVariables;
    int m_nConstraints;
    double m_dTech;
    double m_dRhs;
    double m_dStretch;
    double m_dObjStretch;
    double m_dWeight;
    // Committed problem: C (k x n), A (m x n), B, D (m x 1), W, OD (k x 1)
    CMatrix m_matC;
    CMatrix m_matA;
    CMatrix m_matB;
    CMatrix m_matD;
    CMatrix m_matW;
    CMatrix m_matOD;
};
