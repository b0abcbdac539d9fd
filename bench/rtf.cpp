// Times the RTF reader and writer on generated notes of about 1 MB and 10 MB
// of RTF (Chinese and ASCII text in runs of several fonts, sizes, colours and
// styles; paragraphs with indents, alignment and bullets), and sets each
// against Qt's own HTML path on the same content: setHtml for reading,
// toHtml for writing. A ratio above 1 means the RTF path is that many times
// faster. The goal is to be faster than the HTML path.
//
//   bench_rtf [--runs N]   (best of N runs, default 3)
#include "best_time.h"
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstdio>

#include "platform/rtf/rtf.h"

namespace {

// Fills the document with paragraphs until its RTF is about `bytes` long.
void make_note(QTextDocument& doc, qsizetype bytes)
{
    const QString chinese = QStringLiteral("砚舟记事本把每一篇记录都保存为富文本，这里是一段用来测量速度的中文内容。");
    const QString ascii = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789. ");
    const QStringList fonts{QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("Arial"), QStringLiteral("楷体")};
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 0), QColor(0, 128, 255), QColor(0, 160, 64)};
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    QTextCursor c(&doc);
    QTextList* list = nullptr;
    int paragraph = 0;
    const qsizetype per_paragraph = 1400;   // RTF bytes one paragraph below comes to, roughly
    const int paragraphs = static_cast<int>(bytes / per_paragraph);
    for (; paragraph < paragraphs; ++paragraph) {
        if (paragraph > 0) c.insertBlock();
        QTextBlockFormat bf;
        bf.setAlignment(paragraph % 7 == 3 ? Qt::AlignHCenter : Qt::AlignLeft);
        bf.setTextIndent(paragraph % 2 ? 20 : 0);
        bf.setLeftMargin(paragraph % 5 == 0 ? 10 : 0);
        c.setBlockFormat(bf);
        if (paragraph % 9 == 4) {
            if (!list) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                list = c.createList(lf);
            } else {
                list->add(c.block());
            }
        } else {
            list = nullptr;
        }
        for (int run = 0; run < 6; ++run) {
            QTextCharFormat f;
            const int k = (paragraph + run) % 4;
            f.setFontFamilies({fonts[k]});
            f.setFontPointSize(9 + (run % 3) * 3);
            if (run % 2) f.setForeground(colours[k]);
            f.setFontWeight(run == 2 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run == 4);
            f.setFontUnderline(run == 5);
            c.insertText(run % 3 == 1 ? ascii : chinese, f);
        }
    }
}

using bench::best_ms;

void time_note(qsizetype target, int runs)
{
    QTextDocument source;
    make_note(source, target);
    const QByteArray rtf = platform::rtf::write_bytes(source);
    const QString html = source.toHtml();

    QTextDocument rtf_doc;
    rtf_doc.setDefaultFont(source.defaultFont());
    rtf_doc.documentLayout();
    const double rtf_read = best_ms(runs, [&] { platform::rtf::read(QByteArrayView(rtf), &rtf_doc); });
    QByteArray written;
    const double rtf_write = best_ms(runs, [&] { written = platform::rtf::write_bytes(rtf_doc); });

    QTextDocument html_doc;
    html_doc.documentLayout();
    const double html_read = best_ms(runs, [&] { html_doc.setHtml(html); });
    QString html_written;
    const double html_write = best_ms(runs, [&] { html_written = html_doc.toHtml(); });

    std::printf("note: %.1f MB of RTF (%.1f MB of HTML), %d characters, %d paragraphs%s\n", rtf.size() / 1048576.0,
                html.toUtf8().size() / 1048576.0, rtf_doc.characterCount(), rtf_doc.blockCount(),
                written == rtf ? "" : "  (WRITTEN RTF DIFFERS FROM THE INPUT)");
    std::printf("  read : rtf %9.1f ms   html setHtml %9.1f ms   ratio %5.2fx\n", rtf_read, html_read, html_read / rtf_read);
    std::printf("  write: rtf %9.1f ms   html toHtml  %9.1f ms   ratio %5.2fx\n", rtf_write, html_write,
                html_write / rtf_write);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs") runs = std::max(1, QByteArray(argv[i + 1]).toInt());
    std::printf("RTF reader and writer against Qt's HTML path (best of %d; ratio = html time / rtf time)\n", runs);
    time_note(1 << 20, runs);
    time_note(10 << 20, runs);
    return 0;
}
