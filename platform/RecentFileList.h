#pragma once
// The most recently opened or saved files, newest first, at most maxCount,
// kept in the settings as "<section>/File1" ... "FileN" (section "Recent
// File List" for the documents).
#include <QStringList>

class QSettings;

namespace vadro::platform {

class RecentFileList {
public:
    explicit RecentFileList(int maxCount = 4, const QString& section = QStringLiteral("Recent File List"))
        : m_maxCount(maxCount), m_section(section)
    {
    }

    // Puts path (made absolute) first; drops a duplicate and the oldest beyond the cap.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return m_files; }

    void read(QSettings& settings);
    void write(QSettings& settings) const;

private:
    int m_maxCount;
    QString m_section;
    QStringList m_files;
};

// A menu entry's text: "&<number> <path>" with the path in the system's
// separators and any "&" in it shown as itself rather than as a mnemonic.
QString RecentFileMenuText(int number, const QString& path);

} // namespace vadro::platform
