#include "platform/rich_edit/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <algorithm>
#include <vector>

#include "platform/gbk/text_decoding.h"
#include "platform/rich_edit/closed_document.h"
#include "platform/rich_edit/formats.h"
#include "platform/rich_edit/pasted_pictures.h"
#include "platform/rich_edit/picture_placeholder.h"
#include "platform/rich_edit/regular_file.h"
#include "platform/rich_edit/text_counts.h"
#include "platform/rich_edit/unbroken_runs.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_pictures.h"

namespace platform {

namespace {

// Chinese Windows font names draw with an installed CJK font; the name
// itself stays what the note says.
void substitute_windows_fonts()
{
    static bool done = false;
    if (done) return;
    done = true;
    const QStringList cjk{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                          QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback")};
    const QStringList names{QStringLiteral("宋体"),   QStringLiteral("新宋体"),   QStringLiteral("黑体"),
                            QStringLiteral("楷体"),   QStringLiteral("仿宋"),     QStringLiteral("微软雅黑"),
                            QStringLiteral("隶书"),   QStringLiteral("幼圆"),     QStringLiteral("楷体_GB2312"),
                            QStringLiteral("仿宋_GB2312"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                            QStringLiteral("SimHei"), QStringLiteral("KaiTi"),    QStringLiteral("FangSong"),
                            QStringLiteral("Microsoft YaHei")};
    for (const QString& name : names) QFont::insertSubstitutions(name, cjk);
}

QTextCharFormat qt_format_of(const CharFormat& record)
{
    QTextCharFormat f;
    formats::apply_char_record(f, record);
    return f;
}

// Every paragraph from the one holding `start` to the one holding `end`
// takes all members of the record.
void apply_para_format(QTextDocument* doc, int start, int end, const ParaFormat& record)
{
    QTextBlock first = doc->findBlock(start);
    const QTextBlock last = doc->findBlock(end);
    QTextCursor edit(doc);
    edit.beginEditBlock();
    QTextList* list = nullptr;
    if (record.bullets == 1) {
        // join the list of the paragraph before, as one bulleted run
        const QTextBlock before = first.previous();
        if (before.isValid() && before.textList()) list = before.textList();
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        edit.setPosition(block.position());
        QTextBlockFormat bf = block.blockFormat();
        formats::apply_para_record(bf, record);
        edit.setBlockFormat(bf);
        if (record.bullets == 1) {
            if (block.length() > 1 && block.textList() == nullptr) {
                // its bullet is drawn in the format of its first character
                QTextCursor first(block);
                first.movePosition(QTextCursor::NextCharacter);
                edit.setBlockCharFormat(first.charFormat());
            }
            if (!list) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                list = edit.createList(lf);
            } else if (block.textList() != list) {
                list->add(block);
            }
        } else if (QTextList* old = block.textList()) {
            old->remove(block);
            QTextBlockFormat plain = block.blockFormat();
            plain.setIndent(0);
            edit.setBlockFormat(plain);
        }
        if (block == last) break;
    }
    edit.endEditBlock();
}

}  // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    substitute_windows_fonts();
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setIndentWidth(24);
    document()->setDefaultFont(formats::font_of(default_format_));
    replace_document([this](QTextDocument* doc) { rtf::read(QString(), doc, qt_format_of(default_format_)); }, true);
    setCurrentCharFormat(qt_format_of(default_format_));
    set_background_colour(0x00FFFFFFu);
}

RichEdit::~RichEdit() { disconnect(document(), nullptr, this, nullptr); }

QString RichEdit::content() const { return rtf::write(*document()); }
QByteArray RichEdit::content_bytes() const { return rtf::write_bytes(*document()); }

void RichEdit::replace_document(const std::function<void(QTextDocument*)>& fill, bool plain)
{
    // The new content is built in a document of its own that no editor
    // shows, with layout off: filling the shown document would make the
    // editor follow every insert. It takes the shown document's settings.
    QTextDocument* previous = document();
    auto* doc = new ClosedDocument(this);   // the editor's child: its pictures load through loadResource() alone
    doc->setUndoRedoEnabled(false);
    doc->setLayoutEnabled(false);
    doc->setPageSize(QSizeF(0, 0));        // nothing is laid out until the editor gives the width
    doc->setDefaultFont(previous->defaultFont());
    doc->setIndentWidth(previous->indentWidth());
    doc->setDocumentMargin(previous->documentMargin());
    doc->setDefaultTextOption(previous->defaultTextOption());
    doc->documentLayout()->setPaintDevice(viewport());
    fill(doc);   // the reader gives text without a format of its own the default one
    install_picture_placeholder_painter(doc);
    if (plain && default_para_format_)
        apply_para_format(doc, 0, std::max(0, doc->characterCount() - 1), *default_para_format_);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    auto counts = std::make_unique<TextCounts>(doc);
    doc->setLayoutEnabled(true);

    // Shown, it is laid out as far as the editor shows it, with the caret
    // at the start; the rest follows in the background. The old document
    // goes at once (a few milliseconds for a large note): left for later,
    // its own background layout would go on.
    const bool ours = previous->parent() == this;   // else the editor deletes its first one itself
    if (ours) disconnect(previous, nullptr, this, nullptr);
    // The editor gives a document its wrap mode when it shows it: the mode
    // this one's runs ask for is set first, so its first layout follows it.
    // The old document is not laid out again for it.
    previous->setLayoutEnabled(false);
    follow_unbroken_runs(*counts);
    setDocument(doc);
    setTextCursor(QTextCursor(doc));
    counts_ = std::move(counts);
    change_pending_ = false;
    connect(doc, &QTextDocument::contentsChange, this, &RichEdit::on_contents_change);
    connect(doc, &QTextDocument::contentsChanged, this, &RichEdit::on_contents_changed);
    if (ours) delete previous;
    emit content_replaced();
}

void RichEdit::set_content(const QString& text)
{
    replace_document([&](QTextDocument* doc) { rtf::read(text, doc, qt_format_of(default_format_)); },
                     !rtf::is_rtf(QStringView(text)));
}

bool RichEdit::load_file(const QString& path)
{
    QByteArray bytes;
    if (read_regular_file(path, max_file_size, &bytes) != FileReading::read) return false;
    if (rtf::is_rtf(QByteArrayView(bytes))) {
        replace_document([&](QTextDocument* doc) { rtf::read(QByteArrayView(bytes), doc, qt_format_of(default_format_)); },
                         false);
    } else {
        // text in whatever encoding this desktop or another one wrote it
        const QString text = decode_text(bytes);
        bytes.clear();
        replace_document([&](QTextDocument* doc) { rtf::read(text, doc, qt_format_of(default_format_)); },
                         !rtf::is_rtf(QStringView(text)));
    }
    document()->setModified(true);
    return true;
}

void RichEdit::apply_default_to_unformatted(QTextDocument* doc)
{
    // Text that carries no font of its own (plain text, an empty note)
    // takes the default character format.
    const QTextCharFormat def = qt_format_of(default_format_);
    const auto unformatted = [](const QTextCharFormat& f) {
        return !f.hasProperty(QTextFormat::FontFamilies) && !f.hasProperty(QTextFormat::FontFamily)
               && !f.hasProperty(QTextFormat::FontPointSize);
    };
    std::vector<std::pair<int, int>> ranges;   // collected first: formatting moves fragments
    std::vector<int> empty_blocks;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1 && unformatted(block.charFormat())) empty_blocks.push_back(block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && unformatted(fragment.charFormat()))
                ranges.emplace_back(fragment.position(), fragment.position() + fragment.length());
        }
    }
    if (empty_blocks.empty() && ranges.empty()) return;
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const int position : empty_blocks) {
        c.setPosition(position);
        c.setBlockCharFormat(def);
    }
    for (const auto& [from, to] : ranges) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.mergeCharFormat(def);
    }
    c.endEditBlock();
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
    const int last = std::max(0, document()->characterCount() - 1);
    start = std::clamp(start, 0, last);
    const int end = length < 0 ? last : static_cast<int>(std::clamp<qint64>(qint64(start) + length, start, last));
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichEdit::delete_selection()
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) return;
    c.removeSelectedText();
    setTextCursor(c);
}

