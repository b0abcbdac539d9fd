// make_notebook [--key-from-ini CONFIG_INI] PATH
//
// Writes an empty notebook at PATH: the three tables, their indexes and the
// login row (login off, empty password). The database password is the
// program's default unless --key-from-ini names a config.ini whose [SJKSZ]
// SJKMM value then serves. An existing file is never replaced. The password is
// never printed.
#include "store/settings_table.h"
#include "store/notebook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

// The program's database password when config.ini does not set one.
const QString default_key = store::settings::database_key.fallback.toString();
const QByteArray key_section = store::settings::database_key.section.toLatin1();
const QByteArray key_name = store::settings::database_key.key.toLatin1();

int fail(const QString& message)
{
    std::fprintf(stderr, "make_notebook: %s\n", message.toLocal8Bit().constData());
    return 1;
}

bool same_ascii_name(QByteArray a, QByteArray b)
{
    return a.trimmed().toUpper() == b.toUpper();
}

// The value of [SJKSZ] SJKMM by the profile rules the program reads config.ini
// with: names match without regard to ASCII case, the first section and key of
// a name count, blanks around names and values are dropped, the file is GBK.
// Nothing when the file cannot be read; a null text when the key is missing.
std::optional<QString> key_from_ini(const QString& file)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = ini.readAll();
    bool in_section = false;
    bool seen_section = false;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // A header needs its ']'; any other line starting with '[' is no entry.
            const qsizetype close = line.indexOf(']');
            if (close < 0)
                continue;
            if (in_section)
                break;   // only the first section of that name counts
            in_section = !seen_section && same_ascii_name(line.mid(1, close - 1), key_section);
            seen_section = seen_section || in_section;
            continue;
        }
        if (!in_section || line.startsWith(';'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || !same_ascii_name(line.left(equals), key_name))
            continue;
        QStringDecoder gbk("GB18030");
        QString value = gbk.decode(line.mid(equals + 1).trimmed());
        if (gbk.hasError())
            return std::nullopt;
        return value.isNull() ? QString(QLatin1String("")) : value;
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString ini;
    const qsizetype option = args.indexOf(QStringLiteral("--key-from-ini"));
    if (option >= 0) {
        if (option + 1 >= args.size())
            return fail(QStringLiteral("--key-from-ini needs a file"));
        ini = args.takeAt(option + 1);
        args.removeAt(option);
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        return fail(QStringLiteral("usage: make_notebook [--key-from-ini CONFIG_INI] PATH"));
    const QString path = args[0];

    QString key = default_key;
    if (!ini.isEmpty()) {
        const std::optional<QString> value = key_from_ini(ini);
        if (!value)
            return fail(QStringLiteral("cannot read the settings file %1").arg(ini));
        if (!value->isNull())
            key = *value;
        if (key.isEmpty())
            return fail(QStringLiteral("the database password in %1 is empty").arg(ini));
    }

    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(QStringLiteral("%1 exists already; it is left as it is").arg(path));
    if (!store::create_notebook(path, key))
        return fail(QStringLiteral("cannot make the notebook %1").arg(path));
    return 0;
}
