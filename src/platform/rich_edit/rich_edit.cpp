#include "platform/rich_edit/rich_edit.h"

#include <QFile>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/rtf/rtf.h"

namespace platform {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    connect(document(), &QTextDocument::contentsChange, this, &RichEdit::on_contents_change);
}

QString RichEdit::content() const { return rtf::write(*document()); }

void RichEdit::set_content(const QString& text)
{
    loading_ = true;
    rtf::read(text, document());
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    loading_ = false;
}

bool RichEdit::load_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > max_file_size) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    QString text;
    if (bytes.startsWith("{\\rtf")) {
        text = QString::fromLatin1(bytes);
    } else {
        QStringDecoder decoder("GB18030");
        text = decoder.isValid() ? QString(decoder(bytes)) : QString::fromLocal8Bit(bytes);
    }
    set_content(text.startsWith(QLatin1String("{\\rtf")) ? text : text);
    document()->setModified(true);
    return true;
}

bool RichEdit::modified() const { return document()->isModified(); }
void RichEdit::clear_modified() { document()->setModified(false); }

int RichEdit::selection_start() const { return textCursor().selectionStart(); }
int RichEdit::selection_length() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichEdit::set_selection(int start, int length)
{
    const int end_limit = document()->characterCount() - 1;
    start = qBound(0, start, end_limit);
    const int end = qBound(start, start + qMax(0, length), end_limit);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

CharFormat RichEdit::get_selection_char_format() const { return CharFormat{}; }
void RichEdit::set_selection_char_format(const CharFormat&) {}
void RichEdit::set_default_char_format(const CharFormat&) {}
ParaFormat RichEdit::get_selection_para_format() const { return ParaFormat{}; }
void RichEdit::set_selection_para_format(const ParaFormat&) {}

quint32 RichEdit::background_colour() const { return background_; }
void RichEdit::set_background_colour(quint32 bgr)
{
    background_ = bgr & 0x00FFFFFFu;
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    setPalette(p);
}

bool RichEdit::auto_wrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
void RichEdit::set_auto_wrap(bool on) { setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

int RichEdit::gbk_byte_length() const
{
    int n = 0;
    for (QChar c : document()->toPlainText()) n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

int RichEdit::line_of_position(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return block.isValid() ? block.firstLineNumber() : 0;
}

void RichEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit left_button_down();
    if (event->button() == Qt::RightButton) emit right_button_down(event->globalPosition().toPoint());
    QTextEdit::mousePressEvent(event);
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit double_clicked();
    QTextEdit::mouseDoubleClickEvent(event);
}

void RichEdit::on_contents_change(int, int removed, int added)
{
    if (loading_ || (removed == 0 && added == 0)) return;
    emit content_changed();
}

}  // namespace platform
