/*
 * Keeps the recent files as absolute paths without duplicates, moves them to and from numbered
 * settings keys, and builds their menu texts.
 */
#include "platform/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vadro::platform {
namespace {

// Keys count from 1 while the list counts from 0: index 0 is "File1".
QString entryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

void RecentFileList::add(const QString& path)
{
    const QString file = absolute(path);
    // Removing before prepending moves a known file to the front: with a, b, c, d, adding c gives
    // c, a, b, d.
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > m_maxCount)
        m_files.removeLast();
}

void RecentFileList::remove(const QString& path) { m_files.removeAll(absolute(path)); }

void RecentFileList::read(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(m_section);
    for (int i = 0; i < m_maxCount; ++i) {
        const QString file = settings.value(entryKey(i)).toString();
        // Empty and repeated entries are skipped, so the list closes up over gaps in the
        // numbering.
        if (!file.isEmpty() && !m_files.contains(file))
            m_files.append(file);
    }
    settings.endGroup();
}

void RecentFileList::write(QSettings& settings) const
{
    settings.beginGroup(m_section);
    for (int i = 0; i < m_maxCount; ++i) {
        if (i < m_files.size())
            settings.setValue(entryKey(i), m_files.at(i));
        else
            settings.remove(entryKey(i));
    }
    settings.endGroup();
}

QString RecentFileMenuText(int number, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The path goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

} // namespace vadro::platform
