#include "platform/rtf/rtf_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

#include <algorithm>

#include "platform/rtf/rtf_format.h"

namespace platform::rtf {

namespace {

PictureBudget budget_in_force;

// What a document shows already: the pixels its display copies were made
// from, and their names. One per document, made on first use.
class Shelf : public QObject {
public:
    using QObject::QObject;
    qint64 pixels = 0;
    QHash<QString, qint64> names;   // name -> the pixels it was made from
    QSet<QString> refused;          // copies asked for again that the budget did not take
};

const QString shelf_name = QStringLiteral("notebook picture shelf");

Shelf* shelf_of(QTextDocument* document)
{
    if (auto* found = dynamic_cast<Shelf*>(document->findChild<QObject*>(shelf_name, Qt::FindDirectChildrenOnly)))
        return found;
    auto* shelf = new Shelf(document);
    shelf->setObjectName(shelf_name);
    return shelf;
}

const char* format_name(int kind) { return kind == picture_jpeg ? "jpeg" : "png"; }

// The picture's size in pixels from its header; nothing is decoded.
QSize header_size(const QByteArray& bytes, int kind)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_name(kind));
    return reader.size();
}

// The shown size as it is laid out: in whole pixels, scaled as Qt scales
// images, by the logical DPI of the document's paint device against the
// screen's (a printer's page, say, takes more pixels than the screen).
QSize laid_out_size(QTextDocument* document, QSizeF shown)
{
    QSize size(qRound(shown.width()), qRound(shown.height()));
    if (const QPaintDevice* device = document->documentLayout()->paintDevice()) {
        const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        const int screen_dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
        if (screen_dpi > 0) size *= qreal(device->logicalDpiY()) / screen_dpi;
    }
    return size;
}

// The display copy's size: the laid-out size in device pixels of the
// document's paint device; never more than the picture's own pixels.
QSize copy_size(QTextDocument* document, QSizeF shown, QSize pixels)
{
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    const qreal ratio = device ? device->devicePixelRatioF() : qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QSize size = laid_out_size(document, shown) * ratio;
    return QSize(std::clamp(size.width(), 1, pixels.width()), std::clamp(size.height(), 1, pixels.height()));
}

QString name_of(const QByteArray& bytes, QSize copy)
{
    return QLatin1String(picture_scheme) + QLatin1Char(':')
           + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())
           + QStringLiteral("/%1x%2").arg(copy.width()).arg(copy.height());
}

