#pragma once
// The Qt window of a CDialog. Escape, the close button and reject() go to the
// owner's OnCancel, so that the owner decides how the dialog ends.
#include <QDialog>

namespace vadro::platform {

class CDialog;

// A dialog of a fixed size: a caption with the system menu and the close
// button (and the minimise button when asked for), no maximise button, and
// neither it nor the window manager can resize it.
void MakeFixedSizeDialog(QDialog* dialog, const QSize& size, bool minimiseButton);

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(CDialog& owner, QWidget* parent);
    ~DialogWindow() override; // tells the owner before the controls go

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CDialog& m_owner;
};

} // namespace vadro::platform
