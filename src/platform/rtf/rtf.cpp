#include "platform/rtf/rtf.h"

#include <QTextDocument>

namespace platform::rtf {

bool is_rtf(const QString& text) { return text.startsWith(QLatin1String("{\\rtf")); }

void read(const QString& text, QTextDocument* document)
{
    document->setPlainText(is_rtf(text) ? QString() : text);
}

QString write(const QTextDocument& document)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1 ");
    const QString plain = document.toPlainText();
    for (QChar c : plain) {
        if (c == u'\n') out += QLatin1String("\\par\n");
        else if (c == u'\\' || c == u'{' || c == u'}') { out += u'\\'; out += c; }
        else if (c.unicode() < 0x80) out += c;
        else out += QStringLiteral("\\u%1?").arg(static_cast<short>(c.unicode()));
    }
    out += QLatin1String("\\par\n}\n");
    return out;
}

}  // namespace platform::rtf
