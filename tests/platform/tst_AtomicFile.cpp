// Saving replaces a file whole or not at all: a write cut short by a limit
// on file sizes, or a last step that fails, leaves the old file as it was
// and says why.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/AtomicFile.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Exactly as many bytes as the limit allows are saved; one byte short of
// room, nothing is, and no temporary file is left.
TEST(AtomicFile, SaveUnderAFileSizeLimitIsWholeOrNothing)
{
    const QByteArray bytes(5000, 'n');
    for (const qint64 room : {bytes.size(), bytes.size() - 1}) {
        SCOPED_TRACE(room);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("saved.txt"));
        Write(path, "old content");
        QString why;
        bool saved = false;
        {
            const vadro::testing::FileSizeLimit limit(static_cast<rlim_t>(room));
            ASSERT_TRUE(limit.active());
            saved = vadro::platform::WriteFileAtomically(path, bytes, why);
        }
        const bool fits = room == bytes.size();
        EXPECT_EQ(saved, fits) << why.toStdString();
        EXPECT_EQ(ReadAll(path), fits ? bytes : QByteArray("old content"));
        EXPECT_EQ(why.isEmpty(), fits) << why.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("saved.txt")});
    }
}

// The new file cannot be put in place (here a folder took the name in the
// meantime): reported, and the folder is left as it was.
TEST(AtomicFile, FailedLastStepIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    Write(path, "old content");
    vadro::platform::SetBeforeCommitHookForTesting([](const QString& target) {
        QFile::remove(target);
        QDir().mkpath(target + QStringLiteral("/inside"));
    });
    QString why;
    const bool saved = vadro::platform::WriteFileAtomically(path, QByteArray("new content"), why);
    vadro::platform::SetBeforeCommitHookForTesting({});
    EXPECT_FALSE(saved);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace
