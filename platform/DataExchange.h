#pragma once
// Data exchange between a dialog's controls and its members, run by
// CDialog::UpdateData through the dialog's DoDataExchange.
//
// Reading (m_bSaveAndValidate true) checks each edit as it goes. The first
// rejected edit gets the standard prompt, then the focus with its text
// selected, and the exchange stops there: every later DDX_ and DDV_ call of the
// same exchange does nothing, so members before the rejected edit hold their
// new values and members after it keep their old ones. A range check runs
// after its value has been stored, so an out-of-range number is in its member
// all the same.
//
// Prompts:
//   text that is no integer        "请键入一个整数。"
//   text that is no number         "请键入一个数。"   (also "nan", "inf" and
//                                                     numbers beyond a double)
//   integer outside [min, max]     "“请填入一个在%1和%2之间的整数。”"
//   number outside [min, max]      "“请填入一个在%1和%2之间的数字。”"
//                                  (bounds written like the edits, "%.15g")
#include <QList>

class QLineEdit;
class QWidget;

namespace vadro::platform {

class CDialog;
class CListBox;
class CButton;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate, bool quiet = false);

    bool m_bSaveAndValidate; // true: controls to members, with validation
    CDialog* m_pDlgWnd;
    // A quiet exchange fails without a prompt and leaves the focus where it is.
    bool m_bQuiet;

    // The edit with this id, remembered as the control that a failure names.
    QLineEdit* PrepareEditCtrl(int id);
    // Shows nothing; gives the last prepared edit the focus and stops the exchange.
    void Fail();
    bool failed() const { return m_bFailed; }
    // Whether the exchange got as far as edit id (read it, or stopped at it).
    bool reached(int id) const { return m_reachedIds.contains(id); }

private:
    QList<int> m_reachedIds;
    QLineEdit* m_pLastEdit = nullptr;
    bool m_bFailed = false;
};

void DDX_Control(CDataExchange* pDX, int id, CListBox& control);
void DDX_Control(CDataExchange* pDX, int id, CButton& control);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);

} // namespace vadro::platform
