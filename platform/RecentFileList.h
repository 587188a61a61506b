#pragma once
// The most recently opened or saved files, newest first, at most maxCount,
// kept in the settings as "Recent File List/File1" ... "FileN".
#include <QStringList>

class QSettings;

namespace vadro::platform {

class RecentFileList {
public:
    explicit RecentFileList(int maxCount = 4) : m_maxCount(maxCount) {}

    // Puts path (made absolute) first; drops a duplicate and the oldest beyond the cap.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return m_files; }

    void read(QSettings& settings);
    void write(QSettings& settings) const;

private:
    int m_maxCount;
    QStringList m_files;
};

} // namespace vadro::platform
