#pragma once
// The note editor: a QTextEdit with the operations the notebook's windows use
// (RTF content, modified flag, selection in characters, character and
// paragraph format records, background colour, auto wrap, events).
#include <QPoint>
#include <QString>
#include <QTextEdit>

namespace platform {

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
// twips); other_indent is absolute (from the left margin), first_indent is
// the first line's indent from the left margin as well. bullets is 1 for a
// bulleted paragraph, alignment 1 left, 2 right, 3 centre (0 leaves it).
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

    QString content() const;                       // the whole document as RTF text (7-bit)
    // RTF, or plain text when it does not start with "{\rtf"; "" empties.
    // Clears the undo history and the modified flag; emits no content_changed.
    void set_content(const QString& text);
    // RTF or plain GBK text file; false (and nothing changed) when unreadable
    // or too large; on success sets the modified flag; undo history cleared.
    bool load_file(const QString& path);
    bool modified() const;
    void clear_modified();

    int selection_start() const;                   // positions count one per character and one per paragraph break
    int selection_length() const;
    void set_selection(int start, int length = 0); // clamped to the text

    CharFormat get_selection_char_format() const;
    void set_selection_char_format(const CharFormat& format);
    void set_default_char_format(const CharFormat& format);
    ParaFormat get_selection_para_format() const;
    void set_selection_para_format(const ParaFormat& format);

    quint32 background_colour() const;             // 0x00BBGGRR
    void set_background_colour(quint32 bgr);       // on the editor itself, so no style sheet/skin overrides it
    bool auto_wrap() const;
    void set_auto_wrap(bool on);

    int gbk_byte_length() const;                   // text length in GBK bytes
    int line_of_position(int position) const;      // 0-based visual line of a position

    static constexpr qint64 max_file_size = 64 * 1024 * 1024;

signals:
    void content_changed();                        // the user's changes (not set_content)
    void left_button_down();
    void right_button_down(const QPoint& global_pos);
    void double_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void on_contents_change(int position, int removed, int added);

    bool loading_ = false;
    quint32 background_ = 0x00FFFFFFu;
};

}  // namespace platform
