#pragma once
// Pictures shown in a note. A PNG or JPEG picture is decoded once, within a
// budget of pixels, into the display copy it is drawn from: its shown size
// in device pixels (never more than its own pixels), in the screen's pixel
// format, so that painting neither converts nor scales the whole picture
// again. The picture's own bytes stay on its format exactly as they were
// read, and a save writes them back unchanged.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <QVariant>
#include <QtGlobal>

class QTextDocument;

namespace platform::rtf {

// The budget of pixels that pictures are decoded within: one picture at
// most picture_pixels, all the pictures a document shows together at most
// note_pixels (4 bytes each while a picture is decoded). A picture beyond
// either is shown as a framed placeholder of its size and kept as it came.
constexpr qint64 max_picture_pixels = 24'000'000;
constexpr qint64 max_document_picture_pixels = 48'000'000;

struct PictureBudget {
    qint64 picture_pixels = max_picture_pixels;
    qint64 note_pixels = max_document_picture_pixels;
};

PictureBudget picture_budget();
// The budget every reader and editor works with from now on.
void set_picture_budget(const PictureBudget& budget);

// A picture as a note holds it: its bytes and the words that size it.
struct PictureData {
    int kind = 0;            // PictureKind, or 0/-1 for pictures not shown
    int width = 0, height = 0;                // \picw \pich
    int goal_width = 0, goal_height = 0;      // \picwgoal \pichgoal in twips, 0 when not given
    int scale_x = 100, scale_y = 100;         // \picscalex \picscaley in percent
    QByteArray bytes;        // the PNG or JPEG file, as read
};

// A picture side as the note gives it, in pixels: its goal size in twips,
// scaled.
double shown_side(int goal, int scale);

// The largest side a picture is shown at, in pixels: whatever its words
// ask, a picture is laid out within max_shown_side on both sides (Qt's
// layout does not finish on far larger objects).
constexpr double max_shown_side = 10000;

// A shown size within the bound: a larger one is scaled down to it, keeping
// its proportions, and no side is less than a pixel.
QSizeF bounded_shown_size(QSizeF size);

// The size a picture is shown at, in pixels: its goal size when it has one
// (a missing side follows the picture's own proportions), else its own
// pixels; within the bound.
QSizeF shown_size(const PictureData& picture, QSize pixels);

// The outcome of showing a picture in a document.
struct ShownPicture {
    // The image format that draws the display copy and keeps the picture's
    // bytes and words; without a name when the picture is not shown.
    QTextImageFormat format;
    // Not shown because its pixels (from its header; nothing was decoded)
    // are beyond the budget. Otherwise not shown means unreadable.
    bool beyond_budget = false;
    QSize pixels;
};

// Shows a PNG or JPEG picture in `document`: when its pixels fit the
// budget, counted against what the document shows already, its display copy
// goes into the document's resources (once for each picture and size: the
// same picture again costs nothing more) and the result carries the format
// that draws it. The copy's size follows the document layout's paint device
// (its logical DPI and device pixel ratio).
ShownPicture show_picture(QTextDocument* document, const PictureData& picture);

// The display copy for an image format that names one the document has not
// got (a picture moved in from another document, or its copy dropped):
// made again from the bytes the format keeps, within the same budget, and
// added to the document's resources. Null when there is no such format, or
// the picture is beyond the budget or unreadable.
QVariant make_display_copy(QTextDocument* document, const QString& name);

// A document whose content is replaced shows no pictures any more: its
// budget starts again (its resources went with QTextDocument::clear()).
void forget_pictures(QTextDocument* document);

// The scheme of the names display copies go by.
inline constexpr char picture_scheme[] = "rtfpicture";

// Lays out shown pictures at their shown size and draws them from their
// display copies, only the part that the paint at hand covers, so a large
// picture costs a paint no more than the pixels it repaints. Images that are
// not the notebook's pictures go to the handler Qt had.
class PicturePainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    PicturePainter(QTextObjectInterface* qt_handler, QObject* parent);
    QSizeF intrinsicSize(QTextDocument* doc, int pos, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int pos, const QTextFormat& format) override;

private:
    QTextObjectInterface* qt_handler_;
    QPointer<QObject> qt_handler_object_;   // gone with the layout that owned it
};

// Registers the painter with the document's layout (once).
void install_picture_painter(QTextDocument* document);

}  // namespace platform::rtf
