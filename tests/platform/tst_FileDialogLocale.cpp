// The file dialog shows sizes and dates in Chinese whatever the system's
// language (the tests run under the C locale).
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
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

} // namespace
