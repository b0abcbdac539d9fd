#pragma once
// Pictures in the editor that have nothing to draw them from: a picture of
// a note moved in from another document whose display copy the picture
// budget refused, or an image named by a URL that nothing loads. Each stands
// as the framed placeholder that the RTF reader gives a picture it does not
// show, never as Qt's broken-image icon.
#include <QObject>
#include <QPointer>
#include <QTextObjectInterface>

class QTextDocument;

namespace platform {

class PicturePlaceholderPainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // `pictures` draws the pictures that have their copy (the handler the
    // document's layout had).
    PicturePlaceholderPainter(QTextObjectInterface* pictures, QObject* parent);
    QSizeF intrinsicSize(QTextDocument* doc, int pos, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int pos, const QTextFormat& format) override;

private:
    QTextObjectInterface* pictures_;
    QPointer<QObject> pictures_object_;   // gone with the layout that owned it
};

// Puts the painter in front of the image handler of the document's layout
// (once).
void install_picture_placeholder_painter(QTextDocument* document);

} // namespace platform
