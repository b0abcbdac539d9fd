#include "platform/autostart/autostart.h"

#include "platform/atomic_file/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::autostart {

QString folder()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is invalid by the base directory rules and is ignored.
    const QString base = !config.isEmpty() && QDir::isAbsolutePath(config) ? config
                                                                            : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString entry_path() { return folder() + QStringLiteral("/KOVRY.desktop"); }

QString exec_argument(const QString& argument)
{
    // First the quoting rule: the whole argument in double quotes, with ",
    // `, $ and \ escaped by a backslash; a literal % is written %%.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    quoted += u'"';
    // Then the string value's own escapes, which a reader undoes first.
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\': value += QStringLiteral("\\\\"); break;
        case u'\n': value += QStringLiteral("\\n"); break;
        case u'\t': value += QStringLiteral("\\t"); break;
        case u'\r': value += QStringLiteral("\\r"); break;
        default: value += c; break;
        }
    }
    return value;
}

QString exec_line(const QString& program)
{
    if (!program.contains(u'%'))
        return exec_argument(program);
    // GLib checks that the first argument of an Exec line names a program
    // before it undoes %%, and would drop the entry: a % in the path goes
    // to a shell as an argument instead, which runs exactly that path.
    return QStringLiteral("/bin/sh -c ") + exec_argument(QStringLiteral("exec \"$0\"")) + u' '
         + exec_argument(program);
}

QByteArray entry_text(const QString& program)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=砚舟记事本\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(exec_line(program));
    return text.toUtf8();
}

bool write_entry(const QString& program)
{
    if (!QDir().mkpath(folder()))
        return false;
    return write_file_atomically(entry_path(), entry_text(program));
}

bool remove_entry()
{
    // A link counts as there even when what it points to is gone.
    const QFileInfo entry(entry_path());
    if (!entry.exists() && !entry.isSymLink())
        return true;
    return QFile::remove(entry.filePath());
}

} // namespace platform::autostart
