// The file-dialog and print-dialog seams answer in order, without windows.
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include "platform/FileDialog.h"
#include "platform/PrintDialogs.h"

using vadro::platform::FileDialog;
using vadro::platform::PrintDialogs;

namespace {

// Open and save draw on one queue, first in, first out: the open call gets a.txt and the save call
// b.txt. The third call finds the queue empty and returns an empty name, as a cancelled dialog
// does, but still counts as shown.
TEST(FileDialogSeam, AnswersQueuedNamesThenCancels)
{
    FileDialog::setTestMode(true);
    FileDialog::setNextFileName(QStringLiteral("/tmp/a.txt"));
    FileDialog::setNextFileName(QStringLiteral("/tmp/b.txt"));
    EXPECT_EQ(FileDialog::getOpenFileName(nullptr, QStringLiteral("打开"), QString()), QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(FileDialog::getSaveFileName(nullptr, QStringLiteral("另存为"), QString(), QString(), QStringLiteral("txt")),
              QStringLiteral("/tmp/b.txt"));
    EXPECT_TRUE(FileDialog::getOpenFileName(nullptr, QString(), QString()).isEmpty());
    EXPECT_EQ(FileDialog::takeShownCount(), 3);
    FileDialog::setTestMode(false);
}

TEST(PrintDialogsSeam, AnswersInOrderAndPreviewsOffScreen)
{
    PrintDialogs::setTestMode(true);
    QPrinter printer;
    // Only the print dialog has an answer queued. Page setup follows with none left and must
    // report acceptance, the default in test mode.
    PrintDialogs::setNextAnswer(false);
    EXPECT_FALSE(PrintDialogs::execPrintDialog(&printer, nullptr));
    EXPECT_TRUE(PrintDialogs::execPageSetup(&printer, nullptr));
    int sideBySide = 2;
    int paints = 0;
    const int pages = PrintDialogs::execPreview(
        &printer, nullptr,
        [&paints](QPrinter* p) {
            ++paints;
            // The painter is local to the callback, so its destructor ends painting on the printer
            // before control returns to the preview.
            QPainter painter(p);
            painter.drawText(10, 10, QStringLiteral("page 1"));
            p->newPage();
            painter.drawText(10, 10, QStringLiteral("page 2"));
        },
        sideBySide);
    // The preview may paint more than once, so only a lower bound is checked. The page count must
    // stay at 2 however often that happens: one newPage() call separates two pages.
    EXPECT_GE(paints, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(sideBySide, 2);
    EXPECT_EQ(PrintDialogs::takeShown(),
              (QStringList{QStringLiteral("print"), QStringLiteral("setup"), QStringLiteral("preview")}));
    PrintDialogs::setTestMode(false);
}

} // namespace
