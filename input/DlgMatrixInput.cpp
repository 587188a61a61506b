/*
 * Opens the problem entry dialog on a new or a held problem, ties its controls to members and puts
 * the old problem back on cancel. OnInitDialog saves a copy in m_opened, loads the counts and
 * first elements into the edit members, shows them with UpdateData(false), then fills the lists
 * and selects their first entries. From then on the message map sends list, radio button and edit
 * events to the handlers, while DoDataExchange moves values between edits and members. Typed
 * counts such as m_nObjectives are kept apart from the problem's own, such as m_nObjCount.
 */
#include "input/DlgMatrixInput.h"

#include "input/DlgMatrixInputTexts.h"
#include "platform/DataExchange.h"
#include "res/dialog130.h"

#include <QWidget>

using namespace vadro::platform;
using vadro::input::NonNegativityText;
using vadro::input::NumberedEntry;

namespace {

// Validation ranges of the value edits.
constexpr double kValueLimit = 9999999999.0;

} // namespace

CDlgMatrixInput::CDlgMatrixInput(QWidget* pParent) : CDialog(vadro::res::dialog130(), pParent)
{
}

CDlgMatrixInput::~CDlgMatrixInput()
{
    // The window's controls go before the members they are attached to.
    DestroyWindow();
}

std::span<const CDialog::MessageMapEntry> CDlgMatrixInput::GetMessageMap() const
{
    using D = CDlgMatrixInput;
    // Static, because the returned span points into the table and must outlive the call. Edits are
    // handled when they lose focus, so a value is taken once the user moves on, not at each key.
    static const MessageMapEntry map[] = {
        OnNotification(EN_KILLFOCUS, IDC_EDIT_OBJECTIVES, &D::OnKillfocusEditObjectives),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_VARIABLES, &D::OnKillfocusEditVariables),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_CONSTRAINTS, &D::OnKillfocusEditConstraints),
        OnNotification(LBN_SELCHANGE, IDC_LIST_OBJECTIVE, &D::OnSelchangeListObjective),
        OnNotification(LBN_SELCHANGE, IDC_LIST_COST, &D::OnSelchangeListCost),
        OnNotification(LBN_SELCHANGE, IDC_LIST_SENSE, &D::OnSelchangeListSense),
        OnNotification(LBN_SELCHANGE, IDC_LIST_CONSTRAINT, &D::OnSelchangeListConstraint),
        OnNotification(LBN_SELCHANGE, IDC_LIST_TECH, &D::OnSelchangeListTech),
        OnNotification(LBN_SELCHANGE, IDC_LIST_RELATION, &D::OnSelchangeListRelation),
        OnNotification(LBN_SELCHANGE, IDC_LIST_RHS, &D::OnSelchangeListRhs),
        OnNotification(LBN_SELCHANGE, IDC_LIST_STRETCH, &D::OnSelchangeListStretch),
        OnNotification(LBN_SELCHANGE, IDC_LIST_WEIGHT, &D::OnSelchangeListWeight),
        OnNotification(LBN_SELCHANGE, IDC_LIST_OBJ_STRETCH, &D::OnSelchangeListObjStretch),
        OnNotification(BN_CLICKED, IDC_RADIO_DEFAULT, &D::OnRadioDefault),
        OnNotification(BN_CLICKED, IDC_RADIO_WEIGHT, &D::OnRadioWeight),
        OnNotification(BN_CLICKED, IDC_RADIO_OBJ_STRETCH, &D::OnRadioObjStretch),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_COST, &D::OnKillfocusEditCost),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_TECH, &D::OnKillfocusEditTech),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_RHS, &D::OnKillfocusEditRhs),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_STRETCH, &D::OnKillfocusEditStretch),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_WEIGHT, &D::OnKillfocusEditWeight),
        OnNotification(EN_KILLFOCUS, IDC_EDIT_OBJ_STRETCH, &D::OnKillfocusEditObjStretch),
    };
    return map;
}

