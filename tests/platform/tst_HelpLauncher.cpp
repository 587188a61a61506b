// Finding and starting the help program: beside the program, then through
// PATH's absolute folders, never through the current folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/HelpLauncher.h"

using vadro::platform::HelpLauncher;

namespace {

// Runs its tests with a temporary tree as the current folder, because the search must ignore that
// folder even when a runnable help.exe lies in it. SetUp builds decoys next to the good copies: a
// file without execute permission and a folder that bears the program's name.
class HelpLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedCwd = QDir::currentPath();
        // From here on a relative name resolves inside the temporary tree, so a lookup through "."
        // or an empty PATH entry would find a real executable and show up as a wrong result.
        QDir::setCurrent(m_dir.path());
        MakeFile(QStringLiteral("first/help.exe"), true);
        MakeFile(QStringLiteral("second/help.exe"), true);
        MakeFile(QStringLiteral("plain/help.exe"), false);
        QDir(m_dir.path()).mkpath(QStringLiteral("folder/help.exe"));
        MakeFile(QStringLiteral("help.exe"), true); // in the current folder
    }
    // Runs before m_dir is destroyed, so the process has left the temporary folder by the time it
    // is removed.
    void TearDown() override { QDir::setCurrent(m_savedCwd); }

    // Creates the parent folders first, since QFile does not make them. A failed ASSERT_TRUE
    // leaves only this helper, not SetUp.
    void MakeFile(const QString& name, bool executable)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner);
    }
    QString Abs(const char* folder) const { return m_dir.filePath(QString::fromLatin1(folder)); }

    QTemporaryDir m_dir;
    QString m_savedCwd;
};

TEST_F(HelpLauncherTest, FindsTheFirstExecutableInAnAbsolutePathFolder)
{
    struct Case {
        QString programFolder; // where this program is installed
        QString path;
        QString expected;
    };
    const QString found = Abs("first/help.exe");
    // In the fifth row the entries are "", ".", "first", "./second", "" and "", and the program
    // folder is "." too. All of them lead to an executable help.exe from the current folder, yet
    // the result must be empty.
    const Case cases[] = {
        {Abs("missing"), Abs("first") + ":" + Abs("second"), found},
        {Abs("missing"), Abs("second") + ":" + Abs("first"), Abs("second/help.exe")},
        {Abs("missing"), Abs("plain") + ":" + Abs("folder") + ":" + Abs("first"), found}, // not executable; a folder
        {Abs("missing"), QString(), QString()},
        {QStringLiteral("."), QStringLiteral(":.:first:./second::"), QString()}, // relative: the current folder
        {Abs("missing"), Abs("missing"), QString()},
        {Abs("second"), Abs("first"), Abs("second/help.exe")}, // beside the program comes first
        {Abs("plain"), Abs("first"), found},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpLauncher::findProgram(QStringLiteral("help.exe"), c.programFolder, c.path), c.expected)
            << c.programFolder.toStdString() << " " << c.path.toStdString();
}

TEST_F(HelpLauncherTest, LaunchInTestModeRecordsWithoutStarting)
{
    const QByteArray savedPath = qgetenv("PATH");
    HelpLauncher::setTestMode(true);
    // The leading colon makes an empty first entry, which must be passed over in favour of the
    // absolute folder after it.
    qputenv("PATH", QFile::encodeName(QStringLiteral(":") + Abs("first")));
    EXPECT_TRUE(HelpLauncher::launch(QStringLiteral("help.exe")));
    qputenv("PATH", ".");
    EXPECT_FALSE(HelpLauncher::launch(QStringLiteral("help.exe")));
    qputenv("PATH", savedPath);
    HelpLauncher::setTestMode(false);
    // The record outlives test mode and holds one name: the refused launch through "." added
    // nothing.
    EXPECT_EQ(HelpLauncher::takeLaunched(), QStringList{Abs("first/help.exe")});
}

} // namespace
