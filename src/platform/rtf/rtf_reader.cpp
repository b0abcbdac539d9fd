#include "platform/rtf/rtf_reader.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_fields.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_group.h"
#include "platform/rtf/rtf_keywords.h"
#include "platform/rtf/rtf_lists.h"
#include "platform/rtf/rtf_pictures.h"
#include "platform/rtf/rtf_tokenizer.h"

namespace platform::rtf {

namespace {

// list_text: the number or bullet a writer puts before a list paragraph
// for readers that do not know lists; shape: a shape whose text box is read
enum class Dest {
    text, font_table, colour_table, picture, bullet, skip, list_table, list_override, list_text,
    field_instruction, shape,
};

struct CharState {
    int font = -1;           // font table number, -1 for \deff
    int half_points = 24;
    int colour = 0;          // colour table index; 0 is the automatic colour
    int highlight = 0;       // colour table index; 0 is none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int baseline = 0;        // half-points, \up positive, \dn negative
    int vertical = 0;        // 1 superscript, 2 subscript
    bool hidden = false;     // \v
    bool deleted = false;    // \deleted: a tracked deletion
    int link = 0;            // the link target's number, 0 for none
    bool operator==(const CharState&) const = default;
};

struct CharStateHash {
    std::size_t operator()(const CharState& ch) const
    {
        std::size_t h = std::hash<int>()(ch.font);
        for (const int v : {ch.half_points, ch.colour, ch.highlight, ch.baseline, ch.vertical,
                            int(ch.bold) | int(ch.italic) << 1 | int(ch.underline) << 2 | int(ch.strike) << 3
                                | int(ch.hidden) << 4 | int(ch.deleted) << 5,
                            ch.link})
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

struct ParaState {
    int alignment = 0;       // 0 left, 1 centre, 2 right, 3 justified
    int left = 0;            // twips
    int right = 0;
    int first = 0;
    int list = 0;            // \ls: a list of the list tables
    int level = 0;           // \ilvl
    int pn = 0;              // an old-style \pn list: 1 bullets, 2 numbers
    int pn_indent = 0;       // its \pnindent in twips
    bool operator==(const ParaState&) const = default;
};

struct State {
    Dest dest = Dest::text;
    CharState ch;
    ParaState para;
    int uc = 1;
};

struct Font {
    int number = 0;
    int charset = -1;
    int code_page = 0;
    QString name;
};

struct Colour {
    bool automatic = true;
    QColor colour;
};

struct Picture : PictureData {
    std::size_t start = 0;   // offset of the group's brace
    int half_digit = -1;     // a hex digit waiting for its partner
};

int clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// The longest field instruction and list number kept.
constexpr qsizetype max_instruction = 4096;
constexpr qsizetype max_list_text = 64;
constexpr std::size_t max_links = 0x10000;

// A kept group's text on its format, with the hash that lets Qt's format
// collection tell one kept group from another without comparing them all.
void set_kept_group(QTextCharFormat& format, const QByteArray& group)
{
    format.setProperty(opaque_group, group);
    format.setProperty(group_hash, static_cast<int>(qHash(group, 0)));
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    Reader(std::string_view input, bool utf8_text, QTextDocument* document, QTextDocument* shown_in)
        : tokenizer_(input), utf8_text_(utf8_text), document_(document), pictures_in_(shown_in), cursor_(document)
    {
    }

    void run();

private:
    void run_tokens();
    void read_group();
    void read_notes();
    void skip_overflowing_group();
    // tokens
    void on_group_open(const Token& t);
    void on_group_close();
    void on_control_word(const Token& t);
    void on_control_symbol(const Token& t);
    void on_bytes(std::string_view bytes, bool raw_text);
    void skip_rest_of_group();
    bool consume_skipped(const Token& t);

    // destinations
    void on_destination(std::string_view word, bool starred);
    void font_table_word(std::string_view word, const Token& t);
    void colour_table_word(std::string_view word, const Token& t);
    void picture_word(std::string_view word, const Token& t);
    void finish_font();
    void flush_font_bytes();
    void finish_picture(const Picture& picture, std::size_t end);
    void shape_word(std::string_view word);
    void end_shape();
    void bullet_word(std::string_view word, const Token& t);
    int link_number(const QString& target);

    // text
    int current_code_page();
    void append_unicode(char16_t unit);
    void append_text(const QString& text);
    bool begin_block_text();
    void flush_unshown();
    ListKind list_kind(const ParaState& para) const;
    void flush_bytes();
    void flush_run();
    void ensure_block();
    void end_paragraph();
    void finish_block();
    void insert_object(const QTextCharFormat& format);
    QTextCharFormat char_format(const CharState& ch);
    QTextCharFormat make_char_format(const CharState& ch) const;
    QTextBlockFormat block_format(const ParaState& para);

    State& state() { return stack_.back(); }

    Tokenizer tokenizer_;
    bool utf8_text_;
    QTextDocument* document_;
    QTextDocument* pictures_in_;   // the document whose budget and resources the pictures go to
    QTextCursor cursor_;
    std::vector<State> stack_;
    bool done_ = false;
    bool star_ = false;            // \* seen at the start of this group
    bool group_start_ = false;     // only a brace (and \*) came before the next token
    bool at_group_start_ = false;  // the token at hand is the first of its group
    int skip_chars_ = 0;           // characters still to skip after \uN

    int ansi_code_page_ = 1252;
    int default_font_ = 0;
    std::unordered_map<int, Font> fonts_;
    std::size_t group_offset_ = 0;   // where the innermost group began
    int code_page_font_ = -2;      // the font whose code page is cached
    int code_page_ = 1252;
    Font font_entry_;              // font table entry being read
    bool font_entry_open_ = false;
    std::size_t font_entry_depth_ = 0;   // the group the entry is in
    std::string font_bytes_;
    std::vector<Colour> colours_;
    // the formats made so far, one per character state: a run reuses its
    // state's format object, so Qt finds it in the document without
    // building and hashing it again
    std::unordered_map<CharState, QTextCharFormat, CharStateHash> formats_;
    int red_ = -1, green_ = -1, blue_ = -1;
    std::vector<Picture> pictures_;   // pictures being read, innermost last
    std::vector<std::size_t> picture_depth_;
    std::vector<std::size_t> bullet_depth_;
    bool bullet_continues_ = false;
    bool bullet_numbered_ = false;     // the \pn group being read numbers its paragraphs
    int bullet_indent_ = 0;            // and its \pnindent
    ListTables list_tables_;
    QString list_text_;                // the number a writer put before the paragraph
    bool list_text_pending_ = false;   // it is still to go before the paragraph's text
    // text that is not shown (hidden, deleted), kept as one group
    QString unshown_;
    Unshown unshown_kind_ = Unshown::hidden;
    CharState unshown_state_;
    // links: the field instruction being read, and the targets by number
    QString field_instruction_;
    std::vector<QString> links_;
    QHash<QString, int> link_numbers_;
    // shapes being read for their text boxes: where each began, the depth
    // of its group, whether it had text; and the depths of the text boxes
    struct Shape {
        std::size_t start = 0;
        std::size_t depth = 0;
        bool had_text = false;
    };
    std::vector<Shape> shapes_;
    std::vector<std::size_t> box_depth_;
    // footnotes: read after the text, at the end of the note, each as a
    // paragraph that begins with its number
    std::vector<std::pair<std::size_t, std::size_t>> notes_;   // spans of the input
    std::string note_input_;           // the note being read
    bool in_notes_ = false;
    int note_number_ = 0;
    // groups nested deeper than max_group_depth: read with the formats of
    // the deepest group that is kept
    int overflow_ = 0;

    std::string pending_bytes_;    // undecoded text bytes
    int pending_code_page_ = 0;    // -1: UTF-8
    QString run_;                  // decoded text of the current run
    QString decoded_;              // the bytes flush_bytes() decodes
    CharState run_state_;
    bool block_pending_ = false;   // a \par ended the last block; the next one is made on demand
    bool cell_pending_ = false;    // a table cell ended; a tab goes before more text in the row
    bool block_has_text_ = false;
    CharState block_first_state_;  // the state of the block's first character
    std::optional<ParaState> block_state_;   // the paragraph state block_format_ was made for
    std::optional<ParaState> block_made_with_;   // the state the current block was made with
    QTextBlockFormat block_format_;
    QTextList* list_ = nullptr;    // the list the previous paragraph belongs to
    int list_length_ = 0;          // paragraphs in list_
    bool previous_bulleted_ = false;
};

void Reader::run()
{
    // One edit for the whole text: the document reports the change once,
    // instead of after every run, and no cursor (an editor's, say) works out
    // its place after each insert.
    cursor_.beginEditBlock();
    run_tokens();
    cursor_.endEditBlock();
}

void Reader::run_tokens()
{
    stack_.reserve(64);
    read_group();
    read_notes();
    if (stack_.empty()) return;
    flush_bytes();
    flush_unshown();
    flush_run();
    if (!block_pending_) finish_block();
}

void Reader::read_group()
{
    stack_.clear();
    stack_.push_back(State{});
    stack_.back().dest = Dest::skip;   // nothing before the first brace counts
    bool started = false;
    while (!done_) {
        const Token t = tokenizer_.next();
        if (t.kind == TokenKind::end) break;
        if (skip_chars_ > 0 && consume_skipped(t)) continue;
        const bool group_start = group_start_;
        group_start_ = t.kind == TokenKind::group_open
                       || (t.kind == TokenKind::control_symbol && t.symbol == '*' && group_start);
        at_group_start_ = group_start;
        switch (t.kind) {
        case TokenKind::group_open:
            if (!started) {
                started = true;
                stack_.back().dest = Dest::text;
                star_ = false;
                continue;
            }
            on_group_open(t);
            break;
        case TokenKind::group_close:
            on_group_close();
            break;
        case TokenKind::control_word:
            on_control_word(t);
            star_ = false;
            break;
        case TokenKind::control_symbol:
            on_control_symbol(t);
            break;
        case TokenKind::hex_byte: {
            const char b = static_cast<char>(t.byte);
            on_bytes(std::string_view(&b, 1), false);
            star_ = false;
            break;
        }
        case TokenKind::text:
            on_bytes(t.word, true);
            star_ = false;
            break;
        case TokenKind::binary:
            if (state().dest == Dest::picture && !pictures_.empty())
                pictures_.back().bytes.append(t.word.data(), static_cast<qsizetype>(t.word.size()));
            break;
        case TokenKind::end:
            break;
        }
    }
    // input that ends inside a picture, a bullet group or a shape: close
    // them, so a truncated picture or shape is kept rather than lost
    done_ = false;
    overflow_ = 0;
    while ((!picture_depth_.empty() || !bullet_depth_.empty() || !shapes_.empty()) && stack_.size() > 1 && !done_)
        on_group_close();
    done_ = false;
    pictures_.clear();
    picture_depth_.clear();
    bullet_depth_.clear();
    shapes_.clear();
    box_depth_.clear();
}

void Reader::read_notes()
{
    // Footnotes follow the text, each a paragraph of its own that begins
    // with the number its mark in the text has; a note that has no number
    // of its own (\chftn) is given it.
    if (notes_.empty()) return;
    const std::vector<std::pair<std::size_t, std::size_t>> notes = std::move(notes_);
    notes_.clear();
    const std::string_view input = tokenizer_.input();
    in_notes_ = true;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        flush_bytes();
        flush_unshown();
        if (!block_pending_) end_paragraph();
        note_number_ = static_cast<int>(i) + 1;
        const std::string_view body = input.substr(notes[i].first, notes[i].second - notes[i].first);
        note_input_.assign(body.find("\\chftn") == std::string_view::npos ? "{\\chftn  " : "{");
        note_input_.append(body);
        tokenizer_ = Tokenizer(note_input_);
        skip_chars_ = 0;
        star_ = group_start_ = at_group_start_ = false;
        read_group();
    }
    in_notes_ = false;
}

bool Reader::consume_skipped(const Token& t)
{
    switch (t.kind) {
    case TokenKind::group_open:
    case TokenKind::group_close:
    case TokenKind::end:
        skip_chars_ = 0;
        return false;
    case TokenKind::text:
        if (static_cast<int>(t.word.size()) <= skip_chars_) {
            skip_chars_ -= static_cast<int>(t.word.size());
            return true;
        }
        {
            const std::string_view rest = t.word.substr(static_cast<std::size_t>(skip_chars_));
            skip_chars_ = 0;
            on_bytes(rest, true);
        }
        return true;
    case TokenKind::control_word:
        if (t.word == "bin") return false;   // its data is the skipped character
        --skip_chars_;
        return true;
    default:
        --skip_chars_;
        return true;
    }
}

void Reader::skip_rest_of_group()
{
    flush_bytes();
    skip_chars_ = 0;
    int depth = 1;
    for (;;) {
        const Token t = tokenizer_.next();
        if (t.kind == TokenKind::end) return;   // run() closes what is still open
        if (t.kind == TokenKind::group_open) ++depth;
        else if (t.kind == TokenKind::group_close && --depth == 0) break;
    }
    // the group's own end, with what ending a picture or bullet group does
    on_group_close();
}

void Reader::on_group_open(const Token& t)
{
    flush_bytes();
    if (overflow_ > 0 || static_cast<int>(stack_.size()) >= max_group_depth) {
        if (state().dest == Dest::text) {
            // text nested deeper still is read, in the formats of the deepest kept group
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
        skip_rest_of_group();
        return;
    }
    stack_.push_back(stack_.back());
    star_ = false;
    group_offset_ = t.offset;
}

void Reader::skip_overflowing_group()
{
    flush_bytes();
    skip_chars_ = 0;
    int depth = 1;
    for (;;) {
        const Token t = tokenizer_.next();
        if (t.kind == TokenKind::end) return;
        if (t.kind == TokenKind::group_open) ++depth;
        else if (t.kind == TokenKind::group_close && --depth == 0) break;
    }
    --overflow_;
}

void Reader::on_group_close()
{
    flush_bytes();
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    const std::size_t depth = stack_.size();
    const Dest dest = state().dest;
    if (dest == Dest::font_table && depth <= font_entry_depth_) finish_font();
    if (!picture_depth_.empty() && picture_depth_.back() == depth) {
        picture_depth_.pop_back();
        Picture picture = std::move(pictures_.back());
        pictures_.pop_back();
        stack_.pop_back();
        finish_picture(picture, tokenizer_.offset());
        return;
    }
    if (!bullet_depth_.empty() && bullet_depth_.back() == depth) {
        bullet_depth_.pop_back();
        stack_.pop_back();
        if (!bullet_continues_) {
            state().para.pn = bullet_numbered_ ? 2 : 1;
            state().para.pn_indent = bullet_indent_;
        }
        return;
    }
    if (!box_depth_.empty() && box_depth_.back() == depth) {
        // a text box's text is paragraphs of its own
        box_depth_.pop_back();
        flush_unshown();
        if (!block_pending_ && block_has_text_) end_paragraph();
        stack_.pop_back();
        return;
    }
    if (!shapes_.empty() && shapes_.back().depth == depth) {
        stack_.pop_back();
        end_shape();
        return;
    }
    if (stack_.size() <= 1) {
        done_ = true;   // the document's own group is closed
        return;
    }
    stack_.pop_back();
}

void Reader::on_control_symbol(const Token& t)
{
    switch (t.symbol) {
    case '*':
        star_ = true;
        return;
    case '~': append_unicode(0x00A0); break;
    case '-': append_unicode(0x00AD); break;
    case '_': append_unicode(0x2011); break;
    default: break;   // \| \: and unknown symbols carry nothing we keep
    }
    star_ = false;
}

void Reader::on_control_word(const Token& t)
{
    const std::string_view word = t.word;
    const Keyword k = find_keyword(word);

    if (overflow_ > 0) {
        // deeper than the guard: text, paragraphs and characters only
        const bool transparent = word == "field" || word == "fldrslt" || word == "shppict" || word == "upr";
        if ((k.kind == KeywordKind::destination || star_) && !transparent) {
            star_ = false;
            skip_overflowing_group();
            return;
        }
        star_ = false;
        if (k.kind == KeywordKind::destination) return;
        if (k.kind == KeywordKind::value && k.id != Kw::u && k.id != Kw::par && k.id != Kw::row && k.id != Kw::cell
            && k.id != Kw::line && k.id != Kw::tab)
            return;
    }
    if (k.kind == KeywordKind::destination) {
        on_destination(word, star_);
        return;
    }
    if (state().dest == Dest::shape) {
        flush_bytes();
        star_ = false;
        shape_word(word);
        return;
    }
    if (star_) {
        // an ignorable destination this reader does not know
        flush_bytes();
        skip_rest_of_group();
        return;
    }
    flush_bytes();   // bytes so far belong to the state before this word
    State& s = state();
    switch (s.dest) {
    case Dest::skip:
        return;
    case Dest::font_table:
        font_table_word(word, t);
        return;
    case Dest::colour_table:
        colour_table_word(word, t);
        return;
    case Dest::picture:
        picture_word(word, t);
        return;
    case Dest::bullet:
        bullet_word(word, t);
        return;
    case Dest::list_table:
        list_tables_.list_word(word, t.param);
        return;
    case Dest::list_override:
        list_tables_.override_word(word, t.param);
        return;
    case Dest::field_instruction:
        if (word == "u" && t.has_param) {
            const int v = t.param < 0 ? t.param + 65536 : t.param;
            if (v > 0 && v <= 0xFFFF && field_instruction_.size() < max_instruction) field_instruction_ += QChar(char16_t(v));
            skip_chars_ = s.uc;
        } else if (word == "uc") {
            s.uc = t.has_param ? clamp(t.param, 0, 10) : 1;
        }
        return;
    case Dest::shape:
        return;
    case Dest::list_text:
        // a number's own words; nothing that ends or changes the paragraph
        if (k.id == Kw::par || k.id == Kw::row || k.id == Kw::cell || k.id == Kw::line || k.id == Kw::ansicpg
            || k.id == Kw::deff || k.id == Kw::chftn || k.id == Kw::ls || k.id == Kw::ilvl)
            return;
        break;
    case Dest::text:
        break;
    }

    if (k.kind == KeywordKind::unknown) return;
    if (k.kind == KeywordKind::symbol) {
        append_unicode(k.unit);
        return;
    }
    const int p = t.param;
    const bool on = !t.has_param || t.param != 0;
    CharState& ch = s.ch;
    ParaState& para = s.para;
    switch (k.id) {
    case Kw::ansicpg:
        if (t.has_param && code_page_known(p)) ansi_code_page_ = p;
        code_page_font_ = -2;
        break;
    case Kw::deff:
        flush_run();
        if (t.has_param) default_font_ = p;
        code_page_font_ = -2;
        formats_.clear();
        break;
    case Kw::uc:
        s.uc = t.has_param ? clamp(p, 0, 10) : 1;
        break;
    case Kw::u: {
        if (!t.has_param) break;
        int v = p;
        if (v < 0) v += 65536;
        if (v > 0 && v <= 0xFFFF) append_unicode(static_cast<char16_t>(v));
        skip_chars_ = s.uc;
        break;
    }
    case Kw::plain: {
        // A link belongs to the field's result, not to the character
        // formatting that \plain resets.
        flush_bytes();
        const int link = ch.link;
        ch = CharState{};
        ch.link = link;
        break;
    }
    case Kw::pard:
        para = ParaState{};
        break;
    case Kw::f:
        flush_bytes();
        ch.font = t.has_param ? p : -1;
        break;
    case Kw::fs:
        ch.half_points = t.has_param ? clamp(p, 2, 3276) : 24;
        break;
    case Kw::cf:
        ch.colour = t.has_param ? clamp(p, 0, 0xFFFF) : 0;
        break;
    case Kw::highlight:
        ch.highlight = t.has_param ? clamp(p, 0, 0xFFFF) : 0;
        break;
    case Kw::b: ch.bold = on; break;
    case Kw::i: ch.italic = on; break;
    case Kw::ul: ch.underline = on; break;
    case Kw::ulnone: ch.underline = false; break;
    case Kw::strike: ch.strike = on; break;
    case Kw::up: ch.baseline = t.has_param ? clamp(p, -1000, 1000) : 6; break;
    case Kw::dn: ch.baseline = -(t.has_param ? clamp(p, -1000, 1000) : 6); break;
    case Kw::super: ch.vertical = 1; break;
    case Kw::sub: ch.vertical = 2; break;
    case Kw::nosupersub: ch.vertical = 0; break;
    case Kw::ql: para.alignment = 0; break;
    case Kw::qc: para.alignment = 1; break;
    case Kw::qr: para.alignment = 2; break;
    case Kw::qj: para.alignment = 3; break;
    case Kw::li: para.left = clamp(p, -31680, 31680); break;
    case Kw::ri: para.right = clamp(p, -31680, 31680); break;
    case Kw::fi: para.first = clamp(p, -31680, 31680); break;
    case Kw::ls:
        para.list = t.has_param ? clamp(p, 0, 0xFFFF) : 0;
        break;
    case Kw::ilvl:
        para.level = t.has_param ? clamp(p, 0, ListTables::max_levels - 1) : 0;
        break;
    case Kw::v: ch.hidden = on; break;
    case Kw::deleted: ch.deleted = on; break;
    case Kw::chftn:
        // a footnote's number: in the text, that of the note that follows
        append_text(QString::number(in_notes_ ? note_number_ : static_cast<int>(notes_.size()) + 1));
        break;
    case Kw::par:
        end_paragraph();
        break;
    case Kw::row:
        cell_pending_ = false;
        end_paragraph();
        break;
    case Kw::cell:
        flush_bytes();
        ensure_block();
        if (cell_pending_) {
            cell_pending_ = false;
            append_text(QStringLiteral("\t"));
        }
        cell_pending_ = true;
        break;
    case Kw::line:
        append_unicode(QChar::LineSeparator);
        break;
    case Kw::tab:
        append_unicode(u'\t');
        break;
    default:
        break;
    }
}

void Reader::on_destination(std::string_view word, bool starred)
{
    flush_bytes();
    const Dest current = state().dest;
    // destinations count only in the text: inside a font table, a picture or
    // a bullet group they are skipped
    if (current != Dest::text) {
        if (current != Dest::skip && stack_.size() > 1) skip_rest_of_group();
        return;
    }
    // pictures, objects and bullets are groups of their own, never the
    // document's group; a kept group must begin with its word, or the text
    // before it would be both shown and kept
    const bool own_group = word == "pict" || word == "pn" || word == "object" || word == "shp" || word == "do";
    if (own_group && stack_.size() < 2) return;
    if (own_group && !at_group_start_) {
        skip_rest_of_group();
        return;
    }
    if (word == "fonttbl" || word == "colortbl") {
        // text so far keeps the fonts and colours it was written with
        flush_run();
    }
    if (word == "fonttbl") {
        state().dest = Dest::font_table;
    } else if (word == "colortbl") {
        state().dest = Dest::colour_table;
        colours_.clear();
        formats_.clear();
        red_ = green_ = blue_ = -1;
    } else if (word == "pict") {
        if (current == Dest::skip) return;
        state().dest = Dest::picture;
        Picture picture;
        picture.start = group_offset_;
        pictures_.push_back(std::move(picture));
        picture_depth_.push_back(stack_.size());
    } else if (word == "shp") {
        // read for its text box; a shape without one is kept as it came
        state().dest = Dest::shape;
        shapes_.push_back(Shape{group_offset_, stack_.size(), false});
    } else if (word == "object" || word == "do") {
        if (current == Dest::skip) return;
        const std::size_t brace = group_offset_;
        const std::string_view in = tokenizer_.input();
        const std::size_t depth = stack_.size();
        skip_rest_of_group();
        if (stack_.size() == depth) {
            // the input ended inside the object: keep what there is
            stack_.pop_back();
        }
        QTextCharFormat format = char_format(state().ch);
        format.setObjectType(opaque_object_type);
        set_kept_group(format, normalise_group(in.substr(brace, tokenizer_.offset() - brace)));
        insert_object(format);
    } else if (word == "pn") {
        if (!starred && current != Dest::text) return;
        state().dest = Dest::bullet;
        bullet_depth_.push_back(stack_.size());
        bullet_continues_ = false;
        bullet_numbered_ = false;
        bullet_indent_ = 0;
    } else if (word == "listtable") {
        state().dest = Dest::list_table;
    } else if (word == "listoverridetable") {
        state().dest = Dest::list_override;
    } else if (word == "listtext" || word == "pntext") {
        // kept until the paragraph's list is known: a number goes before
        // its text, a bullet is drawn instead
        state().dest = Dest::list_text;
        list_text_.clear();
        list_text_pending_ = true;
    } else if (word == "footnote") {
        if (in_notes_) {
            skip_rest_of_group();
            return;
        }
        const std::size_t start = tokenizer_.offset();
        skip_rest_of_group();
        notes_.emplace_back(start, tokenizer_.offset());
    } else if (word == "field") {
        field_instruction_.clear();
    } else if (word == "fldinst") {
        state().dest = Dest::field_instruction;
        field_instruction_.clear();
    } else if (word == "fldrslt") {
        // a link's text carries its target
        if (const int link = link_number(hyperlink_target(field_instruction_)); link > 0) state().ch.link = link;
    } else if (word == "shppict" || word == "upr") {
        // their contents are read as if the group were not there
    } else {
        skip_rest_of_group();
    }
}

void Reader::font_table_word(std::string_view word, const Token& t)
{
    if (word == "f") {
        finish_font();
        font_entry_ = Font{};
        font_entry_.number = t.param;
        font_entry_open_ = true;
        font_entry_depth_ = stack_.size();
    } else if (word == "fcharset") {
        font_entry_.charset = t.param;
    } else if (word == "cpg") {
        if (code_page_known(t.param)) font_entry_.code_page = t.param;
    } else if (word == "u" && t.has_param) {
        flush_font_bytes();
        int v = t.param < 0 ? t.param + 65536 : t.param;
        if (v > 0 && v <= 0xFFFF) font_entry_.name += QChar(char16_t(v));
        skip_chars_ = state().uc;
    } else if (word == "uc") {
        state().uc = t.has_param ? clamp(t.param, 0, 10) : 1;
    }
}

void Reader::flush_font_bytes()
{
    if (font_bytes_.empty()) return;
    int cp = font_entry_.code_page ? font_entry_.code_page : code_page_of_charset(font_entry_.charset);
    if (cp == 0 || cp == symbol_code_page) cp = ansi_code_page_;
    decode_append(cp, font_bytes_, font_entry_.name);
    font_bytes_.clear();
}

void Reader::finish_font()
{
    flush_font_bytes();
    if (!font_entry_open_) return;
    font_entry_open_ = false;
    Font font = std::move(font_entry_);
    font_entry_ = Font{};
    font.name.removeIf([](QChar c) { return c.unicode() < 0x20 || c == u';'; });
    font.name = font.name.trimmed();
    if (font.code_page == 0) font.code_page = code_page_of_charset(font.charset);
    if (fonts_.size() < 0x10000 || fonts_.count(font.number)) fonts_[font.number] = std::move(font);
    code_page_font_ = -2;
    formats_.clear();
}

void Reader::colour_table_word(std::string_view word, const Token& t)
{
    const int v = clamp(t.param, 0, 255);
    if (word == "red") red_ = v;
    else if (word == "green") green_ = v;
    else if (word == "blue") blue_ = v;
}

void Reader::picture_word(std::string_view word, const Token& t)
{
    if (pictures_.empty()) return;
    Picture& p = pictures_.back();
    const int v = t.param;
    if (word == "pngblip") p.kind = picture_png;
    else if (word == "jpegblip") p.kind = picture_jpeg;
    else if (word == "emfblip" || word == "wmetafile" || word == "macpict" || word == "dibitmap" || word == "wbitmap"
             || word == "pmmetafile")
        p.kind = -1;
    else if (word == "picw") p.width = clamp(v, 0, 1'000'000);
    else if (word == "pich") p.height = clamp(v, 0, 1'000'000);
    else if (word == "picwgoal") p.goal_width = clamp(v, 0, 1'000'000);
    else if (word == "pichgoal") p.goal_height = clamp(v, 0, 1'000'000);
    else if (word == "picscalex") p.scale_x = clamp(v, 1, 1000);
    else if (word == "picscaley") p.scale_y = clamp(v, 1, 1000);
}

void Reader::bullet_word(std::string_view word, const Token& t)
{
    if (word == "pnlvlcont") bullet_continues_ = true;
    else if (word == "pnlvlblt") bullet_numbered_ = false;
    else if (word == "pnlvlbody" || word == "pnlvl" || word == "pndec" || word == "pnucltr" || word == "pnlcltr"
             || word == "pnucrm" || word == "pnlcrm")
        bullet_numbered_ = true;
    else if (word == "pnindent") bullet_indent_ = clamp(t.param, 0, 31680);
}

void Reader::shape_word(std::string_view word)
{
    // of a shape, only the text of its text box is read
    if (word != "shptxt" || shapes_.empty()) return;
    shapes_.back().had_text = true;
    flush_unshown();
    if (!block_pending_ && block_has_text_) end_paragraph();
    state().dest = Dest::text;
    box_depth_.push_back(stack_.size());
}

void Reader::end_shape()
{
    const Shape shape = shapes_.back();
    shapes_.pop_back();
    if (shape.had_text) return;
    QTextCharFormat format = char_format(state().ch);
    format.setObjectType(opaque_object_type);
    const std::string_view in = tokenizer_.input();
    set_kept_group(format, normalise_group(in.substr(shape.start, tokenizer_.offset() - shape.start)));
    insert_object(format);
}

int Reader::link_number(const QString& target)
{
    if (target.isEmpty()) return 0;
    if (const auto found = link_numbers_.constFind(target); found != link_numbers_.constEnd()) return *found;
    if (links_.size() >= max_links) return 0;
    links_.push_back(target);
    const int number = static_cast<int>(links_.size());
    link_numbers_.insert(target, number);
    return number;
}

void Reader::finish_picture(const Picture& picture, std::size_t end)
{
    const Dest outer = state().dest;
    if (outer != Dest::text) return;   // pictures in bullets, tables of fonts...: nothing to show
    const ShownPicture shown = show_picture(pictures_in_, picture);
    if (!shown.format.name().isEmpty()) {
        QTextImageFormat format;
        format.merge(char_format(state().ch));
        format.merge(shown.format);
        insert_object(format);
        return;
    }
    QTextCharFormat format = char_format(state().ch);
    format.setObjectType(opaque_object_type);
    const std::string_view in = tokenizer_.input();
    set_kept_group(format, normalise_group(in.substr(picture.start, end - picture.start)));
    if (shown.beyond_budget) {
        // shown at the size the picture would take, and written back as it came
        const QSizeF size = shown_size(picture, shown.pixels);
        format.setProperty(placeholder_width, static_cast<int>(std::clamp(size.width(), 8.0, max_shown_side)));
        format.setProperty(placeholder_height, static_cast<int>(std::clamp(size.height(), 8.0, max_shown_side)));
        format.setProperty(picture_width, shown.pixels.width());
        format.setProperty(picture_height, shown.pixels.height());
    }
    insert_object(format);
}

void Reader::on_bytes(std::string_view bytes, bool raw_text)
{
    State& s = state();
    switch (s.dest) {
    case Dest::text:
    case Dest::list_text:
        break;
    case Dest::field_instruction:
        if (field_instruction_.size() < max_instruction) {
            decode_append(current_code_page(), bytes, field_instruction_);
            field_instruction_.truncate(max_instruction);
        }
        return;
    case Dest::font_table:
        for (char c : bytes) {
            if (c == ';') {
                finish_font();
                continue;
            }
            if (!font_entry_open_) continue;
            font_bytes_ += c;
        }
        return;
    case Dest::colour_table:
        for (char c : bytes) {
            if (c != ';') continue;
            Colour colour;
            if (red_ >= 0 || green_ >= 0 || blue_ >= 0) {
                colour.automatic = false;
                colour.colour = QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0));
            }
            if (colours_.size() < 0x10000) colours_.push_back(colour);
            formats_.clear();
            red_ = green_ = blue_ = -1;
        }
        return;
    case Dest::picture:
        if (pictures_.empty()) return;
        if (!raw_text) return;   // a \'hh inside a picture is not picture data
        for (char c : bytes) {
            const int v = hex_value(c);
            if (v < 0) continue;
            Picture& p = pictures_.back();
            if (p.half_digit < 0) {
                p.half_digit = v;
            } else {
                p.bytes.append(static_cast<char>(p.half_digit * 16 + v));
                p.half_digit = -1;
            }
        }
        return;
    default:
        return;
    }
    const int cp = (utf8_text_ && raw_text) ? -1 : current_code_page();
    if (!pending_bytes_.empty() && cp != pending_code_page_) flush_bytes();
    pending_code_page_ = cp;
    pending_bytes_.append(bytes);
}

int Reader::current_code_page()
{
    const int number = stack_.back().ch.font >= 0 ? stack_.back().ch.font : default_font_;
    if (number == code_page_font_) return code_page_;
    const auto it = fonts_.find(number);
    code_page_ = (it != fonts_.end() && it->second.code_page != 0) ? it->second.code_page : ansi_code_page_;
    code_page_font_ = number;
    return code_page_;
}

void Reader::flush_bytes()
{
    if (pending_bytes_.empty()) return;
    QString& text = decoded_;   // kept between calls, with its capacity
    text.resize(0);
    if (pending_code_page_ == -1) {
        text = QString::fromUtf8(pending_bytes_.data(), static_cast<qsizetype>(pending_bytes_.size()));
    } else {
        decode_append(pending_code_page_, pending_bytes_, text);
    }
    pending_bytes_.clear();
    // NUL and the other C0 codes but tab have no place in a note
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    append_text(text);
}

void Reader::append_unicode(char16_t unit)
{
    if (state().dest != Dest::text && state().dest != Dest::list_text) return;
    flush_bytes();
    append_text(QString(QChar(unit)));
}

void Reader::append_text(const QString& text)
{
    if (text.isEmpty()) return;
    const CharState& ch = state().ch;
    if (state().dest == Dest::list_text) {
        if (list_text_.size() < max_list_text) list_text_ += text.left(max_list_text);
        return;
    }
    if (ch.hidden || ch.deleted) {
        // not shown: kept, in one group for each stretch, to be written back
        const Unshown kind = ch.deleted ? Unshown::deleted : Unshown::hidden;
        if (!unshown_.isEmpty() && kind != unshown_kind_) flush_unshown();
        if (unshown_.isEmpty()) unshown_state_ = ch;
        unshown_kind_ = kind;
        unshown_ += text;
        return;
    }
    flush_unshown();
    ensure_block();
    if (!run_.isEmpty() && !(ch == run_state_)) flush_run();
    run_state_ = ch;
    if (cell_pending_) {
        cell_pending_ = false;
        run_ += u'\t';
    }
    if (!block_has_text_) begin_block_text();
    run_ += text;
    if (!block_has_text_) block_first_state_ = ch;
    block_has_text_ = true;
}

bool Reader::begin_block_text()
{
    // the number of a numbered paragraph, as its writer put it, goes before
    // its text, in the format of that text
    if (!list_text_pending_) return false;
    list_text_pending_ = false;
    if (list_kind(state().para) != ListKind::numbered) return false;
    QStringView number(list_text_);
    while (!number.isEmpty() && number.front() == u' ') number = number.mid(1);
    if (number.isEmpty()) return false;
    run_ += number;
    return true;
}

void Reader::flush_unshown()
{
    if (unshown_.isEmpty()) return;
    const QString text = std::move(unshown_);
    unshown_.clear();
    CharState shown = unshown_state_;
    shown.hidden = shown.deleted = false;
    QTextCharFormat format = char_format(shown);
    format.setObjectType(opaque_object_type);
    format.setProperty(unshown_text, true);
    set_kept_group(format, unshown_group(unshown_kind_, text));
    insert_object(format);
}

ListKind Reader::list_kind(const ParaState& para) const
{
    if (para.pn != 0) return para.pn == 2 ? ListKind::numbered : ListKind::bullet;
    return list_tables_.kind(para.list, para.level);
}

void Reader::flush_run()
{
    if (run_.isEmpty()) return;
    cursor_.insertText(run_, char_format(run_state_));
    run_.resize(0);   // keeps its capacity for the next run
}

QTextCharFormat Reader::char_format(const CharState& ch)
{
    const auto found = formats_.find(ch);
    if (found != formats_.end()) return found->second;
    if (formats_.size() >= 1024) formats_.clear();
    return formats_.emplace(ch, make_char_format(ch)).first->second;
}

QTextCharFormat Reader::make_char_format(const CharState& ch) const
{
    QTextCharFormat f;
    const int number = ch.font >= 0 ? ch.font : default_font_;
    const auto found = fonts_.find(number);
    const Font* font = found != fonts_.end() ? &found->second : nullptr;
    if (font && !font->name.isEmpty()) {
        f.setFontFamilies(QStringList{font->name});
        f.setProperty(font_hash, static_cast<int>(qHash(font->name, 0)));
    }
    if (font && font->charset == 2) f.setProperty(font_charset, 2);
    f.setFontPointSize(ch.half_points / 2.0);
    f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(ch.italic);
    f.setFontUnderline(ch.underline);
    f.setFontStrikeOut(ch.strike);
    if (ch.colour > 0 && ch.colour < static_cast<int>(colours_.size()) && !colours_[ch.colour].automatic)
        f.setForeground(colours_[ch.colour].colour);
    if (ch.highlight > 0 && ch.highlight < static_cast<int>(colours_.size()) && !colours_[ch.highlight].automatic)
        f.setBackground(colours_[ch.highlight].colour);
    if (ch.baseline != 0) {
        f.setProperty(baseline_half_points, ch.baseline);
        f.setBaselineOffset(ch.baseline * 100.0 / ch.half_points);
    }
    if (ch.vertical == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (ch.vertical == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (ch.link > 0 && ch.link <= static_cast<int>(links_.size())) {
        f.setAnchor(true);
        f.setAnchorHref(links_[static_cast<std::size_t>(ch.link) - 1]);
    }
    return f;
}

void Reader::ensure_block()
{
    if (!block_pending_) return;
    block_pending_ = false;
    // the paragraph's words mostly come before its text: the block is made
    // with the format they give, and only changed at its end if they differ
    const ParaState& para = state().para;
    cursor_.insertBlock(block_format(para), QTextCharFormat());
    block_made_with_ = para;
    block_has_text_ = false;
}

void Reader::insert_object(const QTextCharFormat& format)
{
    flush_bytes();
    flush_unshown();
    ensure_block();
    if (!block_has_text_ && list_text_pending_) {
        if (run_.isEmpty()) run_state_ = state().ch;
        begin_block_text();
    }
    if (cell_pending_) {
        cell_pending_ = false;
        run_ += u'\t';
    }
    flush_run();
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), format);
    if (!block_has_text_) block_first_state_ = state().ch;
    block_has_text_ = true;
}

void Reader::end_paragraph()
{
    flush_bytes();
    flush_unshown();
    ensure_block();
    cell_pending_ = false;
    if (!block_has_text_ && list_text_pending_ && run_.isEmpty()) {
        // an empty numbered paragraph keeps its number
        run_state_ = state().ch;
        if (begin_block_text()) {
            block_first_state_ = run_state_;
            block_has_text_ = true;
        }
    }
    flush_run();
    finish_block();
    block_pending_ = true;
    list_text_pending_ = false;
}

QTextBlockFormat Reader::block_format(const ParaState& para)
{
    // paragraphs mostly repeat the one before: its format object is reused
    if (!block_state_ || !(para == *block_state_)) {
        QTextBlockFormat bf;
        switch (para.alignment) {
        case 1: bf.setAlignment(Qt::AlignHCenter); break;
        case 2: bf.setAlignment(Qt::AlignRight); break;
        case 3: bf.setAlignment(Qt::AlignJustify); break;
        default: bf.setAlignment(Qt::AlignLeft); break;
        }
        int left = para.left, first = para.first;
        if (para.pn == 2 && para.pn_indent > 0 && left == 0 && first == 0) {
            // an old-style number whose paragraph gives no indent of its own
            // stands in the room \pnindent gives it, before the text
            left = para.pn_indent;
            first = -para.pn_indent;
        }
        bf.setLeftMargin(left / twips_per_pixel);
        bf.setRightMargin(para.right / twips_per_pixel);
        bf.setTextIndent(first / twips_per_pixel);
        if (para.pn == 1 && para.pn_indent > 0) bf.setProperty(bullet_indent, para.pn_indent);
        block_format_ = bf;
        block_state_ = para;
    }
    return block_format_;
}

void Reader::finish_block()
{
    const ParaState& para = state().para;
    const bool bulleted = list_kind(para) == ListKind::bullet;
    if (!block_made_with_ || !(para == *block_made_with_)) cursor_.setBlockFormat(block_format(para));
    block_made_with_.reset();
    if (!block_has_text_) {
        cursor_.setBlockCharFormat(char_format(state().ch));
    } else if (bulleted) {
        // the bullet is drawn in the paragraph's own format, that of its
        // first character, never in whatever the editor's default is
        cursor_.setBlockCharFormat(char_format(block_first_state_));
    }
    if (bulleted) {
        // Adding a paragraph to a Qt list costs time in proportion to the
        // list's length, so a long run of bullets is made of short lists that
        // follow each other; disc bullets look the same either way, and the
        // writer writes each paragraph's bullet on its own.
        if (list_ && previous_bulleted_ && list_length_ < max_list_length) {
            list_->add(cursor_.block());
            ++list_length_;
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            list_ = cursor_.createList(lf);
            list_length_ = 1;
        }
        previous_bulleted_ = true;
    } else {
        previous_bulleted_ = false;
    }
}

}  // namespace

void read_rtf(std::string_view input, bool utf8_text, QTextDocument* document, QTextDocument* pictures_in)
{
    // filled with layout off, laid out once at the end
    const bool layout = document->isLayoutEnabled();
    document->setLayoutEnabled(false);
    document->clear();
    forget_pictures(document);
    install_kept_group_painter(document);
    install_picture_painter(document);
    {
        Reader reader(input, utf8_text, document, pictures_in ? pictures_in : document);
        reader.run();
    }
    document->setLayoutEnabled(layout);
}

}  // namespace platform::rtf
