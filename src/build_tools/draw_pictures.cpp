// Draws the program's pictures into a folder as PNG files:
//   draw_pictures <folder>
// (run it with QT_QPA_PLATFORM=offscreen; the results are committed under
// resources/pictures/ and compiled in as resources).
#include "ui/faces.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using Draw = std::function<void(QPainter&)>;

QImage paint(int w, int h, const Draw& draw)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    p.end();
    return image;
}

// Outlines sit on half pixels so that 1-px lines stay sharp.
QRectF px(qreal x, qreal y, qreal w, qreal h) { return QRectF(x + 0.5, y + 0.5, w, h); }

const QColor outline(70, 80, 95);
const QColor paper(255, 255, 255);
const QColor paper_shade(226, 232, 240);
const QColor line_blue(110, 150, 205);

// A sheet with a folded top-right corner.
void sheet(QPainter& p, qreal x, qreal y, qreal w, qreal h, qreal fold = 5, QColor fill = paper)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - fold, y);
    path.lineTo(x + w, y + fold);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    QLinearGradient g(x, y, x + w, y + h);
    g.setColorAt(0, fill);
    g.setColorAt(1, fill == paper ? paper_shade : fill.darker(110));
    p.setPen(QPen(outline, 1));
    p.setBrush(g);
    p.drawPath(path.translated(0.5, 0.5));
    QPainterPath corner;
    corner.moveTo(x + w - fold, y);
    corner.lineTo(x + w - fold, y + fold);
    corner.lineTo(x + w, y + fold);
    p.setBrush(QColor(200, 208, 220));
    p.drawPath(corner.translated(0.5, 0.5));
}

void text_lines(QPainter& p, qreal x, qreal y, qreal w, int count, qreal step = 3, QColor c = line_blue)
{
    p.setPen(QPen(c, 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + i * step + 0.5), QPointF(x + w - ((i % 3 == 2) ? w / 3 : 0), y + i * step + 0.5));
}

// --- toolbar pictures, 24 x 24 ------------------------------------------------

void blank_page(QPainter& p) { sheet(p, 5, 2, 14, 20, 5); }

void open_folder(QPainter& p)
{
    const QColor dark(176, 120, 20), light(255, 214, 96), mid(240, 180, 50);
    // back with its tab
    QPainterPath back;
    back.moveTo(2, 6); back.lineTo(8, 6); back.lineTo(10, 8); back.lineTo(19, 8);
    back.lineTo(19, 20); back.lineTo(2, 20); back.closeSubpath();
    p.setPen(QPen(dark, 1));
    p.setBrush(mid);
    p.drawPath(back.translated(0.5, 0.5));
    // a sheet peeking out
    p.setBrush(paper);
    p.drawRect(px(5, 4, 11, 8));
    // front flap, opened towards the viewer
    QPainterPath front;
    front.moveTo(2, 20); front.lineTo(6, 11); front.lineTo(23, 11); front.lineTo(19, 20); front.closeSubpath();
    QLinearGradient g(0, 11, 0, 20);
    g.setColorAt(0, light);
    g.setColorAt(1, mid);
    p.setBrush(g);
    p.drawPath(front.translated(0.5, 0.5));
}

