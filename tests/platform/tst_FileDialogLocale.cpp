// The file dialog shows sizes and dates in Chinese whatever the system's
// language (the tests run under the C locale).
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "platform/FileDialogLocale.h"

namespace {

TEST(FileDialogLocale, SizesAndDatesFollowTheProgramsLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(25000, 'x'));
    const QDateTime modified(QDate(2026, 3, 4), QTime(15, 6));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("打开"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    vadro::platform::UseProgramLocale(dialog);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QAbstractProxyModel* shown = dialog.proxyModel();
    ASSERT_NE(shown, nullptr);
    const QModelIndex entry = files->index(path);
    QTRY_COMPARE(files->size(entry), qint64(25000));

    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QString size = shown->mapFromSource(entry.siblingAtColumn(1)).data().toString();
    const QString date = shown->mapFromSource(entry.siblingAtColumn(3)).data().toString();
    EXPECT_EQ(size, chinese.formattedDataSize(25000));
    EXPECT_EQ(date, chinese.toString(files->lastModified(entry), QLocale::ShortFormat));
    EXPECT_NE(date, QLocale::system().toString(files->lastModified(entry), QLocale::ShortFormat));
    EXPECT_EQ(dialog.locale(), chinese);
}

// Checks the type column for path, an entry of folder: Qt's own model names
// it qtWord under C.UTF-8 (Qt takes the type's comment in the process's
// language), and the dialog shows shown in its place.
void ExpectTypeShown(const QString& folder, const QString& path, const QString& qtWord, const QString& shown)
{
    QFileDialog dialog(nullptr, QStringLiteral("打开"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    vadro::platform::UseProgramLocale(dialog);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    const QModelIndex entry = files->index(path);
    QTRY_VERIFY(!files->type(entry).isEmpty());
    ASSERT_EQ(files->type(entry), qtWord) << "Qt's own word under C.UTF-8";
    EXPECT_EQ(dialog.proxyModel()->mapFromSource(entry.siblingAtColumn(2)).data().toString(), shown);
}

// The type column too is Chinese, for a file whose type has a Chinese name.
TEST(FileDialogLocale, FileTypesAreNamedInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text\n");
    file.close();
    ExpectTypeShown(dir.path(), path, QStringLiteral("plain text document"), QStringLiteral("纯文本文档"));
}

// Folders are named in Chinese as files are, not with Qt's own "Folder".
TEST(FileDialogLocale, FoldersAreNamedInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("problems")));
    ExpectTypeShown(dir.path(), dir.filePath(QStringLiteral("problems")), QStringLiteral("Folder"),
                    QStringLiteral("文件夹"));
}

// The size, type and date columns show their whole texts at any size of the
// dialog; the name column takes what is left and widens with the dialog.
TEST(FileDialogLocale, DetailColumnsFitTheirTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"report.txt", "problem.vlp", "chart.png", "printout.pdf"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1900000, 'x'));
    }
    QFileDialog dialog(nullptr, QStringLiteral("打开"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    vadro::platform::UseProgramLocale(dialog);
    vadro::platform::FitDetailColumns(dialog);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    auto* files = dialog.findChild<QFileSystemModel*>();
    dialog.resize(560, 400);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(files->size(files->index(dir.filePath(QStringLiteral("report.txt")))) == 1900000);
    QTRY_VERIFY(!files->type(files->index(dir.filePath(QStringLiteral("report.txt")))).isEmpty());
    QHeaderView* header = details->header();
    int nameWidth = 0;
    for (const int width : {560, 900}) {
        dialog.resize(width, 400);
        QApplication::processEvents();
        details->doItemsLayout();
        QApplication::processEvents();
        for (int column = 1; column <= 3; ++column)
            EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column))
                << "column " << column << " at " << width;
        EXPECT_GT(header->sectionSize(0), nameWidth) << "the name column widens with the dialog";
        nameWidth = header->sectionSize(0);
    }
}

} // namespace

