#pragma once
// Kept groups: RTF groups the notebook cannot show (pictures other than PNG
// and JPEG, embedded objects, shapes) travel through the document as one
// object character that carries the group's text, and are written back as
// they came. The text is normalised to 7-bit RTF once, when it is read.
#include <QByteArray>
#include <QObject>
#include <QTextObjectInterface>

#include <string_view>

class QTextDocument;

namespace platform::rtf {

// The group as 7-bit RTF: 8-bit bytes become \'hh, \bin data becomes hex
// digits, line breaks are dropped, and missing closing braces are added.
// Normalising a normalised group gives it back unchanged.
QByteArray normalise_group(std::string_view group);

// Draws kept groups as a small framed box, so the user sees that something
// is there. One per document; made on first use.
class KeptGroupPainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* doc, int pos, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int pos, const QTextFormat& format) override;
};

// Registers the painter with the document's layout (once).
void install_kept_group_painter(QTextDocument* document);

}  // namespace platform::rtf
