#include "platform/dialogs/font_families.h"

#include <QFontDatabase>
#include <QSet>

namespace platform::dialogs {

namespace {

// "Nimbus Sans [URW ]" -> "Nimbus Sans"; a name without a tag stays as it is.
QString without_foundry(const QString& family)
{
    const QString name = family.trimmed();
    if (!name.endsWith(u']'))
        return name;
    const qsizetype open = name.lastIndexOf(u'[');
    if (open <= 0)
        return name;
    const QString plain = name.left(open).trimmed();
    return plain.isEmpty() ? name : plain;
}

} // namespace

QStringList plain_family_names(const QStringList& families)
{
    QStringList names{default_family};
    QSet<QString> seen{default_family};
    names.reserve(families.size() + 1);
    for (const QString& family : families) {
        QString name = without_foundry(family);
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(std::move(name));
    }
    return names;
}

QStringList installed_font_families() { return plain_family_names(QFontDatabase::families()); }

} // namespace platform::dialogs