void diskette(QPainter& p)
{
    const QColor body(44, 88, 170), body_dark(24, 52, 110);
    QPainterPath shape;
    shape.moveTo(3, 3); shape.lineTo(19, 3); shape.lineTo(21, 5); shape.lineTo(21, 21); shape.lineTo(3, 21);
    shape.closeSubpath();
    QLinearGradient g(3, 3, 21, 21);
    g.setColorAt(0, body.lighter(125));
    g.setColorAt(1, body);
    p.setPen(QPen(body_dark, 1));
    p.setBrush(g);
    p.drawPath(shape.translated(0.5, 0.5));
    // metal shutter
    p.setPen(QPen(QColor(110, 115, 125), 1));
    p.setBrush(QColor(205, 210, 218));
    p.drawRect(px(7, 3, 10, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(body_dark);
    p.drawRect(QRectF(13, 4.5, 2.5, 4));
    // label
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.setBrush(paper);
    p.drawRect(px(6, 12, 12, 9));
    text_lines(p, 8, 14.5, 8, 3, 2.5, QColor(200, 90, 80));
}

void cut_window(QPainter& p)
{
    // a broken (dashed) frame around a small window: the part being cut out
    // light dashes between the dark ones, so that it shows on dark toolbars too
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 238, 243), 1));
    p.drawRect(px(1, 1, 21, 21));
    QPen dashed(outline, 1, Qt::CustomDashLine);
    dashed.setDashPattern({2, 2});
    p.setPen(dashed);
    p.drawRect(px(1, 1, 21, 21));
    p.setPen(QPen(QColor(40, 70, 130), 1));
    p.setBrush(paper);
    p.drawRect(px(5, 6, 13, 11));
    p.setPen(Qt::NoPen);
    QLinearGradient title(5, 6, 19, 6);
    title.setColorAt(0, QColor(40, 90, 200));
    title.setColorAt(1, QColor(110, 160, 240));
    p.setBrush(title);
    p.drawRect(QRectF(6, 7, 12, 3));
    text_lines(p, 7, 12, 9, 2, 2.5, QColor(160, 170, 185));
}

void two_pages(QPainter& p)
{
    sheet(p, 2, 2, 12, 15, 4);
    text_lines(p, 4, 7.5, 7, 3);
    sheet(p, 9, 7, 12, 15, 4);
    text_lines(p, 11, 12.5, 7, 3);
}

void clipboard(QPainter& p)
{
    const QColor board(170, 115, 60), board_dark(110, 70, 30);
    p.setPen(QPen(board_dark, 1));
    QLinearGradient g(3, 3, 20, 22);
    g.setColorAt(0, board.lighter(120));
    g.setColorAt(1, board);
    p.setBrush(g);
    p.drawRoundedRect(px(3, 3, 15, 19), 1.5, 1.5);
    sheet(p, 9, 8, 12, 14, 4);
    text_lines(p, 11, 13.5, 7, 3);
    // the clip
    p.setPen(QPen(QColor(90, 95, 105), 1));
    p.setBrush(QColor(200, 205, 212));
    p.drawRoundedRect(px(7, 1, 7, 4), 1, 1);
}

