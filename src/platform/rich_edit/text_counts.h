#pragma once
// What the status bar shows of a document, kept up to date from its changes
// so that a keystroke costs the paragraphs it touched, not the whole note:
// the text's length in GBK bytes and the line of a position; and, for the
// wrap mode, how many paragraphs hold a long run without a break
// opportunity (unbroken_runs.h).
#include <QtGlobal>

#include <memory>

class QTextDocument;

namespace platform {

class TextCounts {
public:
    // Counts the whole document once; from then on each change is counted
    // by changed(). The document must outlive this object's use of it.
    explicit TextCounts(QTextDocument* document);
    ~TextCounts();
    TextCounts(const TextCounts&) = delete;
    TextCounts& operator=(const TextCounts&) = delete;

    // The document's contentsChange: the paragraphs from the one holding
    // `position` to the one holding `position + added` are measured again;
    // the paragraphs the change removed take their lengths with them.
    void changed(int position, int added);

    // The text length in GBK bytes: a paragraph break counts two bytes (CR
    // LF), a character GBK cannot hold one ("?").
    qint64 gbk_bytes() const;

    // Paragraphs that hold a run of long_unbroken_run characters or more
    // without a line break opportunity.
    int unbroken_paragraphs() const;

    // 0-based line of a position: wrapped lines and line breaks count, as
    // the text is laid out (up to the position, if that has not happened).
    int line_of_position(int position);

    struct Tally;   // shared with the paragraphs' own records

private:
    QTextDocument* document_;
    std::unique_ptr<Tally, void (*)(Tally*)> tally_;
};

} // namespace platform
