#include "platform/rich_edit/text_counts.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

#include "platform/gbk/gbk.h"
#include "platform/rich_edit/unbroken_runs.h"

namespace platform {

// The running totals of the paragraphs' GBK lengths and of the paragraphs
// that hold a long unbroken run, and how far the
// paragraphs' line counts (the document's own, QTextBlock::setLineCount) are
// known to match their layout. Each paragraph's record holds on to it, so a
// paragraph that goes (deleted, merged, or with its document) takes its
// length off the total whenever that happens.
struct TextCounts::Tally {
    qint64 bytes = 0;
    int unbroken = 0;
    int holders = 1;   // the TextCounts, then one per paragraph record
    // The first `lines_known` paragraphs carry their laid-out line count, as
    // laid out under `layout_key`.
    int lines_known = 0;
    QString layout_key;

    void release()
    {
        if (--holders == 0) delete this;
    }
};

namespace {

// A paragraph's GBK length and whether it holds a long unbroken run, as last
// measured. The paragraph owns it.
struct ParagraphRecord : QTextBlockUserData {
    explicit ParagraphRecord(TextCounts::Tally* t) : tally(t) { ++tally->holders; }
    ~ParagraphRecord() override
    {
        tally->bytes -= bytes;
        tally->unbroken -= unbroken ? 1 : 0;
        tally->release();
    }
    TextCounts::Tally* tally;
    int bytes = 0;
    bool unbroken = false;
};

// Measures the paragraph (again) and puts the difference into the total.
void measure(QTextBlock block, TextCounts::Tally* tally)
{
    auto* record = static_cast<ParagraphRecord*>(block.userData());
    if (!record || record->tally != tally) {
        record = new ParagraphRecord(tally);
        block.setUserData(record);   // deletes an older record, which takes its length off its own tally
    }
    const QString text = block.text();
    const qsizetype bytes = gbk::byte_length(text);
    tally->bytes += bytes - record->bytes;
    record->bytes = static_cast<int>(bytes);
    const bool unbroken = holds_unbroken_run(text);
    tally->unbroken += int(unbroken) - int(record->unbroken);
    record->unbroken = unbroken;
}

// What decides how paragraphs break into lines, besides their own text and
// formats: when it changes, every paragraph's count is laid out anew.
QString layout_key(const QTextDocument* doc)
{
    return QString::number(doc->pageSize().width()) + u'|' + doc->defaultFont().toString() + u'|'
           + QString::number(int(doc->defaultTextOption().wrapMode())) + u'|'
           + QString::number(doc->documentMargin()) + u'|' + QString::number(doc->indentWidth());
}

// Lines of a paragraph as laid out, or 0 while it has no layout yet.
int laid_out_lines(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    return layout ? layout->lineCount() : 0;
}

} // namespace

TextCounts::TextCounts(QTextDocument* document)
    : document_(document), tally_(new Tally, [](Tally* t) { t->release(); })
{
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) measure(block, tally_.get());
}

TextCounts::~TextCounts() = default;

void TextCounts::changed(int position, int added)
{
    QTextBlock block = document_->findBlock(position);
    if (!block.isValid()) block = document_->lastBlock();
    const QTextBlock last = document_->findBlock(position + added);
    tally_->lines_known = std::min(tally_->lines_known, block.blockNumber());
    for (; block.isValid(); block = block.next()) {
        measure(block, tally_.get());
        if (block == last) break;
    }
}

qint64 TextCounts::gbk_bytes() const
{
    return tally_->bytes + 2 * qint64(std::max(0, document_->blockCount() - 1));
}

int TextCounts::unbroken_paragraphs() const { return tally_->unbroken; }

int TextCounts::line_of_position(int position)
{
    const int last = std::max(0, document_->characterCount() - 1);
    position = std::clamp(position, 0, last);
    QTextBlock target = document_->findBlock(position);
    if (!target.isValid()) return 0;
    // lays out the text up to this paragraph if that has not happened yet
    document_->documentLayout()->blockBoundingRect(target);

    Tally& tally = *tally_;
    const QString key = layout_key(document_);
    if (key != tally.layout_key) {
        tally.layout_key = key;
        tally.lines_known = 0;
    }
    // The paragraphs before the target that are not known yet take their
    // count from their layout; one without a layout counts its line breaks
    // and stays unknown until it is laid out.
    if (tally.lines_known < target.blockNumber()) {
        bool all_laid_out = true;
        int number = tally.lines_known;
        for (QTextBlock block = document_->findBlockByNumber(number); block.isValid() && block != target;
             block = block.next(), ++number) {
            int lines = laid_out_lines(block);
            if (lines == 0) {
                lines = 1 + static_cast<int>(block.text().count(QChar::LineSeparator));
                all_laid_out = false;
            }
            if (block.lineCount() != lines) block.setLineCount(lines);
            if (all_laid_out) tally.lines_known = number + 1;
        }
    }

    int line = target.firstLineNumber();
    const QTextLayout* layout = target.layout();
    if (layout && layout->lineCount() > 0) {
        const QTextLine in_block = layout->lineForTextPosition(position - target.position());
        if (in_block.isValid()) line += in_block.lineNumber();
    } else {
        line += static_cast<int>(target.text().left(position - target.position()).count(QChar::LineSeparator));
    }
    return line;
}

} // namespace platform
