#pragma once
// The file dialog's list with sizes and dates in the program's language:
// Qt's file system model writes them in the system locale (often plain C,
// "15 Dec 2026"); this view of it writes them in the default locale, which
// the program sets to Chinese.
#include <QIdentityProxyModel>

namespace platform::dialogs {

class FileListModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Column 1 (size) and column 3 (date modified) of a QFileSystemModel.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace platform::dialogs
