#include "rich_edit_test_support.h"

#include <QFile>

#include "support/temp_folder.h"

namespace rich_edit_test {
QString fixture_text(const QString& name)
{
    QFile file(test_support::fixture(QStringLiteral("rtf/") + name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
}
}  // namespace rich_edit_test
