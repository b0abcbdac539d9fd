#include "platform/dialogs/file_list_model.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace platform::dialogs {

namespace {
constexpr int size_column = 1;
constexpr int date_column = 3;
} // namespace

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != size_column && index.column() != date_column))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale locale;
    if (index.column() == date_column) {
        const QDateTime modified = files->lastModified(source);
        return modified.isValid() ? locale.toString(modified, QLocale::ShortFormat) : QString();
    }
    if (files->isDir(source))
        return QString();
    return locale.formattedDataSize(files->size(source));
}

} // namespace platform::dialogs
