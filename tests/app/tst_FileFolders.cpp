// File dialogs start in the folder last used for their kind of file.
#include <QFileInfo>

#include "res/resource.h"
#include "tst_ShellFixture.h"

using namespace vadro::testing;

namespace {

// Each kind of file has its own folder: the one last chosen, or home.
using FileFoldersTest = ShellTest;

TEST_F(FileFoldersTest, FileDialogsStartInTheFolderLastUsedForTheirKindOfFile)
{
    using vadro::platform::FileDialog;
    ASSERT_TRUE(Start());
    QDir().mkpath(TempPath(QStringLiteral("texts")));
    QDir().mkpath(TempPath(QStringLiteral("problems")));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(TempPath(QString()));

    Action(ID_FILE_OPEN)->trigger(); // cancelled: nothing remembered
    EXPECT_EQ(FileDialog::lastShownPath(), QDir::homePath());
    Action(ID_OPEN_PROBLEM)->trigger();
    EXPECT_EQ(FileDialog::lastShownPath(), QDir::homePath());

    const QString text = CopyFixture(QStringLiteral("utf8-lf.txt"));
    const QString inTexts = TempPath(QStringLiteral("texts/utf8-lf.txt"));
    ASSERT_TRUE(QFile::rename(text, inTexts));
    FileDialog::setNextFileName(inTexts);
    Action(ID_FILE_OPEN)->trigger();
    ASSERT_EQ(Doc()->GetPathName(), inTexts);

    Action(ID_FILE_NEW)->trigger();
    Action(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(FileDialog::lastShownPath(), TempPath(QStringLiteral("texts")));
    Action(ID_FILE_SAVE_AS)->trigger(); // an untitled document is offered in the text folder
    EXPECT_EQ(QFileInfo(FileDialog::lastShownPath()).absolutePath(), TempPath(QStringLiteral("texts")));
    Action(ID_OPEN_PROBLEM)->trigger(); // problems keep their own folder
    EXPECT_EQ(FileDialog::lastShownPath(), QDir::homePath());

    CloseProgram();
    ASSERT_TRUE(Start()); // kept across runs
    Action(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(FileDialog::lastShownPath(), TempPath(QStringLiteral("texts")));
    QDir::setCurrent(cwd);
}

} // namespace