void magnifier_page(QPainter& p)
{
    sheet(p, 3, 1, 13, 18, 4);
    text_lines(p, 5, 6.5, 8, 4);
    // handle
    p.setPen(QPen(QColor(90, 60, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
    // lens
    QRadialGradient glass(13, 13, 6, 11.5, 11.5);
    glass.setColorAt(0, QColor(255, 255, 255, 230));
    glass.setColorAt(1, QColor(150, 200, 240, 200));
    p.setPen(QPen(QColor(60, 70, 90), 1.6));
    p.setBrush(glass);
    p.drawEllipse(QPointF(13.5, 13.5), 5, 5);
}

void arrow_arc(QPainter& p, qreal start_deg, const QColor& c)
{
    const QRectF r(6.5, 6.5, 13, 13);
    QPainterPath arc;
    arc.arcMoveTo(r, start_deg);
    arc.arcTo(r, start_deg, 140);
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // head at the end of the arc, pointing along it
    const QPointF tip = arc.currentPosition();
    const qreal a = qDegreesToRadians(start_deg + 140);
    const QPointF along(-std::sin(a), -std::cos(a));   // tangent (counter-clockwise, y down)
    const QPointF across(std::cos(a), -std::sin(a));
    QPolygonF head;
    head << tip + along * 3.5 << tip + across * 3 << tip - across * 3;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

void refresh_page(QPainter& p)
{
    sheet(p, 2, 1, 14, 19, 4);
    text_lines(p, 4, 6.5, 8, 2);
    const QColor green(30, 150, 50);
    // a white disc keeps the arrows readable on the page
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    arrow_arc(p, 20, green);
    arrow_arc(p, 200, green.darker(115));
}

// The text-format pictures are dark glyphs; a light key-cap behind them keeps
// them readable on dark toolbars as well as light ones.
void key_cap(QPainter& p)
{
    QLinearGradient g(0, 1, 0, 23);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(222, 228, 237));
    p.setPen(QPen(QColor(128, 138, 154), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
}

const QColor ink(20, 24, 36);

void letter(QPainter& p, const QString& text, bool bold, bool italic, bool underline)
{
    key_cap(p);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(16);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(2, underline ? 1 : 2, 20, underline ? 17 : 20), Qt::AlignCenter, text);
    if (underline) {
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(6.5, 18.5), QPointF(17.5, 18.5));
    }
}

void aligned_lines(QPainter& p, int mode)   // 0 left, 1 centre, 2 right
{
    key_cap(p);
    const int widths[] = {14, 9, 14, 10};
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        const qreal w = widths[i];
        const qreal x = mode == 0 ? 5 : mode == 1 ? 12 - w / 2 : 19 - w;
        const qreal y = 6 + i * 4;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

void big_small_a(QPainter& p)
{
    key_cap(p);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(QColor(25, 35, 90));
    p.drawText(QRectF(3, 0, 13, 20), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("A"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(40, 90, 170));
    p.drawText(QRectF(13, 0, 9, 19.5), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("a"));
}

void letter_with_brush(QPainter& p)
{
    key_cap(p);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(25, 35, 90));
    p.drawText(QRectF(2, 1, 14, 16), Qt::AlignCenter, QStringLiteral("A"));
    // colour bar under the letter
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawRect(QRectF(4, 17, 16, 3));
    // brush: wooden handle, ferrule, red tip
    p.save();
    p.translate(16.5, 10);
    p.rotate(35);
    p.setBrush(QColor(170, 110, 50));
    p.setPen(QPen(QColor(100, 60, 20), 0.8));
    p.drawRoundedRect(QRectF(-1.5, -7.5, 3, 6), 1, 1);
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(-1.8, -2, 3.6, 2.5));
    QPainterPath tip;
    tip.moveTo(-1.8, 0.5); tip.lineTo(1.8, 0.5); tip.quadTo(1.4, 3.5, 0, 5); tip.quadTo(-1.4, 3.5, -1.8, 0.5);
    p.setBrush(QColor(220, 30, 30));
    p.drawPath(tip);
    p.restore();
}

void yellow_squares(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(QColor(255, 220, 40));
    p.drawRect(px(2, 2, 13, 13));
    p.setBrush(QColor(255, 240, 120, 230));
    p.drawRect(px(8, 8, 13, 13));
}

// --- record list page icon, 24 x 24 -------------------------------------------

void record_page(QPainter& p)
{
    sheet(p, 4, 2, 16, 20, 5, QColor(255, 252, 236));
    text_lines(p, 6.5, 8.5, 11, 5, 2.6, QColor(120, 140, 190));
    // a red margin line like a notebook page
    p.setPen(QPen(QColor(220, 100, 100), 1));
    p.drawLine(QPointF(6.5, 3), QPointF(6.5, 22));
}

// --- program icon ---------------------------------------------------------------

void program_icon(QPainter& p, int size)
{
    const qreal s = size;
    p.scale(s / 128.0, s / 128.0);
    const bool tiny = size <= 16;
    const bool small = size <= 32;
    // rounded tile in ink teal
    QLinearGradient tile(0, 0, 0, 128);
    tile.setColorAt(0, QColor(42, 128, 140));
    tile.setColorAt(1, QColor(18, 70, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    // notebook page
    QPainterPath page;
    page.addRoundedRect(QRectF(30, 18, 66, 88), 6, 6);
    p.setBrush(QColor(252, 250, 240));
    p.drawPath(page);
    // binding rings on the left edge
    p.setBrush(QColor(220, 225, 230));
    if (!tiny)
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(23, 28 + i * 20, 14, 7), 3.5, 3.5);
    // ruled lines
    p.setPen(QPen(QColor(110, 150, 200), tiny ? 8 : small ? 5 : 3.5, Qt::SolidLine, Qt::RoundCap));
    const int lines = tiny ? 3 : small ? 4 : 6;
    for (int i = 0; i < lines; ++i) {
        const qreal y = 36 + i * (tiny ? 22 : small ? 16 : 11);
        p.drawLine(QPointF(44, y), QPointF(i % 2 ? 74 : 84, y));
    }
    // a small ink boat on the waves at the foot of the page
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 45, 70));
    QPainterPath hull;
    hull.moveTo(54, 94); hull.lineTo(110, 94); hull.quadTo(102, 110, 86, 110); hull.lineTo(74, 110);
    hull.quadTo(60, 108, 54, 94);
    p.drawPath(hull);
    if (!tiny) {
        QPainterPath sail;
        sail.moveTo(84, 56); sail.lineTo(84, 90); sail.lineTo(106, 90); sail.closeSubpath();
        p.setBrush(QColor(200, 60, 50));
        p.drawPath(sail);
        p.setPen(QPen(QColor(25, 45, 70), 3));
        p.drawLine(QPointF(82, 52), QPointF(82, 94));
    }
}

// --- move panel button faces, 70 x 22 -----------------------------------------

void button_face(QPainter& p, const QString& caption, bool up, bool pressed)
{
    const QRectF r(0.5, 0.5, 69, 21);
    QLinearGradient g(0, 0, 0, 22);
    if (pressed) {
        g.setColorAt(0, QColor(176, 196, 222));
        g.setColorAt(1, QColor(214, 226, 242));
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.5, QColor(236, 242, 250));
        g.setColorAt(1, QColor(206, 218, 236));
    }
    p.setPen(QPen(pressed ? QColor(60, 90, 140) : QColor(112, 132, 168), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    const qreal shift = pressed ? 1 : 0;
    // arrow
    const QColor ink = pressed ? QColor(20, 50, 110) : QColor(30, 70, 140);
    QPolygonF arrow;
    const qreal cx = 17 + shift, cy = 11 + shift;
    if (up)
        arrow << QPointF(cx, cy - 4.5) << QPointF(cx + 5, cy + 3.5) << QPointF(cx - 5, cy + 3.5);
    else
        arrow << QPointF(cx, cy + 4.5) << QPointF(cx + 5, cy - 3.5) << QPointF(cx - 5, cy - 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(arrow);
    // caption
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor(20, 30, 50));
    p.drawText(QRectF(26 + shift, shift, 40, 22), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

// --- picture-button faces of the face table --------------------------------------

enum class FaceState { normal, hover, pressed };
using ui::faces::Glyph;

void glyph(QPainter& p, Glyph g, QPointF c)
{
    switch (g) {
    case Glyph::none:
        break;
    case Glyph::plus:
    case Glyph::cross: {
        const QColor base = g == Glyph::plus ? QColor(40, 150, 60) : QColor(200, 50, 45);
        QRadialGradient disc(c - QPointF(2, 2), 8);
        disc.setColorAt(0, base.lighter(150));
        disc.setColorAt(1, base);
        p.setPen(QPen(base.darker(140), 1));
        p.setBrush(disc);
        p.drawEllipse(c, 6.5, 6.5);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        if (g == Glyph::plus) {
            p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
            p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 3.5));
        } else {
            p.drawLine(c + QPointF(-2.8, -2.8), c + QPointF(2.8, 2.8));
            p.drawLine(c + QPointF(-2.8, 2.8), c + QPointF(2.8, -2.8));
        }
        break;
    }
    case Glyph::pencil: {
        p.save();
        p.translate(c);
        p.rotate(45);
        p.setPen(QPen(QColor(120, 80, 20), 0.8));
        p.setBrush(QColor(250, 200, 60));
        p.drawRect(QRectF(-2.2, -8, 4.4, 10));
        p.setBrush(QColor(235, 140, 150));
        p.drawRect(QRectF(-2.2, -9.5, 4.4, 2));
        QPainterPath tip;
        tip.moveTo(-2.2, 2); tip.lineTo(2.2, 2); tip.lineTo(0, 7); tip.closeSubpath();
        p.setBrush(QColor(240, 215, 170));
        p.drawPath(tip);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 50));
        QPainterPath lead;
        lead.moveTo(-0.9, 5); lead.lineTo(0.9, 5); lead.lineTo(0, 7); lead.closeSubpath();
        p.drawPath(lead);
        p.restore();
        break;
    }
    case Glyph::up:
    case Glyph::down: {
        const qreal d = g == Glyph::up ? -1 : 1;
        QPolygonF arrow;
        arrow << c + QPointF(0, 7 * d) << c + QPointF(6.5, 0) << c + QPointF(2.5, 0) << c + QPointF(2.5, -6 * d)
              << c + QPointF(-2.5, -6 * d) << c + QPointF(-2.5, 0) << c + QPointF(-6.5, 0);
        QLinearGradient fill(c.x(), c.y() - 7, c.x(), c.y() + 7);
        fill.setColorAt(0, QColor(90, 150, 235));
        fill.setColorAt(1, QColor(30, 80, 170));
        p.setPen(QPen(QColor(20, 55, 125), 1));
        p.setBrush(fill);
        p.drawPolygon(arrow);
        break;
    }
    }
}

void face(QPainter& p, const ui::faces::Face& row, FaceState state)
{
    const qreal w = row.width, h = row.height;
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient fill(0, 0, 0, h);
    QColor border;
    switch (state) {
    case FaceState::normal:
        fill.setColorAt(0, QColor(255, 255, 255));
        fill.setColorAt(0.5, QColor(236, 242, 250));
        fill.setColorAt(1, QColor(206, 218, 236));
        border = QColor(112, 132, 168);
        break;
    case FaceState::hover:
        fill.setColorAt(0, QColor(255, 253, 240));
        fill.setColorAt(0.5, QColor(255, 240, 200));
        fill.setColorAt(1, QColor(250, 216, 150));
        border = QColor(214, 150, 50);
        break;
    case FaceState::pressed:
        fill.setColorAt(0, QColor(176, 196, 222));
        fill.setColorAt(1, QColor(214, 226, 242));
        border = QColor(60, 90, 140);
        break;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
    if (state == FaceState::hover) {
        p.setPen(QPen(QColor(255, 255, 255, 180), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    }
    const qreal shift = state == FaceState::pressed ? 1 : 0;
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(h >= 22 ? 13 : 12);
    p.setFont(f);
    p.setPen(QColor(20, 30, 50));
    const QString caption = QString::fromUtf16(row.caption);
    if (row.glyph == Glyph::none) {
        p.drawText(QRectF(shift, shift, w, h), Qt::AlignHCenter | Qt::AlignVCenter, caption);
        return;
    }
    glyph(p, row.glyph, QPointF(22 + shift, h / 2 + shift));
    p.drawText(QRectF(36 + shift, shift, w - 44, h), Qt::AlignHCenter | Qt::AlignVCenter, caption);
}

// --- pictures of the dialogs ----------------------------------------------------

// The record search window's document picture, 120 x 128.
void search_picture(QPainter& p)
{
    p.scale(4, 4);
    p.translate(1, 2);
    sheet(p, 5, 2, 18, 24, 6);
    text_lines(p, 8, 10, 10, 5, 3);
    p.resetTransform();
    // a magnifier over the sheet
    p.setPen(QPen(QColor(60, 70, 90), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(86, 96), QPointF(108, 118));
    p.setPen(QPen(QColor(80, 100, 140), 4));
    QRadialGradient glass(QPointF(66, 74), 26);
    glass.setColorAt(0, QColor(235, 245, 255, 220));
    glass.setColorAt(1, QColor(160, 200, 240, 200));
    p.setBrush(glass);
    p.drawEllipse(QPointF(70, 78), 22, 22);
}

// The program icon drawn at `size` pixels with its top left at `at`.
void icon_at(QPainter& p, QPointF at, qreal size)
{
    p.save();
    p.translate(at);
    p.scale(size / 128, size / 128);
    program_icon(p, 128);
    p.restore();
}

// The login dialog's banner, 312 x 53, lying behind the field and buttons.
// The dialog puts its field at 21,16 139x22 and its buttons at 169,16 and
// 233,16 (60x22) of the banner: the icon keeps to the left edge and the texts
// to the strips above and below them, so nothing of them is hidden.
void login_banner(QPainter& p)
{
    QLinearGradient sky(0, 0, 312, 53);
    sky.setColorAt(0, QColor(36, 72, 128));
    sky.setColorAt(1, QColor(104, 156, 214));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(0, 0, 312, 53);
    p.setPen(QPen(QColor(255, 255, 255, 40), 10));
    p.drawEllipse(QPointF(250, 70), 90, 50);
    icon_at(p, QPointF(2, 18), 17);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(22, 1, 200, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("砚舟记事本"));
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(220, 232, 248));
    p.drawText(QRectF(22, 39, 200, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("请输入密码"));
}

// The floating icon's default picture, 90 x 30 (installed as ico/2.jpg).
void floating_icon(QPainter& p)
{
    QLinearGradient fill(0, 0, 0, 30);
    fill.setColorAt(0, QColor(70, 120, 190));
    fill.setColorAt(1, QColor(30, 66, 128));
    p.setPen(QPen(QColor(20, 40, 80), 1));
    p.setBrush(fill);
    p.drawRect(QRectF(0.5, 0.5, 89, 29));
    icon_at(p, QPointF(4, 3), 24);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(30, 0, 58, 30), Qt::AlignCenter, QStringLiteral("记事本"));
}

bool save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    const Draw toolbar[17] = {
        blank_page, open_folder, diskette, cut_window, two_pages, clipboard, magnifier_page, refresh_page,
        [](QPainter& p) { letter(p, QStringLiteral("B"), true, false, false); },
        [](QPainter& p) { letter(p, QStringLiteral("I"), true, true, false); },
        [](QPainter& p) { letter(p, QStringLiteral("U"), false, false, true); },
        [](QPainter& p) { aligned_lines(p, 0); },
        [](QPainter& p) { aligned_lines(p, 1); },
        [](QPainter& p) { aligned_lines(p, 2); },
        big_small_a, letter_with_brush, yellow_squares,
    };
    for (int n = 0; n < 17; ++n)
        ok &= save(paint(24, 24, toolbar[n]), folder.filePath(QStringLiteral("tool_%1.png").arg(n, 2, 10, QLatin1Char('0'))));
    ok &= save(paint(24, 24, record_page), folder.filePath(QStringLiteral("page.png")));
    for (int size : {16, 32, 48, 64, 72, 96, 128})
        ok &= save(paint(size, size, [size](QPainter& p) { program_icon(p, size); }),
                   folder.filePath(QStringLiteral("icon_%1.png").arg(size)));
    const QString up = QStringLiteral("向上"), down = QStringLiteral("向下");
    ok &= save(paint(70, 22, [&](QPainter& p) { button_face(p, up, true, false); }), folder.filePath("move_up.png"));
    ok &= save(paint(70, 22, [&](QPainter& p) { button_face(p, up, true, true); }), folder.filePath("move_up_pressed.png"));
    ok &= save(paint(70, 22, [&](QPainter& p) { button_face(p, down, false, false); }), folder.filePath("move_down.png"));
    ok &= save(paint(70, 22, [&](QPainter& p) { button_face(p, down, false, true); }), folder.filePath("move_down_pressed.png"));
    for (const ui::faces::Face& row : ui::faces::table) {
        const QString stem = QString::fromLatin1(row.stem);
        const std::pair<FaceState, const char*> states[] = {
            {FaceState::normal, ""}, {FaceState::hover, "_hover"}, {FaceState::pressed, "_pressed"}};
        for (const auto& [face_state, suffix] : states) {
            const FaceState state = face_state;  // a lambda may not capture a structured binding (clang 14)
            if (state == FaceState::hover && !row.hover)
                continue;
            ok &= save(paint(row.width, row.height, [&](QPainter& p) { face(p, row, state); }),
                       folder.filePath(stem + QLatin1String(suffix) + QStringLiteral(".png")));
        }
    }
    ok &= save(paint(120, 128, search_picture), folder.filePath(QStringLiteral("search_picture.png")));
    ok &= save(paint(312, 53, login_banner), folder.filePath(QStringLiteral("login_banner.png")));
    // The floating icon's picture is a file the user may replace: a JPEG in ico/.
    QDir ico(folder.filePath(QStringLiteral("../ico")));
    if (!ico.exists())
        QDir().mkpath(ico.path());
    const QImage icon = paint(90, 30, floating_icon).convertToFormat(QImage::Format_RGB32);
    ok &= icon.save(ico.filePath(QStringLiteral("2.jpg")), "JPEG", 92);
    return ok ? 0 : 1;
}
