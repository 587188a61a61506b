#pragma once
// CDlgMatrixInput: dialog 130, in which a problem is entered and revised. The
// object is the problem record (CProblemRecord); the window exists only while
// DoModal runs. m_bHasData, set by the caller, opens it on a new problem (0)
// or on the problem the record holds (1).
//
// Entry works by pointing: a chooser list names the element that a value edit
// stands for; the value is stored into the record when the edit loses the
// focus, and the summary lists (objectives, constraints, parameters) are
// rebuilt from the record.
//
// Nothing the user entered is thrown away behind their back: Cancel (the
// button, Escape or closing the window) gives the record back as it was when
// the dialog opened; a changed count keeps every value that still has its
// place; each combination mode keeps its own values across switches, and the
// edits and lists of a mode not chosen are greyed. A held problem opens in its
// own mode.
#include "input/ProblemRecord.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/ListBox.h"
#include "res/resource.h"

class CDlgMatrixInput : public vadro::platform::CDialog, public CProblemRecord {
public:
    enum { IDD = IDD_DIALOG_MATRIX_INPUT };

    explicit CDlgMatrixInput(QWidget* pParent = nullptr);
    ~CDlgMatrixInput() override;

    // Rebuild the three summary lists from the record (the window must exist).
    void ShowObjectives();
    void ShowConstraints();
    void ShowParameters();

    // Control members, attached to their controls by the data exchange.
    vadro::platform::CListBox m_listParam;
    vadro::platform::CButton m_btnDefault;
    vadro::platform::CListBox m_listWeight;
    vadro::platform::CListBox m_listConstraintSet;
    vadro::platform::CListBox m_listObjStretch;
    vadro::platform::CListBox m_listStretch;
    vadro::platform::CListBox m_listRhs;
    vadro::platform::CListBox m_listObjectiveSet;
    vadro::platform::CListBox m_listRelation;
    vadro::platform::CListBox m_listTech;
    vadro::platform::CListBox m_listConstraint;
    vadro::platform::CListBox m_listSense;
    vadro::platform::CListBox m_listObjective;
    vadro::platform::CListBox m_listCost;

protected:
    void DoDataExchange(vadro::platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    std::span<const MessageMapEntry> GetMessageMap() const override;

    // Counts (commit a changed count; rebuild what depends on it)
    void OnKillfocusEditObjectives();
    void OnKillfocusEditVariables();
    void OnKillfocusEditConstraints();
    // Choosing an element
    void OnSelchangeListObjective();
    void OnSelchangeListCost();
    void OnSelchangeListConstraint();
    void OnSelchangeListTech();
    void OnSelchangeListRhs();
    void OnSelchangeListStretch();
    void OnSelchangeListWeight();
    void OnSelchangeListObjStretch();
    // Sense and relation, stored at once
    void OnSelchangeListSense();
    void OnSelchangeListRelation();
    // Combination mode
    void OnRadioDefault();
    void OnRadioWeight();
    void OnRadioObjStretch();
    // Storing a value
    void OnKillfocusEditCost();
    void OnKillfocusEditTech();
    void OnKillfocusEditRhs();
    void OnKillfocusEditStretch();
    void OnKillfocusEditWeight();
    void OnKillfocusEditObjStretch();

private:
    // Emptying deletes the first entry until none is left; filling adds
    // prefix1 ... prefix<count> in ascending order.
    static void EmptyList(vadro::platform::CListBox& list);
    static void FillList(vadro::platform::CListBox& list, const char* prefix, int count);

    void OpenNewProblem();
    void OpenHeldProblem();
    void FillChoosers();
    void SelectFirstEntries();
    void SetFocusTo(int id);
    QString LoadPairChoice(vadro::platform::CListBox& rowList, vadro::platform::CListBox& colList, int& currentRow,
                           CMatrix& values, double& member, QString (*prompt)(int, int));
    void ChooseColumnElement(vadro::platform::CListBox& list, CMatrix& values, double& member,
                             QString (*prompt)(int), int labelId, int editId);

    // The typed counts while they lie within their ranges; the committed ones
    // while a rejected count stands in an edit. Whatever sizes or lists
    // something uses these, so nothing is built or read beyond 5 objectives,
    // 30 variables and 30 constraints.
    int Objectives() const;
    int Variables() const;
    int Constraints() const;

    // Puts mode 1, 2 or 3 in force: its radio button checked, its values
    // (shaped to the objectives, kept where they have their place) listed
    // with the first chosen, the other mode's controls greyed.
    void EnterMode(int mode);
    void EnableModeControls();
    // Mode 1 or 2 chosen with its radio button: the edit shows the first value.
    void ChooseMode(int mode);
    // After lists were moved without a choice of the user's (a count change):
    // each value edit, its prompt, the current objective and constraint and
    // the sense and relation lists follow the entries the lists now select,
    // so that a value typed next is stored where its prompt says.
    void FollowListSelections();

    // The record as it was when the dialog opened; Cancel restores it.
    CProblemRecord m_opened;
};
