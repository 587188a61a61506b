// The entry handlers of the input dialog: choosing an element, storing a
// value when its edit loses the focus, the sense and relation choosers, the
// three counts and the combination mode.
#include "input/DlgMatrixInput.h"

#include "input/DlgMatrixInputTexts.h"

#include <QAbstractButton>

using namespace vadro::platform;
using namespace vadro::input;

namespace {

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Stores member into element when they differ; true when it stored.
bool storeIfChanged(double& element, double member)
{
    if (element == member)
        return false;
    element = member;
    return true;
}

} // namespace

// ---------------------------------------------------------------- choosing an element

// Choosing in a one-index list (B, D, W, OD): element i's value into its
// edit, its name into the prompt label, the focus into the edit.
void CDlgMatrixInput::ChooseColumnElement(CListBox& list, CMatrix& values, double& member,
                                          QString (*prompt)(int), int labelId, int editId)
{
    const int i = list.GetCurSel();
    if (i < 0)
        return;
    const QString text = prompt(i);
    member = values(i, 0);
    UpdateData(false);
    SetDlgItemText(labelId, text);
    SetFocusTo(editId);
}

// Choosing in a two-index pair of lists (objective and C, constraint and A):
// both selections read, the current row index set, element (i, j) loaded
// and shown. Returns the prompt for the label, empty when a list has no
// selection (nothing was done then).
QString CDlgMatrixInput::LoadPairChoice(CListBox& rowList, CListBox& colList, int& currentRow, CMatrix& values,
                                        double& member, QString (*prompt)(int, int))
{
    const int i = rowList.GetCurSel();
    const int j = colList.GetCurSel();
    if (i < 0 || j < 0)
        return QString();
    currentRow = i;
    const QString text = prompt(i, j);
    member = values(i, j);
    UpdateData(false);
    return text;
}

void CDlgMatrixInput::OnSelchangeListObjective()
{
    const QString prompt = LoadPairChoice(m_listObjective, m_listCost, m_nCurObjective, m_matC, m_dCost, CostPrompt);
    if (prompt.isEmpty())
        return;
    ShowObjectives();
    m_listSense.SetCurSel(m_nSense[m_nCurObjective]);
    SetDlgItemText(IDC_STATIC_COST, prompt);
    SetFocusTo(IDC_EDIT_COST);
}

void CDlgMatrixInput::OnSelchangeListCost()
{
    const QString prompt = LoadPairChoice(m_listObjective, m_listCost, m_nCurObjective, m_matC, m_dCost, CostPrompt);
    if (prompt.isEmpty())
        return;
    SetDlgItemText(IDC_STATIC_COST, prompt);
    SetFocusTo(IDC_EDIT_COST);
}

void CDlgMatrixInput::OnSelchangeListConstraint()
{
    const QString prompt = LoadPairChoice(m_listConstraint, m_listTech, m_nCurConstraint, m_matA, m_dTech, TechPrompt);
    if (prompt.isEmpty())
        return;
    const int i = m_nCurConstraint;
    ShowConstraints();
    m_listRelation.SetCurSel(m_nRelation[i]);
    SetDlgItemText(IDC_STATIC_TECH, prompt);
    // The right-hand side and the stretch value follow the chosen constraint;
    // the focus passes through their edits, which store what they show.
    m_listRhs.SetCurSel(i);
    m_listStretch.SetCurSel(i);
    OnSelchangeListRhs();
    OnSelchangeListStretch();
    SetFocusTo(IDC_EDIT_TECH);
}

void CDlgMatrixInput::OnSelchangeListTech()
{
    const QString prompt = LoadPairChoice(m_listConstraint, m_listTech, m_nCurConstraint, m_matA, m_dTech, TechPrompt);
    if (prompt.isEmpty())
        return;
    SetDlgItemText(IDC_STATIC_TECH, prompt);
    SetFocusTo(IDC_EDIT_TECH);
}

void CDlgMatrixInput::OnSelchangeListRhs()
{
    ChooseColumnElement(m_listRhs, m_matB, m_dRhs, RhsPrompt, IDC_STATIC_RHS, IDC_EDIT_RHS);
}

void CDlgMatrixInput::OnSelchangeListStretch()
{
    ChooseColumnElement(m_listStretch, m_matD, m_dStretch, StretchPrompt, IDC_STATIC_STRETCH, IDC_EDIT_STRETCH);
}

void CDlgMatrixInput::OnSelchangeListWeight()
{
    ChooseColumnElement(m_listWeight, m_matW, m_dWeight, WeightPrompt, IDC_STATIC_WEIGHT, IDC_EDIT_WEIGHT);
}

void CDlgMatrixInput::OnSelchangeListObjStretch()
{
    ChooseColumnElement(m_listObjStretch, m_matOD, m_dObjStretch, ObjStretchPrompt, IDC_STATIC_OBJ_STRETCH, IDC_EDIT_OBJ_STRETCH);
}

// ---------------------------------------------------------------- storing a value

