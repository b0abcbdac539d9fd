#pragma once
// Notes as RTF: reading RTF (or plain text) into a QTextDocument and writing
// a document back as the 7-bit RTF a Windows rich-edit control writes.
//
// Kept on the way through: text, font names (installed or not), sizes in
// half-points, bold, italic, underline, strikeout, text colour (automatic
// apart from explicit black), highlight, \up/\dn, super/subscript,
// alignment, indents, bullets, links, PNG and JPEG pictures, and other
// pictures and objects as opaque groups; hidden text and tracked deletions
// as groups that are not shown. What other writers put where this format
// has no place becomes text: footnotes (after the text, each headed by its
// number), list numbers, a text box's text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace platform::rtf {

// True when the text is RTF (starts with "{\rtf"), false when it is plain text.
bool is_rtf(QStringView text);
bool is_rtf(QByteArrayView bytes);

// Replaces the document's content with the RTF text, or with the plain
// text when it is not RTF; an empty text empties the document. Never fails:
// damaged input keeps what can be read. Characters of a QString beyond
// ASCII are taken as they are. The content goes in as one edit (one undo
// step where the document keeps undo history).
void read(const QString& text, QTextDocument* document);

// The same for bytes, as they come from a file: RTF, or plain text in GBK.
void read(QByteArrayView bytes, QTextDocument* document);

// Both, with the format of text that carries none of its own (plain text,
// an empty note) given: it is applied while reading. RTF text always has
// its own format.
void read(const QString& text, QTextDocument* document, const QTextCharFormat& unformatted);
void read(QByteArrayView bytes, QTextDocument* document, const QTextCharFormat& unformatted);

// Reads bytes that are to be inserted into `target` (a paste, a drop) into
// `piece`, as read() does, but its pictures count against target's picture
// budget and their display copies go into target's resources: inserting
// piece's content into target shows them without decoding them again.
void read_for_insert(QByteArrayView bytes, QTextDocument* piece, QTextDocument* target);

// The whole document as 7-bit RTF. Writing what was read from the writer's
// own output gives the same bytes.
QString write(const QTextDocument& document);
QByteArray write_bytes(const QTextDocument& document);

}  // namespace platform::rtf