int RichEdit::find_editor_text(int start, bool case_sensitive, const QString& text) const
{
    if (text.isEmpty()) return -1;
    const int last = std::max(0, document()->characterCount() - 1);
    if (start > last) return -1;
    const QTextCursor hit = document()->find(text, std::max(0, start),
                                             case_sensitive ? QTextDocument::FindCaseSensitively
                                                            : QTextDocument::FindFlags());
    return hit.isNull() ? -1 : hit.selectionStart();
}

CharFormat RichEdit::get_selection_char_format() const
{
    QTextCursor c = textCursor();
    QTextCharFormat f;
    if (c.hasSelection()) {
        QTextCursor first(document());
        first.setPosition(c.selectionStart() + 1);
        f = first.charFormat();
    } else {
        f = currentCharFormat();
    }
    return formats::char_record(f, document()->defaultFont());
}

void RichEdit::set_selection_char_format(const CharFormat& record)
{
    change_selection_char_format([&record](CharFormat& format) { format = record; });
}

void RichEdit::change_selection_char_format(const std::function<void(CharFormat&)>& change)
{
    const QFont default_font = document()->defaultFont();
    // the format with the change made to its record
    const auto changed = [&](QTextCharFormat f) {
        CharFormat record = formats::char_record(f, default_font);
        change(record);
        formats::apply_char_record(f, record);
        return f;
    };
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        setCurrentCharFormat(changed(currentCharFormat()));
        return;
    }
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // every fragment keeps what the change does not touch (its own members,
    // highlight, pictures); the ranges are collected first, as changing
    // formats rearranges the fragments
    struct Range {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Range> ranges;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to) continue;
            ranges.push_back({from, to, changed(fragment.charFormat())});
        }
    }
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const Range& r : ranges) {
        edit.setPosition(r.from);
        edit.setPosition(r.to, QTextCursor::KeepAnchor);
        edit.setCharFormat(r.format);
    }
    edit.endEditBlock();
}

