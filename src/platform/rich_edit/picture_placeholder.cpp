#include "platform/rich_edit/picture_placeholder.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_group.h"

namespace platform {

namespace {

bool note_picture(const QTextFormat& format) { return format.hasProperty(rtf::picture_data); }

// Whether the document has something to draw the image from.
bool drawable(QTextDocument* doc, const QTextFormat& format)
{
    const QString name = format.toImageFormat().name();
    if (name.isEmpty()) return false;
    const QVariant copy = doc->resource(QTextDocument::ImageResource, QUrl(name));
    if (copy.userType() == QMetaType::QPixmap) return !copy.value<QPixmap>().isNull();
    if (copy.userType() == QMetaType::QImage) return !copy.value<QImage>().isNull();
    return false;
}

// The kept group's format that draws the placeholder: a note's picture with
// its size in pixels, like one the reader did not show; anything else as a
// small box.
QTextCharFormat placeholder_of(const QTextFormat& format)
{
    QTextCharFormat placeholder;
    placeholder.setObjectType(rtf::opaque_object_type);
    if (note_picture(format)) {
        placeholder.setProperty(rtf::placeholder_width, 1);
        placeholder.setProperty(rtf::placeholder_height, 1);
        placeholder.setProperty(rtf::picture_width, format.intProperty(rtf::picture_width));
        placeholder.setProperty(rtf::picture_height, format.intProperty(rtf::picture_height));
    }
    return placeholder;
}

}  // namespace

PicturePlaceholderPainter::PicturePlaceholderPainter(QTextObjectInterface* pictures, QObject* parent)
    : QObject(parent), pictures_(pictures), pictures_object_(dynamic_cast<QObject*>(pictures))
{
}

QSizeF PicturePlaceholderPainter::intrinsicSize(QTextDocument* doc, int pos, const QTextFormat& format)
{
    // a note's picture takes its shown size either way
    if (note_picture(format) && pictures_object_) return pictures_->intrinsicSize(doc, pos, format);
    if (drawable(doc, format) && pictures_object_) return pictures_->intrinsicSize(doc, pos, format);
    rtf::KeptGroupPainter box;
    return box.intrinsicSize(doc, pos, placeholder_of(format));
}

void PicturePlaceholderPainter::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int pos,
                                           const QTextFormat& format)
{
    if (drawable(doc, format) && pictures_object_) {
        pictures_->drawObject(painter, rect, doc, pos, format);
        return;
    }
    rtf::KeptGroupPainter box;
    box.drawObject(painter, rect, doc, pos, placeholder_of(format));
}

void install_picture_placeholder_painter(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* current = layout->handlerForObject(QTextFormat::ImageObject);
    if (dynamic_cast<PicturePlaceholderPainter*>(current)) return;
    layout->registerHandler(QTextFormat::ImageObject, new PicturePlaceholderPainter(current, document));
}

}  // namespace platform
