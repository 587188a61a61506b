#pragma once
// A started desktop program for widget tests: settings in a temporary
// folder, every modal window answered through the seams, and the main window
// active so that its accelerators work. The program is closed at the end.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtWidgets/qtestsupport_widgets.h>

#include <gtest/gtest.h>

#include <memory>

#include "app/MainFrm.h"
#include "app/tesmo.h"
#include "app/tesmoDoc.h"
#include "app/tesmoView.h"
#include "platform/FileDialog.h"
#include "platform/HelpLauncher.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialogs.h"
#include "platform/Settings.h"
#include "tst_KeyInput.h"

namespace vadro::testing {

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QString ShellFixture(const QString& name)
{
    return QStringLiteral(VADRO_TEST_DIR "/app/fixtures/shell/") + name;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        platform::FileDialog::setTestMode(true);
        platform::HelpLauncher::setTestMode(true);
        platform::PrintDialogs::setTestMode(true);
        ClearSeams();
    }

    void TearDown() override
    {
        if (m_app)
            CloseProgram();
        ClearSeams();
    }

    // Starts the program as `vadro ARGUMENTS`; the result of InitInstance.
    bool Start(const QStringList& arguments = {})
    {
        m_app = std::make_unique<CTesmoApp>();
        const bool started = m_app->InitInstance(arguments);
        if (started) {
            Frame()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
        }
        return started;
    }

    void CloseProgram()
    {
        View()->document()->setModified(false); // no offer to save on the way out
        if (Frame())
            Frame()->close();
        m_app.reset();
        EXPECT_TRUE(AllHidden());
    }

    static bool AllHidden()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return false;
        return true;
    }

    static void ClearSeams()
    {
        platform::MessageBox::takeShown();
        platform::FileDialog::takeShownCount();
        platform::FileDialog::takeSuggestedNames();
        platform::HelpLauncher::takeLaunched();
        platform::PrintDialogs::takeShown();
    }

    QString TempPath(const QString& name) const { return m_dir.filePath(name); }

    // A report opens as a new document, after the usual question when the
    // text on screen has unsaved changes (a report has): the next such
    // question is answered 不保存, the text given up.
    void DiscardWhenAsked()
    {
        if (Doc()->IsModified())
            platform::MessageBox::setNextAnswer(platform::IDNO);
    }

    // Copies a fixture into the temporary folder and returns the copy's path.
    QString CopyFixture(const QString& name)
    {
        const QString copy = TempPath(name);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(ShellFixture(name), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }

    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CTesmoView* View() const { return m_app->View(); }
    CTesmoDoc* Doc() const { return m_app->Document(); }
    QAction* Action(int id) const { return Frame()->Action(id); }

    QTemporaryDir m_dir;
    std::unique_ptr<CTesmoApp> m_app;
};

} // namespace vadro::testing