void RichEdit::set_default_char_format(const CharFormat& record)
{
    default_format_ = record;
    document()->setDefaultFont(formats::font_of(record));
    apply_default_to_unformatted(document());
    if (document()->isEmpty()) {
        // the empty paragraph's own format is what typing there takes
        const bool was_modified = document()->isModified();
        QTextCursor(document()).setBlockCharFormat(qt_format_of(record));
        document()->setModified(was_modified);
        setCurrentCharFormat(qt_format_of(record));
    }
}

ParaFormat RichEdit::get_selection_para_format() const
{
    const QTextBlock block = document()->findBlock(textCursor().selectionStart());
    return formats::para_record(block.blockFormat(), block.textList() != nullptr);
}

void RichEdit::set_selection_para_format(const ParaFormat& record)
{
    const QTextCursor selection = textCursor();
    apply_para_format(document(), selection.selectionStart(), selection.selectionEnd(), record);
}

void RichEdit::set_default_para_format(const ParaFormat& record) { default_para_format_ = record; }

quint32 RichEdit::background_colour() const { return background_; }

void RichEdit::set_background_colour(quint32 bgr)
{
    background_ = bgr & 0x00FFFFFFu;
    const QColor colour = rtf::colour_of_bgr(background_);
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
    // the editor's own style sheet wins over any skin's
    setStyleSheet(QStringLiteral("QTextEdit { background: %1; }").arg(colour.name()));
}

