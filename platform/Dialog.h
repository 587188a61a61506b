#pragma once
// CDialog: a dialog built from a template (platform/DialogTemplate.h), in the
// classic manner: DoModal answers IDOK or IDCANCEL; OnInitDialog, OnOK and
// OnCancel can be overridden; UpdateData runs the virtual DoDataExchange
// (platform/DataExchange.h); controls report to a small message map.
//
// Every run creates the window and its controls afresh and destroys them when
// it ends; the object and its data members outlive any number of runs.
//
// Notifications (BN_CLICKED, LBN_SELCHANGE, EN_KILLFOCUS) come from the user's
// input and from focus moves, never from the program's own SetCurSel,
// AddString or SetCheck. An edit reports EN_KILLFOCUS whenever it loses the
// keyboard focus, whatever takes it (a click on a list takes it before the list
// changes its selection). Control notifications are ignored while an
// UpdateData is under way and once the dialog is ending.
//
// Nothing typed is lost: an edit whose value was not read when it lost the
// focus (the exchange's prompt took the focus during an UpdateData, or the
// exchange of its own handler stopped at an earlier edit) stays pending. A
// pending edit's EN_KILLFOCUS is delivered again, with a quiet exchange (no
// prompt, no focus move), before the next notification is handled and before
// OK's exchange, until its value has been read. OnOK (the button, or Enter)
// first delivers the EN_KILLFOCUS of an edit that still holds the focus, as a
// click on the button would; if that handler's exchange is rejected, the
// dialog stays open with that one prompt. Ending with IDCANCEL (Escape, the
// close button, "取消") handles nothing more.
#include "platform/DialogTemplate.h"
#include "platform/MessageBox.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <span>

#include "platform/DialogWindow.h"

class QWidget;

namespace vadro::platform {

class CDataExchange;
class DialogWindow;

enum Notification { BN_CLICKED = 0, LBN_SELCHANGE = 1, EN_KILLFOCUS = 0x0200 };

class CDialog {
public:
    using Handler = void (CDialog::*)();
    struct MessageMapEntry {
        int notification;
        int id;
        Handler handler;
    };
    // A derived class's handler as an entry of its message map.
    template <class Derived>
    static MessageMapEntry OnNotification(int notification, int id, void (Derived::*handler)())
    {
        return {notification, id, static_cast<Handler>(handler)};
    }

    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the window, runs OnInitDialog, shows the window modally and
    // answers the code passed to EndDialog (IDCANCEL if the window ended
    // without one). The window is destroyed before DoModal returns.
    int DoModal();

    // Test seam. While a driver is set, DoModal creates the window, runs
    // OnInitDialog, shows and activates the window, calls the driver (which
    // types, clicks, and presses OK or Cancel or calls EndDialog) and returns
    // the result, without entering an event loop of its own. Pass an empty
    // function to go back to real modal runs.
    static void setModalDriverForTests(std::function<void(CDialog&)> driver);

    // Modeless use (tests drive the dialog step by step): creates the window
    // and runs OnInitDialog; the caller shows it and ends with DestroyWindow.
    bool Create();
    void DestroyWindow();

    void EndDialog(int result);
    int GetModalResult() const { return m_nModalResult; } // -1 while open

    // Reads (true) or shows (false) the members; false when an edit was rejected.
    bool UpdateData(bool bSaveAndValidate = true);

    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    QDialog* window() const;
    const DialogTemplate& dialogTemplate() const { return m_template; }

protected:
    virtual bool OnInitDialog(); // true: the focus goes to the first tab stop
    virtual void OnOK();         // UpdateData(true), then EndDialog(IDOK) if it passed
    virtual void OnCancel();     // EndDialog(IDCANCEL), no exchange
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual std::span<const MessageMapEntry> GetMessageMap() const;

private:
    friend class DialogWindow;
    void createWindow();
    void createControl(const ControlTemplate& control, const DialogBaseUnits& units);
    void arrangeControls();
    void fitToScreen();
    void initialise();
    void notify(int id, int notification);
    void dispatch(int id, int notification);
    void onFocusChanged(QWidget* old, QWidget* now);
    void deliverFocusedKillFocus();
    void markPending(int editId);
    void deliverPendingEdits();
    void windowGoing(); // no notification may reach a window being destroyed

    const DialogTemplate& m_template;
    QWidget* m_pParent;
    QPointer<DialogWindow> m_pWindow; // null also when an owner window took it down
    QHash<int, QWidget*> m_controls;
    QHash<QWidget*, int> m_editIds;
    QMetaObject::Connection m_focusConnection;
    int m_nUpdateDataDepth = 0;
    int m_nQuietDepth = 0;           // > 0: exchanges prompt nothing and move no focus
    int m_nFailedExchanges = 0;      // reading exchanges rejected so far
    int m_nKillFocusEdit = -1;       // the edit whose EN_KILLFOCUS handler runs
    QList<int> m_pendingEdits;       // edits whose value still waits to be read
    bool m_bDeliveringPending = false;
    bool m_bEnding = false;
    int m_nModalResult = -1;
};

} // namespace vadro::platform
