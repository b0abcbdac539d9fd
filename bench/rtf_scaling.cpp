// How the RTF codec scales, as ratios (the goals are ratios between cases, so
// they hold on any machine). Each goal's two cases are read in turns, timed on
// CPU time (interleaved.h: both run on this thread, so time spent waiting for
// a core counts for neither), and printed with the spread of the turns.
// Google Benchmark times every case as well, its repetitions interleaved at
// random; the ratios shown without a goal come from the medians of their CPU
// times, with the ratios of the two sides' quartiles as their spread.
//
//   bullets    reading a bulleted list twice as long costs at most 2.3x
//   fonts      reading a font table twice as long (every font used) costs
//              at most 2.3x; so does reading twice as many pictures that
//              are kept as they came
//   runs       a 5 MB note whose format changes every twelve words (runs of
//              about 45 characters, a change or two per line) reads in at
//              most 2.5x the time of a plain-text note of the same byte size.
//              Shown without a goal: the same against an RTF note of one
//              format; runs of six and of three words (23 and 11 characters),
//              where Qt's own cost of each text fragment grows to most of the
//              time (inserting the 75,000 fragments of the six-word note
//              alone, with no reader, takes about 1.9x the plain-text read);
//              and the twelve-word note loaded into the editor up to its
//              first picture
//   size       a note read from rich-edit RTF and written back is at most
//              1.2x its input size, and a second round gives the same bytes
//   pictures   reading a note of ten highly compressed 5600x5600 PNGs peaks
//              within the picture budget plus a small multiple of the input
//
// Every read is mostly allocation: a note's formats, fragments and tables
// are many small blocks, and taking a document down frees them all. With
// glibc's defaults that free is not finished when it returns: small freed
// blocks wait in its fast bins and are merged by the next allocation of a
// large block (malloc_consolidate, a fifth of a read's time under perf), and
// freed memory at the top of the heap goes back to the system and faults
// in again when it is used. Both landed in the next timed read, in an
// amount set by whichever document was taken down before it (the other
// side's or its own, as the sides alternate, and all the Google Benchmark
// repetitions' before the goals): the turns of one ratio fell in two
// groups. So the goals' reads start from a settled heap: the blocks of the
// document taken down are merged before the clock starts, and freed memory
// stays in the process. The reads do the same work as before (their
// instruction counts under callgrind grow as the notes do: 1.97x for the
// font table twice as long).
//
//   bench_rtf_scaling [Google Benchmark flags]
//
// Exit status 0 when every goal is met, 1 otherwise.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QTextCharFormat>
#include <QPixmap>
#include <QTextDocument>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interleaved.h"
#include "spread_collector.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"

namespace {

const QByteArray header = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl"
                          "{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fnil\\fcharset2 Symbol;}"
                          "{\\f2\\fnil\\fcharset134 \\'ba\\'da\\'cc\\'e5;}}\n"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\n"
                          "\\viewkind4\\uc1";

// A bulleted list of n paragraphs, as the program's own writer gives it.
QByteArray bullets_note(int n)
{
    QByteArray rtf = header;
    for (int i = 0; i < n; ++i) {
        rtf += "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-300\\li300";
        if (i == 0) rtf += "\\f0\\fs18";
        rtf += " item \\'b5\\'da" + QByteArray::number(i) + "\\par\n";
    }
    rtf += "}\n";
    return rtf;
}

// A font table of n fonts, each used by one run.
QByteArray fonts_note(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
    for (int i = 0; i < n; ++i) rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 Font" + QByteArray::number(i) + ";}";
    rtf += "}\n\\pard";
    for (int i = 0; i < n; ++i) rtf += "\\f" + QByteArray::number(i) + " x";
    rtf += "\\par\n}\n";
    return rtf;
}

// n pictures the reader cannot show (metafiles), each kept as its group.
QByteArray kept_groups_note(int n)
{
    QByteArray rtf = header;
    rtf += "\\pard\\f0\\fs18 ";
    for (int i = 0; i < n; ++i)
        rtf += "{\\pict\\wmetafile8\\picw1\\pich1 " + QByteArray::number(i * 7919, 16).rightJustified(8, '0') + "}x";
    rtf += "\\par\n}\n";
    return rtf;
}