bool RichEdit::auto_wrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
void RichEdit::set_auto_wrap(bool on) { setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

int RichEdit::gbk_byte_length() const { return static_cast<int>(std::min<qint64>(counts_->gbk_bytes(), INT_MAX)); }

int RichEdit::line_of_position(int position) const { return counts_->line_of_position(position); }

void RichEdit::mousePressEvent(QMouseEvent* event)
{
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit left_button_down();
    else if (event->button() == Qt::RightButton) emit right_button_down(event->globalPosition().toPoint());
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit double_clicked();
}

void RichEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

QVariant RichEdit::loadResource(int type, const QUrl& name)
{
    // A picture moved here from another document without its display copy:
    // the copy is made again from the bytes its format keeps, within the
    // note's picture budget. Every other name loads nothing: the documents
    // the editor shows never go on to Qt's own loader (closed_document.h).
    if (type != QTextDocument::ImageResource || name.scheme() != QLatin1String(rtf::picture_scheme)) return QVariant();
    return rtf::make_display_copy(document(), name.toString());
}

namespace {
const QString rtf_mime = QStringLiteral("text/rtf");
}

QMimeData* RichEdit::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return QTextEdit::createMimeDataFromSelection();
    const QTextDocumentFragment selection = c.selection();
    auto* data = new QMimeData;
    data->setText(selection.toPlainText());
    data->setHtml(selection.toHtml());
    QTextDocument piece;
    piece.setDefaultFont(document()->defaultFont());
    QTextCursor(&piece).insertFragment(selection);
    data->setData(rtf_mime, rtf::write_bytes(piece));
    return data;
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(rtf_mime) || pasted::offers_picture(source) || QTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData* source)
{
    const HoldChange hold(this);
    // Read beside the note: pictures count against the note's budget and
    // their display copies are the note's already. RTF first (it keeps
    // every format), then a picture, then what Qt reads as rich text, whose
    // pictures become the note's too; plain text as Qt pastes it.
    ClosedDocument piece;
    piece.setDefaultFont(document()->defaultFont());
    const QByteArray bytes = source->data(rtf_mime);
    const QStringList formats = source->formats();
    if (rtf::is_rtf(QByteArrayView(bytes))) {
        rtf::read_for_insert(QByteArrayView(bytes), &piece, document());
    } else if (pasted::offers_picture(source)) {
        pasted::read_picture(source, &piece, document());
    } else if (!formats.isEmpty() && formats.first() == QLatin1String("text/markdown")) {
        QTextCursor(&piece).insertFragment(
            QTextDocumentFragment::fromMarkdown(QString::fromUtf8(source->data(QStringLiteral("text/markdown")))));
        pasted::adopt_pictures(&piece, document());
    } else if (source->hasFormat(QStringLiteral("application/x-qrichtext"))) {
        pasted::read_html(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")
                              + QString::fromUtf8(source->data(QStringLiteral("application/x-qrichtext"))),
                          &piece, document());
    } else if (source->hasHtml()) {
        pasted::read_html(source->html(), &piece, document());
    } else {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor c = textCursor();
    c.insertFragment(QTextDocumentFragment(&piece));
    setTextCursor(c);
    ensureCursorVisible();
}

void RichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) document()->setDefaultFont(formats::font_of(default_format_));
}

// Told before the layout follows the change, so a run that the change made
// long (or broke up) is laid out in the wrap mode it asks for.
void RichEdit::on_contents_change(int position, int removed, int added)
{
    if (removed == 0 && added == 0) return;
    counts_->changed(position, added);
    follow_unbroken_runs(*counts_);
    change_pending_ = true;
}

void RichEdit::follow_unbroken_runs(const TextCounts& counts)
{
    // The editor keeps the mode and gives it to the shown document (which
    // is then laid out anew) while auto wrap is on, and again when auto
    // wrap is switched on.
    setWordWrapMode(wrap_mode_for(counts.unbroken_paragraphs() > 0));
}

// The document reports its change first, then lays it out, then reports that
// it is done: the change goes out once the layout has followed it, so that
// the line of a position is read from the new layout.
void RichEdit::on_contents_changed()
{
    if (!change_pending_ || holding_ > 0) return;
    change_pending_ = false;
    emit content_changed();
}

RichEdit::HoldChange::~HoldChange()
{
    if (--edit_->holding_ == 0) edit_->on_contents_changed();
}

void RichEdit::undo()
{
    const HoldChange hold(this);
    QTextEdit::undo();
}

void RichEdit::redo()
{
    const HoldChange hold(this);
    QTextEdit::redo();
}

void RichEdit::keyPressEvent(QKeyEvent* event)
{
    const HoldChange hold(this);
    QTextEdit::keyPressEvent(event);
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const HoldChange hold(this);
    QTextEdit::inputMethodEvent(event);
}

void RichEdit::dropEvent(QDropEvent* event)
{
    const HoldChange hold(this);
    QTextEdit::dropEvent(event);
}

}  // namespace platform
