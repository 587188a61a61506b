/*
 * Hands accept, reject and close requests to the owning CDialog, whose m_bEnding flag keeps its
 * handlers from being called again once the dialog is ending.
 */
#include "platform/DialogWindow.h"

#include "platform/Dialog.h"

#include <QCloseEvent>

namespace vadro::platform {

void MakeFixedSizeDialog(QDialog* dialog, const QSize& size, bool minimiseButton)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimiseButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // Call this before showing the dialog: setWindowFlags hides a visible window.
    dialog->setWindowFlags(flags);
    dialog->setFixedSize(size);
}

DialogWindow::DialogWindow(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner)
{
}

DialogWindow::~DialogWindow()
{
    m_owner.windowGoing();
}

void DialogWindow::accept()
{
    if (!m_owner.m_bEnding)
        m_owner.OnOK();
}

void DialogWindow::reject()
{
    if (!m_owner.m_bEnding)
        m_owner.OnCancel();
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    if (!m_owner.m_bEnding)
        m_owner.OnCancel();
    // Read again because OnCancel may have changed it; if still unset, the window stays open.
    if (m_owner.m_bEnding)
        e->accept();
    else
        e->ignore();
}

} // namespace vadro::platform