// About `bytes` of RTF as a rich-edit control writes it: runs of a few words
// (`words` each) whose format changes at every run (colour, bold, italic,
// size, font), only the changes written.
QByteArray many_runs_note(qsizetype bytes, int words_per_run)
{
    static const char* const words[] = {"\\'d5\\'e2\\'ca\\'c7", "text ", "\\'bc\\'c7\\'ca\\'c2", "note ", "0123 "};
    static const char* const changes[] = {"\\cf1 ", "\\cf0 ", "\\b ", "\\b0 ", "\\i ", "\\i0 ", "\\fs24 ", "\\fs18 ",
                                          "\\f2 ", "\\f0 ", "\\cf2\\ul ", "\\cf0\\ulnone "};
    QByteArray rtf = header;
    rtf += "\\pard\\f0\\fs18 ";
    int k = 0;
    while (rtf.size() < bytes) {
        for (int w = 0; w < words_per_run; ++w) rtf += words[(k + w) % 5];
        rtf += changes[k % 12];
        if (++k % (120 / words_per_run) == 0) rtf += "\\par\n";
    }
    rtf += "\\par\n}\n";
    return rtf;
}

// About `bytes` of RTF whose text has one format.
QByteArray one_format_note(qsizetype bytes)
{
    static const char* const words[] = {"\\'d5\\'e2\\'ca\\'c7", "text ", "\\'bc\\'c7\\'ca\\'c2", "note ", "0123 "};
    QByteArray rtf = header;
    rtf += "\\pard\\f0\\fs18 ";
    int k = 0;
    while (rtf.size() < bytes) {
        rtf += words[k % 5];
        if (++k % 160 == 0) rtf += "\\par\n";
    }
    rtf += "\\par\n}\n";
    return rtf;
}

// About `bytes` of plain text in GBK, the same words, as a note that is not RTF.
QByteArray plain_text_note(qsizetype bytes)
{
    static const char* const words[] = {"\xd5\xe2\xca\xc7", "text ", "\xbc\xc7\xca\xc2", "note ", "0123 "};
    QByteArray text;
    int k = 0;
    while (text.size() < bytes) {
        text += words[k % 5];
        if (++k % 160 == 0) text += "\r\n";
    }
    return text;
}

