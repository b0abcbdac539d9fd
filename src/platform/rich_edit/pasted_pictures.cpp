#include "platform/rich_edit/pasted_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <vector>

#include "platform/rich_edit/closed_document.h"
#include "platform/rich_edit/regular_file.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_pictures.h"

namespace platform::pasted {

namespace {

// A shown side in twips, from pixels at the screen's 96 dots per inch.
int twips(int pixels) { return static_cast<int>(std::min<qint64>(qint64(pixels) * rtf::twips_per_pixel, 1'000'000)); }

// The group as a rich-edit control writes it: sizes, then the file in lines
// of 128 hex digits.
QByteArray group_of(const QByteArray& file, const char* blip, QSize pixels, QSize shown)
{
    // a side the name's user did not give follows the picture's proportions
    if (shown.width() <= 0 && shown.height() <= 0) shown = pixels;
    else if (shown.width() <= 0) shown.setWidth(qRound(double(shown.height()) * pixels.width() / pixels.height()));
    else if (shown.height() <= 0) shown.setHeight(qRound(double(shown.width()) * pixels.height() / pixels.width()));
    QByteArray group;
    group.reserve(file.size() * 2 + file.size() / 64 + 128);
    group += "{\\pict\\";
    group += blip;
    group += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" + QByteArray::number(pixels.height());
    group += "\\picwgoal" + QByteArray::number(twips(std::max(1, shown.width()))) + "\\pichgoal"
             + QByteArray::number(twips(std::max(1, shown.height())));
    group += '\n';
    const QByteArray hex = file.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        group += QByteArrayView(hex).sliced(at, std::min<qsizetype>(128, hex.size() - at));
        group += '\n';
    }
    group += '}';
    return group;
}

QByteArray png_of(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png")) return QByteArray();
    return png;
}

bool within_budget(QSize pixels)
{
    return qint64(pixels.width()) * pixels.height() <= rtf::picture_budget().picture_pixels;
}

// The one character of a picture that cannot be kept: a kept group without
// a group, drawn as the framed placeholder and left out of a save.
void insert_placeholder(QTextDocument* piece)
{
    QTextCharFormat format;
    format.setObjectType(rtf::opaque_object_type);
    QTextCursor(piece).insertText(QString(QChar::ObjectReplacementCharacter), format);
}

// Reads the picture group into `piece` as a picture of `target`, or the
// placeholder when there is none.
void read_group(const QByteArray& group, QTextDocument* piece, QTextDocument* target)
{
    if (group.isEmpty()) {
        piece->clear();
        insert_placeholder(piece);
        return;
    }
    rtf::read_for_insert(QByteArrayView("{\\rtf1 " + group + "}"), piece, target);
}

// The bytes of a data: name ("data:[type][;base64],payload"); empty when it
// is not one.
QByteArray data_of(const QString& name)
{
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0) return QByteArray();
    const QStringView meta = QStringView(name).sliced(5, comma - 5);
    const QByteArray payload = QByteArray::fromPercentEncoding(QStringView(name).sliced(comma + 1).toLatin1());
    if (meta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) return QByteArray::fromBase64(payload);
    return payload;
}

// The picture file a name from pasted content stands for, where it may be
// taken: the bytes of a data: name, or a regular local file named by an
// absolute file: name. Every other name gives nothing, without being opened.
QByteArray file_of(const QString& name)
{
    if (name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) return data_of(name);
    if (!name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return QByteArray();
    const QUrl url(name);
    if (!url.isValid()) return QByteArray();
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return QByteArray();   // a file on another machine
    const QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return QByteArray();
    QByteArray bytes;
    if (read_regular_file(path, max_picture_file_bytes, &bytes) != FileReading::read) return QByteArray();
    return bytes;
}

QSize shown_size_of(const QTextImageFormat& image)
{
    return QSize(image.width() > 0 ? qRound(image.width()) : 0, image.height() > 0 ? qRound(image.height()) : 0);
}

}  // namespace

QByteArray picture_group(const QByteArray& bytes, QSize shown)
{
    if (bytes.isEmpty()) return QByteArray();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize pixels = reader.size();
    if (!pixels.isValid() || pixels.isEmpty()) return QByteArray();
    if (format == "png") return group_of(bytes, "pngblip", pixels, shown);
    if (format == "jpeg" || format == "jpg") return group_of(bytes, "jpegblip", pixels, shown);
    // A picture drawn from a description has no pixels of its own to keep.
    if (format.startsWith("svg")) return QByteArray();
    // Any other format is decoded, within the budget of one picture, and
    // kept as PNG.
    if (!within_budget(pixels)) return QByteArray();
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull()) return QByteArray();
    const QByteArray png = png_of(image);
    if (png.isEmpty()) return QByteArray();
    return group_of(png, "pngblip", image.size(), shown);
}

namespace {

// The image formats the data offers, in the order they are tried: PNG and
// JPEG (kept as they are) before the rest.
QStringList picture_formats(const QMimeData* source)
{
    const QString png = QStringLiteral("image/png"), jpeg = QStringLiteral("image/jpeg");
    const QStringList offered = source->formats();
    QStringList formats;
    if (offered.contains(png)) formats << png;
    if (offered.contains(jpeg)) formats << jpeg;
    for (const QString& format : offered) {
        if (format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive) && !format.startsWith(QLatin1String("image/svg"))
            && format != png && format != jpeg)
            formats << format;
    }
    return formats;
}

}  // namespace

bool offers_picture(const QMimeData* source) { return !picture_formats(source).isEmpty() || source->hasImage(); }

void read_picture(const QMimeData* source, QTextDocument* piece, QTextDocument* target)
{
    QByteArray group;
    const QStringList formats = picture_formats(source);
    for (const QString& format : formats) {
        group = picture_group(source->data(format));
        if (!group.isEmpty()) break;
    }
    if (group.isEmpty() && formats.isEmpty() && source->hasImage()) {
        // an image of this program's own, already decoded
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull() && within_budget(image.size())) group = picture_group(png_of(image));
    }
    read_group(group, piece, target);
}

void adopt_pictures(QTextDocument* piece, QTextDocument* target)
{
    // collected first: each replacement changes the fragments
    struct Found {
        int position;
        QTextImageFormat image;
    };
    std::vector<Found> found;
    for (QTextBlock block = piece->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() || format.hasProperty(rtf::picture_data)) continue;
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i)
                if (text.at(i) == QChar::ObjectReplacementCharacter)
                    found.push_back({fragment.position() + int(i), format.toImageFormat()});
        }
    }
    if (found.empty()) return;
    QTextCursor edit(piece);
    edit.beginEditBlock();
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        ClosedDocument one;
        read_group(picture_group(file_of(it->image.name()), shown_size_of(it->image)), &one, target);
        edit.setPosition(it->position);
        edit.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        edit.insertFragment(QTextDocumentFragment(&one));
    }
    edit.endEditBlock();
}

void read_html(const QString& html, QTextDocument* piece, QTextDocument* target)
{
    // Qt reads style sheets and pictures through the document it is given:
    // one that loads nothing.
    const ClosedDocument resources;
    QTextCursor(piece).insertFragment(QTextDocumentFragment::fromHtml(html, &resources));
    adopt_pictures(piece, target);
}

}  // namespace platform::pasted
