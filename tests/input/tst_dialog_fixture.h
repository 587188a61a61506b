#pragma once
// Shared set-up of the input dialog's widget tests: opens dialog 130 on the
// offscreen platform, shown and active so that focus moves behave as on a
// screen, and drives it as a user would (clicks, typing, Tab).
#include "input/DlgMatrixInput.h"
#include "platform/MessageBox.h"
#include "input_driver.h"
#include "modal_guard.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vadro::tests {

using platform::MessageBox;

class InputDialogTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::takeShown(); }

    void TearDown() override
    {
        dialog.DestroyWindow();
        MessageBox::takeShown();
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible()) << "a window was left open";
    }

    // Opens the dialog modelessly, as DoModal would show it.
    void open(int hasData = 0)
    {
        dialog.m_bHasData = hasData;
        ASSERT_TRUE(dialog.Create());
        activate(dialog);
    }

    static void activate(platform::CDialog& dlg)
    {
        dlg.window()->show();
        dlg.window()->activateWindow();
        ASSERT_TRUE(drive::waitForWindowActive(dlg.window()));
    }

    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }
    QListWidget* list(int id) const { return qobject_cast<QListWidget*>(dialog.GetDlgItem(id)); }
    QString label(int id) const { return dialog.GetDlgItemText(id); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // A click into an edit (taking the focus) and the text typed over its contents.
    void typeInto(int id, const QString& text)
    {
        QLineEdit* e = edit(id);
        drive::click(e);
        ASSERT_EQ(focused(), e);
        drive::key(e, Qt::Key_A, Qt::ControlModifier);
        drive::key(e, Qt::Key_Delete);
        drive::type(e, text);
    }

    // Typing into the edit that has the focus, replacing its text.
    void typeHere(const QString& text)
    {
        drive::key(focused(), Qt::Key_A, Qt::ControlModifier);
        drive::key(focused(), Qt::Key_Delete);
        drive::type(focused(), text);
    }

    void clickEntry(int listId, int row)
    {
        QListWidget* l = list(listId);
        ASSERT_LT(row, l->count());
        const QRect rect = l->visualItemRect(l->item(row));
        drive::click(l->viewport(), rect.center());
    }

    void clickButton(int id) { drive::click(dialog.GetDlgItem(id)); }

    void pressTab() { drive::key(dialog.window(), Qt::Key_Tab); }

    QStringList entries(int listId) const
    {
        QStringList texts;
        for (int row = 0; row < list(listId)->count(); ++row)
            texts << list(listId)->item(row)->text();
        return texts;
    }

    int selected(int listId) const
    {
        const auto rows = list(listId)->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    static QStringList prompts()
    {
        QStringList texts;
        for (const MessageBox::Record& box : MessageBox::takeShown())
            texts << box.text;
        return texts;
    }

    static QStringList numbered(const QString& prefix, int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            texts << prefix + QString::number(i);
        return texts;
    }

    CDlgMatrixInput dialog;
};

} // namespace vadro::tests