void CDlgMatrixInput::OnKillfocusEditCost()
{
    UpdateData(true);
    const int i = m_listObjective.GetCurSel();
    const int j = m_listCost.GetCurSel();
    if (i >= 0 && j >= 0 && storeIfChanged(m_matC(i, j), m_dCost))
        ShowObjectives();
}

void CDlgMatrixInput::OnKillfocusEditTech()
{
    UpdateData(true);
    const int i = m_listConstraint.GetCurSel();
    const int j = m_listTech.GetCurSel();
    if (i >= 0 && j >= 0 && storeIfChanged(m_matA(i, j), m_dTech))
        ShowConstraints();
}

void CDlgMatrixInput::OnKillfocusEditRhs()
{
    UpdateData(true);
    const int i = m_listRhs.GetCurSel();
    if (i >= 0 && storeIfChanged(m_matB(i, 0), m_dRhs))
        ShowConstraints();
}

void CDlgMatrixInput::OnKillfocusEditStretch()
{
    UpdateData(true);
    const int i = m_listStretch.GetCurSel();
    if (i >= 0 && storeIfChanged(m_matD(i, 0), m_dStretch))
        ShowConstraints();
}

void CDlgMatrixInput::OnKillfocusEditWeight()
{
    // Outside the weights mode the edit is not read, so nothing typed there is kept.
    if (m_nMode == 1) {
        UpdateData(true);
        const int i = m_listWeight.GetCurSel();
        if (i >= 0)
            storeIfChanged(m_matW(i, 0), m_dWeight);
    }
    ShowParameters();
}

void CDlgMatrixInput::OnKillfocusEditObjStretch()
{
    if (m_nMode == 2) {
        UpdateData(true);
        const int i = m_listObjStretch.GetCurSel();
        if (i >= 0)
            storeIfChanged(m_matOD(i, 0), m_dObjStretch);
    }
    ShowParameters();
}

// ---------------------------------------------------------------- sense and relation

void CDlgMatrixInput::OnSelchangeListSense()
{
    const int sense = m_listSense.GetCurSel();
    if (sense < 0 || !inRange(m_nCurObjective, 0, kMaxObjectives - 1))
        return;
    m_nSense[m_nCurObjective] = sense;
    ShowObjectives();
    SetFocusTo(IDC_EDIT_COST);
}

void CDlgMatrixInput::OnSelchangeListRelation()
{
    const int relation = m_listRelation.GetCurSel();
    if (relation < 0 || !inRange(m_nCurConstraint, 0, kDialogMaxConstraints - 1))
        return;
    m_nRelation[m_nCurConstraint] = relation;
    SetFocusTo(IDC_EDIT_TECH);
    ShowConstraints();
}

// ---------------------------------------------------------------- counts
// A changed count reshapes the matrices built on it: every value that still
// has its place is kept, only new places are 0 (and a new objective or
// constraint starts as "min" or "≤"). A count that the exchange rejected
// leaves the committed count, the matrices and the lists as they were.

void CDlgMatrixInput::OnKillfocusEditObjectives()
{
    UpdateData(true);
    if (!inRange(m_nObjectives, kMinObjectives, kMaxObjectives) || m_nObjCount == m_nObjectives)
        return;
    for (int i = m_nObjCount; i < m_nObjectives; ++i)
        m_nSense[i] = 0;
    m_nObjCount = m_nObjectives;
    const int k = m_nObjCount;
    m_matC.SetSize(k, Variables());
    FillList(m_listObjective, "目标Z", k);
    if (m_nMode == 1 || m_nMode == 2) {
        CMatrix& values = m_nMode == 1 ? m_matW : m_matOD;
        CListBox& list = m_nMode == 1 ? m_listWeight : m_listObjStretch;
        values.SetSize(k, 1);
        FillList(list, m_nMode == 1 ? "W" : "OD", k);
        list.SetCurSel(0);
        ShowParameters();
    }
    m_listSense.SetCurSel(0);
    m_listObjective.SetCurSel(0);
    ShowObjectives();
    FollowListSelections();
}

void CDlgMatrixInput::OnKillfocusEditVariables()
{
    UpdateData(true);
    if (!inRange(m_nVariables, kMinVariables, kDialogMaxVariables) || m_nVarCount == m_nVariables)
        return;
    m_nVarCount = m_nVariables;
    const int n = m_nVarCount;
    m_matC.SetSize(Objectives(), n);
    m_matA.SetSize(Constraints(), n);
    FillList(m_listCost, "C", n);
    FillList(m_listTech, "A", n);
    SetDlgItemText(IDC_STATIC_NONNEGATIVE, NonNegativityText(n));
    for (CListBox* list : {&m_listSense, &m_listCost, &m_listTech, &m_listConstraint, &m_listRhs})
        list->SetCurSel(0);
    ShowObjectives();
    ShowConstraints();
    FollowListSelections();
}