// Ten 5600x5600 PNGs of one colour: about 25 KB each, 125 MB each decoded.
QByteArray picture_bomb_note()
{
    QImage image(5600, 5600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png", 9);
    const QByteArray hex = png.toHex();
    QByteArray rtf = header;
    rtf += "\\pard\\f0\\fs18 ";
    for (int i = 0; i < 10; ++i) {
        rtf += "{\\pict\\pngblip\\picw5600\\pich5600\\picwgoal84000\\pichgoal84000\n";
        for (qsizetype at = 0; at < hex.size(); at += 128) rtf += hex.mid(at, 128) + '\n';
        rtf += "}picture " + QByteArray::number(i) + "\\par\n";
    }
    rtf += "}\n";
    return rtf;
}

// Reading into a new document each time, as the editor loads a note: no
// undo history, no page size (nothing is laid out until a window gives the
// width), and its default format for text without one of its own. Taking
// the document down again is not part of reading.
void read_benchmark(benchmark::State& state, const QByteArray& rtf)
{
    QTextCharFormat unformatted;
    unformatted.setFontFamilies({QStringLiteral("宋体")});
    unformatted.setFontPointSize(9);
    for (auto _ : state) {
        state.PauseTiming();
        auto* doc = new QTextDocument;
        doc->setUndoRedoEnabled(false);
        doc->setPageSize(QSizeF(0, 0));
        state.ResumeTiming();
        platform::rtf::read(QByteArrayView(rtf), doc, unformatted);
        benchmark::DoNotOptimize(doc->characterCount());
        state.PauseTiming();
        delete doc;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

// Loading a note into the editor, as the record list does, up to the first
// picture of it: the reader, the editor's taking over of the document and
// the layout of what the window shows.
void show_benchmark(benchmark::State& state, const QString& content)
{
    platform::RichEdit edit;
    edit.resize(800, 600);
    edit.show();
    for (auto _ : state) {
        edit.set_content(content);
        const QPixmap shown = edit.viewport()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        edit.set_content(QString());
        state.ResumeTiming();
    }
}

double first_quartile(const std::vector<double>& v) { return bench::quantile(v, 0.25); }
double third_quartile(const std::vector<double>& v) { return bench::quantile(v, 0.75); }

long status_kb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

int failures = 0;

// A ratio of two cases from Google Benchmark's interleaved repetitions,
// spread from the quartiles of the two sides.
bench::Ratio ratio_of(const bench::Spread& ours, const bench::Spread& base)
{
    if (ours.median <= 0 || base.median <= 0)
        return {};
    return {ours.median, base.median, ours.median / base.median, ours.q1 / base.q3, ours.q3 / base.q1};
}

// Merges the small blocks that freeing left in glibc's fast bins, as its
// next allocation of a large block would.
void settle_heap()
{
    void* large = std::malloc(std::size_t(64) << 10);
    benchmark::DoNotOptimize(large);
    std::free(large);
}

// Two notes read in turns, each into a new document as read_benchmark reads
// it; making and taking down the documents (and settling the heap after)
// is not timed.
bench::Ratio paired_reads(const QByteArray& ours, const QByteArray& base, int turns)
{
    QTextCharFormat unformatted;
    unformatted.setFontFamilies({QStringLiteral("宋体")});
    unformatted.setFontPointSize(9);
    std::unique_ptr<QTextDocument> doc;
    const auto fresh = [&] {
        doc.reset();
        settle_heap();
        doc = std::make_unique<QTextDocument>();
        doc->setUndoRedoEnabled(false);
        doc->setPageSize(QSizeF(0, 0));
    };
    const auto read = [&](const QByteArray& rtf) { platform::rtf::read(QByteArrayView(rtf), doc.get(), unformatted); };
    return bench::interleaved(turns, [&] { read(ours); }, [&] { read(base); }, fresh);
}

void goal(const char* what, const bench::Ratio& r, double limit)
{
    if (!(r.ratio > 0)) {
        std::printf("%-58s not run\n", what);
        return;
    }
    const bool ok = r.ratio <= limit;
    failures += ok ? 0 : 1;
    std::printf("%-58s %8.2fx (spread %5.2f-%5.2f; goal <= %.2fx)  %s\n", what, r.ratio, r.low, r.high, limit,
                ok ? "ok" : "MISSED");
}

void shown(const char* what, const bench::Ratio& r)
{
    std::printf("%-58s %8.2fx (spread %5.2f-%5.2f; no goal)\n", what, r.ratio, r.low, r.high);
}

void goal(const char* what, double value, double limit, const char* unit)
{
    if (!(value >= 0)) {
        std::printf("%-58s not run\n", what);
        return;
    }
    const bool ok = value <= limit;
    failures += ok ? 0 : 1;
    std::printf("%-58s %8.2f%s (goal <= %.2f%s)  %s\n", what, value, unit, limit, unit, ok ? "ok" : "MISSED");
}

// Peak memory of reading the picture bomb, measured before anything else
// has run, from a resident size with the freed memory handed back.
void picture_budget()
{
    const QByteArray bomb = picture_bomb_note();
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));   // writing 5 resets the peak
    const bool can_reset = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
    reset.close();
    const long before = status_kb("VmRSS:");
    {
        QTextDocument doc;
        platform::rtf::read(QByteArrayView(bomb), &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    const long peak = status_kb("VmHWM:");
    if (!can_reset || before < 0 || peak < 0) {
        std::printf("pictures: peak memory cannot be measured here\n");
        return;
    }
    const double budget_mb = platform::rtf::max_document_picture_pixels * 4.0 / 1048576.0;
    const double input_mb = bomb.size() / 1048576.0;
    std::printf("pictures: %.1f MB note of ten 5600x5600 PNGs, budget %.0f MB of pixels\n", input_mb, budget_mb);
    goal("pictures: peak growth while reading it", (peak - before) / 1024.0, budget_mb + 8 * input_mb, " MB");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Defaults; flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int bench_argc = int(args.size());
    benchmark::Initialize(&bench_argc, args.data());
    picture_budget();   // measured with glibc's defaults, as the program runs
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);   // the most glibc takes

    const QByteArray bullets_8k = bullets_note(8000), bullets_16k = bullets_note(16000);
    const QByteArray fonts_32k = fonts_note(32000), fonts_64k = fonts_note(64000);
    const QByteArray kept_10k = kept_groups_note(10000), kept_20k = kept_groups_note(20000);
    const QByteArray runs_5mb = many_runs_note(5 << 20, 12), plain_5mb = plain_text_note(5 << 20);
    const QByteArray runs6_5mb = many_runs_note(5 << 20, 6), runs3_5mb = many_runs_note(5 << 20, 3);
    const QByteArray one_format_5mb = one_format_note(5 << 20);

    const auto add = [](const char* name, const QByteArray& rtf) {
        benchmark::RegisterBenchmark(name, [&rtf](benchmark::State& s) { read_benchmark(s, rtf); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(9)
            ->ComputeStatistics("q1", first_quartile)
            ->ComputeStatistics("q3", third_quartile)
            ->ReportAggregatesOnly(true);
    };
    add("read_bullets_8000", bullets_8k);
    add("read_bullets_16000", bullets_16k);
    add("read_fonts_32000", fonts_32k);
    add("read_fonts_64000", fonts_64k);
    add("read_kept_groups_10000", kept_10k);
    add("read_kept_groups_20000", kept_20k);
    add("read_many_runs_5MB", runs_5mb);
    add("read_runs_of_6_words_5MB", runs6_5mb);
    add("read_runs_of_3_words_5MB", runs3_5mb);
    add("read_plain_text_5MB", plain_5mb);
    add("read_one_format_5MB", one_format_5mb);
    // the editor holds a note as the database gives it: RTF (7-bit) or plain text
    const QString runs_text = QString::fromLatin1(runs_5mb);
    QString plain_text;
    platform::rtf::decode_append(936, std::string_view(plain_5mb.constData(), std::size_t(plain_5mb.size())), plain_text);
    const auto add_show = [](const char* name, const QString& content) {
        benchmark::RegisterBenchmark(name, [&content](benchmark::State& s) { show_benchmark(s, content); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(9)
            ->ComputeStatistics("q1", first_quartile)
            ->ComputeStatistics("q3", third_quartile)
            ->ReportAggregatesOnly(true);
    };
    add_show("show_many_runs_5MB", runs_text);
    add_show("show_plain_text_5MB", plain_text);

    bench::SpreadCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    auto& m = collector.cpu_ms;

    // The goals: each pair read in turns (interleaved.h), on CPU time.
    std::printf("\n");
    const int turns = 25;
    goal("bullets: 16,000 against 8,000", paired_reads(bullets_16k, bullets_8k, turns), 2.3);
    goal("fonts: 64,000 against 32,000", paired_reads(fonts_64k, fonts_32k, turns), 2.3);
    goal("kept pictures: 20,000 against 10,000", paired_reads(kept_20k, kept_10k, turns), 2.3);
    goal("many-run 5 MB against plain text 5 MB", paired_reads(runs_5mb, plain_5mb, turns), 2.5);
    // Shown from the repetitions above.
    shown("many-run 5 MB against one-format RTF 5 MB", ratio_of(m["read_many_runs_5MB"], m["read_one_format_5MB"]));
    shown("runs of 6 words, 5 MB, against plain text 5 MB",
          ratio_of(m["read_runs_of_6_words_5MB"], m["read_plain_text_5MB"]));
    shown("runs of 3 words, 5 MB, against plain text 5 MB",
          ratio_of(m["read_runs_of_3_words_5MB"], m["read_plain_text_5MB"]));
    shown("shown in the editor: many-run against plain text 5 MB",
          ratio_of(m["show_many_runs_5MB"], m["show_plain_text_5MB"]));

    {
        QTextDocument doc;
        platform::rtf::read(QByteArrayView(runs3_5mb), &doc);
        const QByteArray written = platform::rtf::write_bytes(doc);
        QTextDocument again;
        platform::rtf::read(QByteArrayView(written), &again);
        const QByteArray second = platform::rtf::write_bytes(again);
        goal("size: note of 3-word runs written back against its input", double(written.size()) / runs3_5mb.size(), 1.2, "x");
        if (second != written) {
            std::printf("size: the second round gives other bytes  MISSED\n");
            ++failures;
        }
    }

    return failures ? 1 : 0;
}