// The picture decoded at the copy's size (a JPEG decodes at a reduced size
// straight away), in the screen's pixel format. Palette, grayscale and
// 16-bit pictures are converted before they are scaled, so the scaling is
// smooth; a picture with transparency keeps it, premultiplied.
QImage decode(const QByteArray& bytes, int kind, QSize copy)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_name(kind));
    reader.setAutoTransform(false);
    if (kind == picture_jpeg && reader.size() != copy) reader.setScaledSize(copy);
    QImage image = reader.read();
    if (image.isNull()) return image;
    const QImage::Format screen = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != screen) image = std::move(image).convertToFormat(screen);
    if (image.size() != copy) image = image.scaled(copy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The copy as a document resource: a pixmap where one can be made (the GUI
// thread of a GUI application), which is drawn as it is; an image
// elsewhere.
QVariant resource_of(QImage image)
{
    if (qGuiApp && QThread::currentThread() == qGuiApp->thread())
        return QVariant::fromValue(QPixmap::fromImage(std::move(image)));
    return QVariant::fromValue(std::move(image));
}

enum class Made { made, beyond_budget, unreadable };

// Makes the display copy of a picture of `pixels` under `name`, unless the
// document has it already, within the budget.
Made make_copy(QTextDocument* document, const QString& name, const QByteArray& bytes, int kind, QSize pixels,
               QSize copy, QVariant* made = nullptr)
{
    Shelf* shelf = shelf_of(document);
    if (shelf->names.contains(name)) return Made::made;
    const qint64 cost = qint64(pixels.width()) * pixels.height();
    if (cost > budget_in_force.picture_pixels || shelf->pixels + cost > budget_in_force.note_pixels)
        return Made::beyond_budget;
    QImage image = decode(bytes, kind, copy);
    if (image.isNull()) return Made::unreadable;
    const QVariant resource = resource_of(std::move(image));
    document->addResource(QTextDocument::ImageResource, QUrl(name), resource);
    shelf->pixels += cost;
    shelf->names.insert(name, cost);
    if (made) *made = resource;
    return Made::made;
}

PictureData picture_of(const QTextFormat& format)
{
    PictureData picture;
    picture.kind = format.intProperty(picture_kind);
    picture.bytes = format.property(picture_data).toByteArray();
    return picture;
}

}  // namespace

PictureBudget picture_budget() { return budget_in_force; }
void set_picture_budget(const PictureBudget& budget) { budget_in_force = budget; }

double shown_side(int goal, int scale) { return goal * scale / 100.0 / twips_per_pixel; }

QSizeF bounded_shown_size(QSizeF size)
{
    double w = size.width(), h = size.height();
    if (!(w > 0) || !(h > 0)) return size;   // not a size: nothing to lay out
    const double larger = std::max(w, h);
    if (larger > max_shown_side) {
        w *= max_shown_side / larger;
        h *= max_shown_side / larger;
    }
    return QSizeF(std::clamp(w, 1.0, max_shown_side), std::clamp(h, 1.0, max_shown_side));
}

QSizeF shown_size(const PictureData& picture, QSize pixels)
{
    double w = picture.goal_width > 0 ? shown_side(picture.goal_width, picture.scale_x) : -1;
    double h = picture.goal_height > 0 ? shown_side(picture.goal_height, picture.scale_y) : -1;
    if (w < 0 && h < 0) return bounded_shown_size(QSizeF(pixels));
    if (pixels.isEmpty()) return bounded_shown_size(QSizeF(std::max(w, 1.0), std::max(h, 1.0)));
    if (w < 0) w = h * pixels.width() / pixels.height();
    if (h < 0) h = w * pixels.height() / pixels.width();
    return bounded_shown_size(QSizeF(w, h));
}

ShownPicture show_picture(QTextDocument* document, const PictureData& picture)
{
    ShownPicture shown;
    if (picture.kind != picture_png && picture.kind != picture_jpeg) return shown;
    const QSize pixels = header_size(picture.bytes, picture.kind);
    if (!pixels.isValid() || pixels.isEmpty()) return shown;
    shown.pixels = pixels;
    const QSizeF size = shown_size(picture, pixels);
    const QSize copy = copy_size(document, size, pixels);
    const QString name = name_of(picture.bytes, copy);
    switch (make_copy(document, name, picture.bytes, picture.kind, pixels, copy)) {
    case Made::beyond_budget:
        shown.beyond_budget = true;
        return shown;
    case Made::unreadable:
        return shown;
    case Made::made:
        break;
    }
    QTextImageFormat& format = shown.format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    // the picture as it came: a save writes these back
    format.setProperty(picture_data, picture.bytes);
    format.setProperty(picture_kind, picture.kind);
    format.setProperty(picture_width, picture.width);
    format.setProperty(picture_height, picture.height);
    format.setProperty(picture_goal_width, picture.goal_width);
    format.setProperty(picture_goal_height, picture.goal_height);
    format.setProperty(picture_scale_x, picture.scale_x);
    format.setProperty(picture_scale_y, picture.scale_y);
    return shown;
}

QVariant make_display_copy(QTextDocument* document, const QString& name)
{
    // asked for, the copy is not there (the document was emptied without
    // its pictures being forgotten): what it cost is free again
    Shelf* shelf = shelf_of(document);
    if (shelf->refused.contains(name)) return QVariant();   // asked at every paint: answered once
    if (const auto made = shelf->names.constFind(name); made != shelf->names.constEnd()) {
        shelf->pixels -= *made;
        shelf->names.erase(made);
    }
    for (const QTextFormat& format : document->allFormats()) {
        if (!format.isImageFormat() || format.toImageFormat().name() != name) continue;
        const PictureData picture = picture_of(format);
        if (picture.kind != picture_png && picture.kind != picture_jpeg) continue;
        const QSize pixels = header_size(picture.bytes, picture.kind);
        if (!pixels.isValid() || pixels.isEmpty()) continue;
        const QTextImageFormat image = format.toImageFormat();
        const QSizeF shown = bounded_shown_size(image.width() > 0 && image.height() > 0
                                                    ? QSizeF(image.width(), image.height())
                                                    : QSizeF(pixels));
        QVariant made;
        if (make_copy(document, name, picture.bytes, picture.kind, pixels, copy_size(document, shown, pixels), &made)
            != Made::made)
            shelf->refused.insert(name);
        return made;
    }
    return QVariant();
}

PicturePainter::PicturePainter(QTextObjectInterface* qt_handler, QObject* parent)
    : QObject(parent), qt_handler_(qt_handler), qt_handler_object_(dynamic_cast<QObject*>(qt_handler))
{
}

QSizeF PicturePainter::intrinsicSize(QTextDocument* doc, int pos, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    // every picture, the notebook's or not, is laid out within the bound
    if (!format.hasProperty(picture_data) || image.width() <= 0 || image.height() <= 0)
        return bounded_shown_size(qt_handler_object_ ? qt_handler_->intrinsicSize(doc, pos, format) : QSizeF());
    return QSizeF(laid_out_size(doc, bounded_shown_size(QSizeF(image.width(), image.height()))));
}

void PicturePainter::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int pos,
                                const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    const QVariant copy = format.hasProperty(picture_data)
                              ? doc->resource(QTextDocument::ImageResource, QUrl(image.name()))
                              : QVariant();
    const QPixmap pixmap = copy.value<QPixmap>();
    if (pixmap.isNull() || rect.isEmpty()) {
        if (qt_handler_object_) qt_handler_->drawObject(painter, rect, doc, pos, format);
        return;
    }
    // only what the paint covers: the rest would be clipped away pixel by pixel
    QRectF shown = rect;
    if (painter->hasClipping()) shown &= painter->clipBoundingRect();
    if (shown.isEmpty()) return;
    const qreal sx = pixmap.width() / rect.width(), sy = pixmap.height() / rect.height();
    const QRectF source((shown.x() - rect.x()) * sx, (shown.y() - rect.y()) * sy, shown.width() * sx,
                        shown.height() * sy);
    painter->drawPixmap(shown, pixmap, source);
}

void install_picture_painter(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* current = layout->handlerForObject(QTextFormat::ImageObject);
    if (dynamic_cast<PicturePainter*>(current)) return;
    layout->registerHandler(QTextFormat::ImageObject, new PicturePainter(current, document));
}

void forget_pictures(QTextDocument* document)
{
    Shelf* shelf = shelf_of(document);
    shelf->pixels = 0;
    shelf->names.clear();
    shelf->refused.clear();
}

}  // namespace platform::rtf
