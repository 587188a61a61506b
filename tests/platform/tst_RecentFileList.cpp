// The recent-file list: newest first, at most its cap, kept in the settings.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/RecentFileList.h"

using vadro::platform::RecentFileList;

namespace {

// Gives an absolute path under the root, so add() has nothing to complete and the expected lists
// can use the same call. The tests create none of these files.
QString Path(const char* name) { return QDir::root().absoluteFilePath(QString::fromLatin1(name)); }

TEST(RecentFileList, KeepsTheNewestFirstUpToItsCap)
{
    // Five names go into a list of four, so the oldest, a.txt, must fall off the end.
    RecentFileList list(4);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        list.add(Path(name));
    EXPECT_EQ(list.files(), (QStringList{Path("e.txt"), Path("d.txt"), Path("c.txt"), Path("b.txt")}));

    list.add(Path("c.txt")); // reopening moves the file to the top, without a duplicate
    EXPECT_EQ(list.files(), (QStringList{Path("c.txt"), Path("e.txt"), Path("d.txt"), Path("b.txt")}));
    // Removing a middle entry closes the gap and leaves the order of the others alone.
    list.remove(Path("e.txt"));
    EXPECT_EQ(list.files(), (QStringList{Path("c.txt"), Path("d.txt"), Path("b.txt")}));
}

TEST(RecentFileList, RelativeNamesAreKeptAbsolute)
{
    RecentFileList list;
    list.add(QStringLiteral("report.txt"));
    EXPECT_EQ(list.files(), QStringList{QDir::current().absoluteFilePath(QStringLiteral("report.txt"))});
}

TEST(RecentFileList, SettingsHoldFileOneToFileNAndNothingStale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    // Planted beyond the two entries written below: write() must drop a higher-numbered key left
    // by a longer list, or read() could bring the old name back.
    settings.setValue(QStringLiteral("Recent File List/File3"), Path("stale.txt"));

    RecentFileList list(4);
    list.add(Path("old.txt"));
    list.add(Path("new.txt"));
    list.write(settings);
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), Path("new.txt"));
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File2")).toString(), Path("old.txt"));
    EXPECT_FALSE(settings.contains(QStringLiteral("Recent File List/File3")));

    // The reread list must match in order as well as content, so File1 has to come back as the
    // newest.
    RecentFileList reread(4);
    reread.read(settings);
    EXPECT_EQ(reread.files(), list.files());
}

} // namespace