void CDlgMatrixInput::OnKillfocusEditConstraints()
{
    UpdateData(true);
    if (!inRange(m_nConstraints, kMinConstraints, kDialogMaxConstraints) || m_nConCount == m_nConstraints)
        return;
    for (int i = m_nConCount; i < m_nConstraints; ++i)
        m_nRelation[i] = 0;
    m_nConCount = m_nConstraints;
    const int m = m_nConCount;
    m_matA.SetSize(m, Variables());
    m_matB.SetSize(m, 1);
    m_matD.SetSize(m, 1);
    FillList(m_listConstraint, "方程", m);
    FillList(m_listRhs, "B", m);
    FillList(m_listStretch, "D", m);
    for (CListBox* list : {&m_listTech, &m_listRelation, &m_listConstraint, &m_listRhs, &m_listStretch})
        list->SetCurSel(0);
    ShowConstraints();
    FollowListSelections();
}

void CDlgMatrixInput::FollowListSelections()
{
    const int objective = m_listObjective.GetCurSel();
    const int cost = m_listCost.GetCurSel();
    if (objective >= 0 && cost >= 0) {
        m_nCurObjective = objective;
        m_dCost = m_matC(objective, cost);
        m_listSense.SetCurSel(m_nSense[objective]);
        SetDlgItemText(IDC_STATIC_COST, CostPrompt(objective, cost));
    }
    const int constraint = m_listConstraint.GetCurSel();
    const int tech = m_listTech.GetCurSel();
    if (constraint >= 0 && tech >= 0) {
        m_nCurConstraint = constraint;
        m_dTech = m_matA(constraint, tech);
        m_listRelation.SetCurSel(m_nRelation[constraint]);
        SetDlgItemText(IDC_STATIC_TECH, TechPrompt(constraint, tech));
    }
    if (const int i = m_listRhs.GetCurSel(); i >= 0) {
        m_dRhs = m_matB(i, 0);
        SetDlgItemText(IDC_STATIC_RHS, RhsPrompt(i));
    }
    if (const int i = m_listStretch.GetCurSel(); i >= 0) {
        m_dStretch = m_matD(i, 0);
        SetDlgItemText(IDC_STATIC_STRETCH, StretchPrompt(i));
    }
    if (const int i = m_listWeight.GetCurSel(); m_nMode == 1 && i >= 0) {
        m_dWeight = m_matW(i, 0);
        SetDlgItemText(IDC_STATIC_WEIGHT, WeightPrompt(i));
    }
    if (const int i = m_listObjStretch.GetCurSel(); m_nMode == 2 && i >= 0) {
        m_dObjStretch = m_matOD(i, 0);
        SetDlgItemText(IDC_STATIC_OBJ_STRETCH, ObjStretchPrompt(i));
    }
    UpdateData(false);
}

// ---------------------------------------------------------------- combination mode
// Each mode keeps its own values: W and OD are never cleared by a switch.

void CDlgMatrixInput::OnRadioDefault()
{
    EnterMode(3);
}

void CDlgMatrixInput::OnRadioWeight()
{
    ChooseMode(1);
}

void CDlgMatrixInput::OnRadioObjStretch()
{
    ChooseMode(2);
}

void CDlgMatrixInput::ChooseMode(int mode)
{
    if (mode == m_nMode)
        return; // the mode in force: nothing to change
    UpdateData(true);
    EnterMode(mode);
    // The edit shows the value the list selects, so that leaving it unchanged stores nothing.
    if (mode == 1) {
        m_dWeight = m_matW(0, 0);
        SetDlgItemText(IDC_STATIC_WEIGHT, WeightPrompt(0));
    } else {
        m_dObjStretch = m_matOD(0, 0);
        SetDlgItemText(IDC_STATIC_OBJ_STRETCH, ObjStretchPrompt(0));
    }
    UpdateData(false);
}

void CDlgMatrixInput::EnterMode(int mode)
{
    m_nMode = mode;
    EmptyList(m_listObjStretch);
    EmptyList(m_listWeight);
    if (mode == 1 || mode == 2) {
        const int k = Objectives();
        (mode == 1 ? m_matW : m_matOD).SetSize(k, 1);
        CListBox& list = mode == 1 ? m_listWeight : m_listObjStretch;
        FillList(list, mode == 1 ? "W" : "OD", k);
        list.SetCurSel(0);
    }
    const int button = mode == 1 ? IDC_RADIO_WEIGHT : mode == 2 ? IDC_RADIO_OBJ_STRETCH : IDC_RADIO_DEFAULT;
    CButton radio;
    radio.Attach(qobject_cast<QAbstractButton*>(GetDlgItem(button)));
    if (radio.widget())
        radio.SetCheck(BST_CHECKED);
    EnableModeControls();
    ShowParameters();
}

void CDlgMatrixInput::EnableModeControls()
{
    for (int id : {IDC_LIST_WEIGHT, IDC_EDIT_WEIGHT, IDC_STATIC_WEIGHT})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(m_nMode == 1);
    for (int id : {IDC_LIST_OBJ_STRETCH, IDC_EDIT_OBJ_STRETCH, IDC_STATIC_OBJ_STRETCH})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(m_nMode == 2);
}
