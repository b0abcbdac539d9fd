#include "platform/dialogs/file_filter.h"

#include <QStringList>

namespace platform::dialogs {

QString qt_name_filter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (!pattern.isEmpty())
                patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        const QString joined = patterns.join(u' ');
        // Qt reads the patterns from the last "(...)" of an entry, so the
        // description's own parentheses ("皮肤文件(.she)") must not be last.
        entries << (description.isEmpty() ? QStringLiteral("(%1)").arg(joined)
                                          : QStringLiteral("%1 (%2)").arg(description, joined));
    }
    return entries.join(QStringLiteral(";;"));
}

QString clean_suffix(const QString& suffix)
{
    QString s = suffix.trimmed();
    if (s.startsWith(u'*'))
        s.remove(0, 1);
    if (s.startsWith(u'.'))
        s.remove(0, 1);
    if (s.isEmpty() || s.contains(u'*') || s.contains(u'?') || s.contains(u'/') || s.contains(u'.'))
        return {};
    return s;
}

} // namespace platform::dialogs