// Works both ways: with m_bSaveAndValidate set it reads the edits into the members and checks
// them, otherwise it writes the members to the edits.
void CDlgMatrixInput::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // These calls attach the members to the window's controls, so the lists can be filled only
    // after a first exchange.
    DDX_Control(pDX, IDC_LIST_PARAM, m_listParam);
    DDX_Control(pDX, IDC_RADIO_DEFAULT, m_btnDefault);
    DDX_Control(pDX, IDC_LIST_WEIGHT, m_listWeight);
    DDX_Control(pDX, IDC_LIST_CONSTRAINT_SET, m_listConstraintSet);
    DDX_Control(pDX, IDC_LIST_OBJ_STRETCH, m_listObjStretch);
    DDX_Control(pDX, IDC_LIST_STRETCH, m_listStretch);
    DDX_Control(pDX, IDC_LIST_RHS, m_listRhs);
    DDX_Control(pDX, IDC_LIST_OBJECTIVE_SET, m_listObjectiveSet);
    DDX_Control(pDX, IDC_LIST_RELATION, m_listRelation);
    DDX_Control(pDX, IDC_LIST_TECH, m_listTech);
    DDX_Control(pDX, IDC_LIST_CONSTRAINT, m_listConstraint);
    DDX_Control(pDX, IDC_LIST_SENSE, m_listSense);
    DDX_Control(pDX, IDC_LIST_OBJECTIVE, m_listObjective);
    DDX_Control(pDX, IDC_LIST_COST, m_listCost);
    // Reading stops at the first rejected edit; the handlers rely on this order.
    DDX_Text(pDX, IDC_EDIT_COST, m_dCost);
    DDX_Text(pDX, IDC_EDIT_OBJECTIVES, m_nObjectives);
    // Each range check directly follows the exchange of its own edit, as it applies to the edit
    // exchanged last. The member already holds the typed number by then, so a rejected count can
    // stay in it; Objectives(), Variables() and Constraints() allow for that.
    DDV_MinMaxInt(pDX, m_nObjectives, kMinObjectives, kMaxObjectives);
    DDX_Text(pDX, IDC_EDIT_VARIABLES, m_nVariables);
    DDV_MinMaxInt(pDX, m_nVariables, kMinVariables, kDialogMaxVariables);
    DDX_Text(pDX, IDC_EDIT_CONSTRAINTS, m_nConstraints);
    DDV_MinMaxInt(pDX, m_nConstraints, kMinConstraints, kDialogMaxConstraints);
    DDX_Text(pDX, IDC_EDIT_TECH, m_dTech);
    DDV_MinMaxDouble(pDX, m_dTech, -kValueLimit, kValueLimit);
    DDX_Text(pDX, IDC_EDIT_RHS, m_dRhs);
    DDV_MinMaxDouble(pDX, m_dRhs, -kValueLimit, kValueLimit);
    DDX_Text(pDX, IDC_EDIT_STRETCH, m_dStretch);
    DDV_MinMaxDouble(pDX, m_dStretch, -kValueLimit, kValueLimit);
    // The weight and stretch-coefficient edits are greyed outside their mode
    // and stand for nothing there: shown, but not read.
    if (!pDX->m_bSaveAndValidate || m_nMode == 2) {
        // When reading in another mode, m_dObjStretch keeps its earlier value and a bad text in
        // the greyed edit cannot block the exchange.
        DDX_Text(pDX, IDC_EDIT_OBJ_STRETCH, m_dObjStretch);
        DDV_MinMaxDouble(pDX, m_dObjStretch, -kValueLimit, kValueLimit);
    }
    if (!pDX->m_bSaveAndValidate || m_nMode == 1) {
        DDX_Text(pDX, IDC_EDIT_WEIGHT, m_dWeight);
        // Unlike the other checked values, a weight may be neither negative nor above 1.
        DDV_MinMaxDouble(pDX, m_dWeight, 0.0, 1.0);
    }
}

bool CDlgMatrixInput::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before the problem is loaded or replaced below, since OnCancel restores this copy.
    m_opened.CopyProblem(*this);
    const bool held = m_bHasData != 0;
    // Modes 1 and 2 are kept only for a held problem. A new problem, or a held one whose m_nMode
    // is 0, opens in mode 3.
    const int mode = held && (m_nMode == 1 || m_nMode == 2) ? m_nMode : 3;
    if (held)
        OpenHeldProblem();
    else
        OpenNewProblem();
    FillChoosers();
    SetDlgItemText(IDC_STATIC_NONNEGATIVE, NonNegativityText(m_nVariables));
    // Enter after typing a count commits it and moves on, instead of
    // solving a half-entered problem.
    for (int id : {IDC_EDIT_OBJECTIVES, IDC_EDIT_VARIABLES, IDC_EDIT_CONSTRAINTS})
        if (auto* countEdit = qobject_cast<EditWidget*>(GetDlgItem(id)))
            countEdit->setEnterMovesFocus(true);
    // Needs the entries that FillChoosers added, so it cannot move above that call.
    SelectFirstEntries();
    ShowObjectives();
    ShowConstraints();
    EnterMode(mode);
    // A constraint is entered as A, B, D: Tab from its coefficient goes to
    // its right-hand side, then its stretch value, then on to the lists.
    QWidget::setTabOrder(GetDlgItem(IDC_EDIT_TECH), GetDlgItem(IDC_EDIT_RHS));
    // Qt places the second widget right behind the first, so the calls have to run in the order of
    // the chain.
    QWidget::setTabOrder(GetDlgItem(IDC_EDIT_RHS), GetDlgItem(IDC_EDIT_STRETCH));
    QWidget::setTabOrder(GetDlgItem(IDC_EDIT_STRETCH), GetDlgItem(IDC_LIST_CONSTRAINT));
    // The prompt labels keep the template's texts, which name the first elements.
    return true;
}

void CDlgMatrixInput::OnOK()
{
    CDialog::OnOK();
}

