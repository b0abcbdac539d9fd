#pragma once
// The note editor: a QTextEdit with the operations the notebook's windows use
// (RTF content, modified flag, selection in characters, character and
// paragraph format records, background colour, auto wrap, events).
#include <QPoint>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class TextCounts;

// Character format of a selection. size is in whole points; line_height is
// the baseline offset in half-points (positive raises the text); style holds
// the Style bits below; colour is 0x00BBGGRR, or automatic_colour.
struct CharFormat {
    QString font_name = QStringLiteral("宋体");
    int size = 9;
    int line_height = 0;
    int style = 0;
    quint32 colour = 0xFF000000u;
};

// Paragraph format of a selection. Indents are in pixels (1 pixel = 15
// twips), all three measured from the page edge: first_indent is where the
// first line starts, other_indent where the other lines start. bullets is 1
// for bulleted paragraphs. alignment is 1 left, 2 centre, 3 right (and 4
// justified, which text from other word processors may have); 0 applies as
// left.
struct ParaFormat {
    int bullets = 0;
    int first_indent = 0;
    int other_indent = 0;
    int right_indent = 0;
    int alignment = 0;
};

constexpr quint32 automatic_colour = 0xFF000000u;

enum Style : int { style_bold = 1, style_italic = 2, style_underline = 4, style_strikeout = 8 };

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    QString content() const;                       // the whole document as RTF text (7-bit)
    QByteArray content_bytes() const;              // the same as bytes
    // RTF, or plain text when it does not start with "{\rtf"; "" empties.
    // Plain text takes the default character format. Clears the undo history
    // and the modified flag; emits no content_changed. The caret goes to the
    // start. Each load (load_file too) shows a new QTextDocument, with the
    // editor's settings: a document() pointer does not outlive a load.
    void set_content(const QString& text);
    // An RTF file, or a text file in UTF-8, UTF-16 or GBK (decode_text);
    // false (and nothing changed) when it is no regular file, unreadable or
    // larger than max_file_size; on success sets the modified flag and
    // clears the undo history. Emits no content_changed.
    bool load_file(const QString& path);
    bool modified() const;
    void clear_modified();

    int selection_start() const;                   // positions count one per character and one per paragraph break
    int selection_length() const;
    // Clamped to the text; a negative length selects to the end. The caret
    // ends at start + length.
    void set_selection(int start, int length = 0);
    void delete_selection();                       // the clipboard is untouched
    // The editor's own find: position of the first hit at or after start
    // (within one paragraph), or -1.
    int find_editor_text(int start, bool case_sensitive, const QString& text) const;

    CharFormat get_selection_char_format() const;
    void set_selection_char_format(const CharFormat& format);
    // Runs `change` on the record of every run of the selection (or on the
    // typing format when nothing is selected) and applies each result to its
    // own run: a change of one member keeps every run's other members.
    void change_selection_char_format(const std::function<void(CharFormat&)>& change);
    void set_default_char_format(const CharFormat& format);
    // The paragraph format that an empty or plain-text content takes when it
    // is loaded (set_content, load_file); RTF content keeps its own. Until it
    // is set, loaded paragraphs keep the fresh format.
    void set_default_para_format(const ParaFormat& format);
    ParaFormat get_selection_para_format() const;
    void set_selection_para_format(const ParaFormat& format);

    quint32 background_colour() const;             // 0x00BBGGRR
    void set_background_colour(quint32 bgr);       // on the editor itself, so no style sheet/skin overrides it
    bool auto_wrap() const;
    void set_auto_wrap(bool on);

    // Text length in GBK bytes, as the Windows text of the editor: a
    // paragraph break counts two bytes (CR LF), a character GBK cannot hold
    // one ("?").
    int gbk_byte_length() const;
    // 0-based line of a position: wrapped lines and line breaks count, as
    // the text is laid out.
    int line_of_position(int position) const;

    static constexpr qint64 max_file_size = 64 * 1024 * 1024;

    // Only pictures the notes themselves hold; nothing is ever fetched.
    QVariant loadResource(int type, const QUrl& name) override;

    // The editor's own undo and redo; content_changed follows once the
    // caret is where they put it.
    void undo();
    void redo();

signals:
    // The user's changes (not set_content). A change made by a key, an input
    // method, a paste, a drop, undo or redo is told once the editor has put
    // the caret after it, so the line of the caret is the new one.
    void content_changed();
    void content_replaced();                       // after set_content and load_file put in a new document
    void left_button_down();
    void right_button_down(const QPoint& global_pos);
    void double_clicked();

protected:
    // left_button_down is emitted after the caret has moved to the click
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;   // the program shows its own menu
    // Copy and paste go as RTF ("text/rtf"), so pictures, kept objects and
    // every format member survive them. A picture offered as an image, and
    // the pictures of pasted HTML, become pictures of the note
    // (pasted_pictures.h); plain text as Qt pastes it. A drop is a paste.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // a style sheet's font must not replace the default character format
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void on_contents_change(int position, int removed, int added);
    void on_contents_changed();
    void replace_document(const std::function<void(QTextDocument*)>& fill, bool plain);
    void apply_default_to_unformatted(QTextDocument* doc);
    // Wraps at word boundaries, or anywhere while a paragraph holds a long
    // run without a break opportunity (unbroken_runs.h): the text stays as
    // it is, only the layout changes.
    void follow_unbroken_runs(const TextCounts& counts);

    quint32 background_ = 0x00FFFFFFu;
    CharFormat default_format_;
    std::optional<ParaFormat> default_para_format_;
    std::unique_ptr<TextCounts> counts_;   // of the shown document, kept up to date from its changes
    bool change_pending_ = false;          // a change of the text that content_changed has not told yet
    int holding_ = 0;                      // inside an operation that places the caret after its change

    // Holds content_changed back while an operation of the editor runs, and
    // tells a change it made at its end.
    class HoldChange {
    public:
        explicit HoldChange(RichEdit* edit) : edit_(edit) { ++edit_->holding_; }
        ~HoldChange();
        HoldChange(const HoldChange&) = delete;
        HoldChange& operator=(const HoldChange&) = delete;

    private:
        RichEdit* edit_;
    };
};

}  // namespace platform
