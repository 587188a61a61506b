#include "platform/FileDialogLocale.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTreeView>
#include <QXmlStreamReader>

namespace vadro::platform {
namespace {

// QFileSystemModel's columns.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The comment of a MIME type in the program's language, from the type's own
// shared-mime-info file, which holds every language's comment. QMimeType
// would give the comment for the process's locale (English under C.UTF-8),
// and switching that locale is not safe while the dialog's file-information
// thread asks for types. Empty when no file names one.
QString ChineseComment(const QString& mimeName)
{
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(mimeName); found != known.constEnd())
        return *found;
    QString comment, language = ProgramLocale().name(); // "zh_CN"
    const QString shortLanguage = language.section(QLatin1Char('_'), 0, 0);
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                QStringLiteral("mime/") + mimeName + QStringLiteral(".xml"));
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        while (!xml.atEnd() && !xml.hasError()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("comment"))
                continue;
            const QString lang = xml.attributes().value(QLatin1String("xml:lang")).toString();
            const QString text = xml.readElementText();
            if (lang == language) {
                comment = text;
                break;
            }
            if (lang == shortLanguage && comment.isEmpty())
                comment = text;
        }
    }
    known.insert(mimeName, comment);
    return comment;
}

// Rewrites the size and date texts of the dialog's file model.
class LocalisedFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source))
            return ProgramLocale().formattedDataSize(files->size(source));
        if (index.column() == kDateColumn)
            return ProgramLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (index.column() == kTypeColumn && files->isDir(source)) {
            // Qt names folders itself ("Folder" unless a Qt translation is
            // loaded), not from the MIME files.
            const QString comment = ChineseComment(QStringLiteral("inode/directory"));
            return comment.isEmpty() ? QStringLiteral("文件夹") : comment;
        }
        if (index.column() == kTypeColumn) {
            const QString comment = ChineseComment(m_types.mimeTypeForFile(files->fileInfo(source)).name());
            if (!comment.isEmpty())
                return comment;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QMimeDatabase m_types;
};

} // namespace

QLocale ProgramLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

void UseProgramLocale(QFileDialog& dialog)
{
    dialog.setLocale(ProgramLocale());
    dialog.setProxyModel(new LocalisedFileDetails(&dialog));
}

void FitDetailColumns(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
}

} // namespace vadro::platform