void CDlgMatrixInput::OnCancel()
{
    // Copies in the opposite direction to OnInitDialog: the saved problem overwrites whatever was
    // entered since the dialog opened.
    CopyProblem(m_opened);
    CDialog::OnCancel();
}

void CDlgMatrixInput::OpenNewProblem()
{
    // The members are set first and shown second; the other way round the edits would keep the old
    // values.
    SetNewProblem();
    UpdateData(false);
}

void CDlgMatrixInput::OpenHeldProblem()
{
    // The typed counts start equal to the held ones. FillChoosers takes the list lengths from
    // them, so this has to run first.
    m_nObjectives = m_nObjCount;
    m_nVariables = m_nVarCount;
    m_nConstraints = m_nConCount;
    // The lists open on the first objective and constraint, and the sense and
    // relation chosen next belong to the ones the lists show.
    m_nCurObjective = 0;
    m_nCurConstraint = 0;
    // The edits show element (0, 0) of each matrix, matching the first entries that
    // SelectFirstEntries selects.
    m_dCost = m_matC(0, 0);
    m_dTech = m_matA(0, 0);
    m_dRhs = m_matB(0, 0);
    m_dStretch = m_matD(0, 0);
    // m_nMode is still the held problem's mode here, as EnterMode runs later. Only the matrix
    // belonging to that mode is read; the other edit shows 0.
    m_dObjStretch = m_nMode == 2 ? m_matOD(0, 0) : 0.0;
    m_dWeight = m_nMode == 1 ? m_matW(0, 0) : 0.0;
    UpdateData(false);
}

void CDlgMatrixInput::FillChoosers()
{
    // The order is fixed by the stored codes: SelectFirstEntries uses m_nSense[0] as a list index,
    // so 0 is min and 1 is max. This list and the relation list are not emptied first, so a second
    // call would double their entries.
    m_listSense.AddString(QStringLiteral("min"));
    m_listSense.AddString(QStringLiteral("max"));
    FillList(m_listObjective, "目标Z", m_nObjectives);
    FillList(m_listCost, "C", m_nVariables);
    FillList(m_listTech, "A", m_nVariables);
    FillList(m_listConstraint, "方程", m_nConstraints);
    FillList(m_listRhs, "B", m_nConstraints);
    FillList(m_listStretch, "D", m_nConstraints);
    // Likewise the relation codes are the positions: 0 for ≤, 1 for ≈ and 2 for ≥.
    m_listRelation.AddString(QStringLiteral("≤"));
    m_listRelation.AddString(QStringLiteral("≈"));
    m_listRelation.AddString(QStringLiteral("≥"));
}

void CDlgMatrixInput::SelectFirstEntries()
{
    // The choosers show the sense and the relation of the first objective
    // and constraint, which the lists select.
    m_listSense.SetCurSel(m_nSense[0]);
    for (CListBox* list : {&m_listObjective, &m_listCost, &m_listTech, &m_listConstraint, &m_listRhs,
                           &m_listStretch})
        list->SetCurSel(0);
    m_listRelation.SetCurSel(m_nRelation[0]);
}

// Deletes the first entry until none is left, since the later ones move up each time.
void CDlgMatrixInput::EmptyList(CListBox& list)
{
    while (list.GetCount() != 0)
        list.DeleteString(0);
}

// Replaces the old entries, so it can be called again when a count changes. Entries are numbered
// from 1 but list positions start at 0: with count 3, number 3 is at position 2. A count of 0
// leaves the list empty.
void CDlgMatrixInput::FillList(CListBox& list, const char* prefix, int count)
{
    EmptyList(list);
    for (int number = 1; number <= count; ++number)
        list.AddString(NumberedEntry(prefix, number));
}

void CDlgMatrixInput::SetFocusTo(int id)
{
    // An id without a control is ignored.
    if (QWidget* item = GetDlgItem(id))
        item->setFocus(Qt::OtherFocusReason);
}

// The typed count if it lies in the allowed range, otherwise the problem's own count, so a
// half-typed or rejected number is not used as a size.
int CDlgMatrixInput::Objectives() const
{
    const bool typedInRange = m_nObjectives >= kMinObjectives && m_nObjectives <= kMaxObjectives;
    return typedInRange ? m_nObjectives : m_nObjCount;
}

int CDlgMatrixInput::Variables() const
{
    // These limits match the check in DoDataExchange and must change together with it; otherwise a
    // count accepted there could be passed over here.
    const bool typedInRange = m_nVariables >= kMinVariables && m_nVariables <= kDialogMaxVariables;
    return typedInRange ? m_nVariables : m_nVarCount;
}

int CDlgMatrixInput::Constraints() const
{
    // Both ends of the range are allowed: exactly kDialogMaxConstraints is used as typed, one more
    // falls back to m_nConCount.
    const bool typedInRange = m_nConstraints >= kMinConstraints && m_nConstraints <= kDialogMaxConstraints;
    return typedInRange ? m_nConstraints : m_nConCount;
}
