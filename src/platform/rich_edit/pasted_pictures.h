#pragma once
// Pictures that come in from outside the note (a paste, a drop) become
// pictures of the note like the ones it was read with: shown within the
// note's picture budget, saved in its RTF with their bytes. PNG and JPEG keep
// their bytes; other formats are decoded (within the budget) and kept as PNG.
// A picture that cannot be kept stands as the framed placeholder of the
// note's kept groups, which a save leaves out.
//
// Nothing named from outside is fetched: a picture of pasted HTML is taken
// from a data: name, or from a file: name of a regular file within
// max_picture_file_bytes; every other name (relative, http:, a device, a
// pipe, a folder) is never opened.
#include <QByteArray>
#include <QSize>
#include <QString>

class QMimeData;
class QTextDocument;

namespace platform::pasted {

inline constexpr qint64 max_picture_file_bytes = 64 * 1024 * 1024;

// The RTF picture group that keeps the picture file's bytes (PNG, JPEG) or
// their PNG form (other formats, decoded within the budget), shown at
// `shown` pixels when given (else at its own size); empty when the bytes are
// no picture or cannot be converted within the budget.
QByteArray picture_group(const QByteArray& bytes, QSize shown = QSize());

// True when the data offers a picture as an image (image/png, image/jpeg,
// image/bmp, another image/ format, or an image of this process).
bool offers_picture(const QMimeData* source);

// Reads the offered picture into `piece` as one picture of `target` (its
// budget and its display copies), or its placeholder.
void read_picture(const QMimeData* source, QTextDocument* piece, QTextDocument* target);

// Reads HTML into `piece` as Qt reads it, with every picture it names made
// one of `target`'s as above. `piece` is a ClosedDocument (closed_document.h),
// as every document is that such names pass through.
void read_html(const QString& html, QTextDocument* piece, QTextDocument* target);

// Makes every picture in `piece` that is not yet one of the note's (Qt's
// pictures named by a URL) one of `target`'s, or its placeholder.
void adopt_pictures(QTextDocument* piece, QTextDocument* target);

} // namespace platform::pasted
