#include "platform/FileDialogLocale.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace vadro::platform {
namespace {

// QFileSystemModel's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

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
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QLocale ProgramLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

void UseProgramLocale(QFileDialog& dialog)
{
    dialog.setLocale(ProgramLocale());
    dialog.setProxyModel(new LocalisedFileDetails(&dialog));
}

} // namespace vadro::platform
