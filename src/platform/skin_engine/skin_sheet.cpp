#include "platform/skin_engine/skin_sheet.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

namespace platform::skin {

namespace {

bool is_declaration(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^-?[A-Za-z_][A-Za-z0-9_-]*\s*:\s*\S)"));
    const QStringView trimmed = text.trimmed();
    return trimmed.isEmpty() || form.match(trimmed).hasMatch();
}

bool read_palette_entries(QStringView entries, QList<std::pair<QPalette::ColorRole, QColor>>& palette)
{
    // Base and Text are left out on purpose: the note editor draws with them.
    static const std::pair<QStringView, QPalette::ColorRole> roles[] = {
        {u"window", QPalette::Window},
        {u"window-text", QPalette::WindowText},
        {u"button", QPalette::Button},
        {u"button-text", QPalette::ButtonText},
        {u"light", QPalette::Light},
        {u"midlight", QPalette::Midlight},
        {u"mid", QPalette::Mid},
        {u"dark", QPalette::Dark},
        {u"shadow", QPalette::Shadow},
        {u"alternate-base", QPalette::AlternateBase},
        {u"tooltip-base", QPalette::ToolTipBase},
        {u"tooltip-text", QPalette::ToolTipText},
        {u"link", QPalette::Link},
        {u"link-visited", QPalette::LinkVisited},
        {u"placeholder-text", QPalette::PlaceholderText},
    };
    bool any = false;
    for (QStringView entry : entries.split(u';')) {
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            return false;
        const QStringView name = entry.left(colon).trimmed();
        const QColor colour = QColor::fromString(entry.mid(colon + 1).trimmed());
        if (!colour.isValid())
            return false;
        bool known = false;
        for (const auto& [role_name, role] : roles) {
            if (name == role_name) {
                palette.append({role, colour});
                known = true;
            }
        }
        if (!known)
            return false;
        any = true;
    }
    return any;
}

// The blanks of CSS: what Qt's parser skips after "url(".
bool is_css_blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Whether c may stand in a picture's name written without quotes. Qt joins
// the name from the tokens up to the closing bracket, blanks after the name
// and comments inside it included; with these characters left out, what it
// joins is the text as it stands.
bool is_plain_name_character(QChar c)
{
    if (c.unicode() < 0x20 || c.isSpace())
        return false;
    switch (c.unicode()) {
    case u'"':
    case u'\'':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'{':
    case u'}':
    case u'\\':
        return false;
    default:
        return true;
    }
}

// Whether a declaration sets a widget property ("qproperty-name: value").
bool sets_widget_property(QStringView declaration)
{
    return declaration.trimmed().startsWith(u"qproperty-", Qt::CaseInsensitive);
}

// One pass over the text. Plain comments stay in the output; marker comments
// are taken out and steer where the text between them goes.
class SheetScanner {
public:
    SheetScanner(const QString& text, const PictureTest& may_read_picture)
        : text_(text), may_read_picture_(may_read_picture) {}

    SheetReading run()
    {
        const qsizetype n = text_.size();
        while (pos_ < n && fault_ == SheetFault::none) {
            const QChar c = text_.at(pos_);
            if (c == u'/' && pos_ + 1 < n && text_.at(pos_ + 1) == u'*')
                comment();
            else if (c == u'"' || c == u'\'')
                string(c);
            else
                character(c);
        }
        if (fault_ == SheetFault::none)
            finish();
        SheetReading reading;
        reading.fault = fault_;
        if (fault_ == SheetFault::none)
            reading.sheet = std::move(sheet_);
        return reading;
    }

private:
    QString& token() { return in_block_ ? declaration_ : selector_; }

    void fail(SheetFault fault) { fault_ = fault; }

    void comment()
    {
        const qsizetype end = text_.indexOf(QStringLiteral("*/"), pos_ + 2);
        if (end < 0)
            return fail(SheetFault::open_comment);
        const QStringView body = QStringView(text_).mid(pos_ + 2, end - pos_ - 2).trimmed();
        if (body.startsWith(u'@')) {
            marker(body);
            pos_ = end + 2;
            segment_start_ = pos_;
            return;
        }
        token() += u' ';
        pos_ = end + 2;
    }

    void marker(QStringView body)
    {
        if (in_block_ || !closers_.isEmpty())
            return fail(SheetFault::bad_marker);
        if (!selector_.trimmed().isEmpty())
            return fail(SheetFault::stray_text);
        flush(pos_);
        if (body == u"@effects") {
            if (in_effects_)
                return fail(SheetFault::bad_marker);
            in_effects_ = true;
        } else if (body == u"@end-effects") {
            if (!in_effects_)
                return fail(SheetFault::bad_marker);
            in_effects_ = false;
        } else if (body.startsWith(u"@palette") && (body.size() == 8 || body.at(8).isSpace())) {
            if (!read_palette_entries(body.mid(8), sheet_.palette))
                return fail(SheetFault::bad_palette);
        } else {
            return fail(SheetFault::bad_marker);
        }
    }

    void string(QChar quote)
    {
        const qsizetype n = text_.size();
        qsizetype end = pos_ + 1;
        for (; end < n; ++end) {
            // No backslash comes this far (read_skin_sheet refuses it), and a
            // string ends at a line break as Qt's does.
            const QChar d = text_.at(end);
            if (d == u'\n' || d == u'\r' || d == u'\f')
                break;
            if (d == quote) {
                token() += QStringView(text_).mid(pos_, end + 1 - pos_);
                pos_ = end + 1;
                return;
            }
        }
        fail(SheetFault::open_string);
    }

    void character(QChar c)
    {
        ++pos_;
        switch (c.unicode()) {
        case u'(':
            closers_.append(u')');
            break;
        case u'[':
            closers_.append(u']');
            break;
        case u')':
        case u']':
            if (closers_.isEmpty() || closers_.last() != c)
                return fail(SheetFault::unbalanced_brackets);
            closers_.removeLast();
            break;
        case u'{':
            return open_block();
        case u'}':
            return close_block();
        case u';':
            if (!in_block_)
                semicolon_in_selector_ = true;
            else if (closers_.isEmpty())
                return end_declaration(pos_);
            break;
        default:
            break;
        }
        token() += c;
    }

    void open_block()
    {
        if (!closers_.isEmpty())
            return fail(SheetFault::unbalanced_brackets);
        if (in_block_)
            return fail(SheetFault::unbalanced_braces);
        if (selector_.trimmed().isEmpty() || semicolon_in_selector_)
            return fail(SheetFault::stray_text);
        selector_.clear();
        in_block_ = true;
        declaration_start_ = pos_;
        ++rules_;
    }

    void close_block()
    {
        if (!closers_.isEmpty())
            return fail(SheetFault::unbalanced_brackets);
        if (!in_block_)
            return fail(SheetFault::unbalanced_braces);
        end_declaration(pos_ - 1);
        in_block_ = false;
    }

    // The declaration ends before `end` (after its ";", or at the "}").
    void end_declaration(qsizetype end)
    {
        if (!is_declaration(declaration_))
            return fail(SheetFault::bad_declaration);
        if (may_read_picture_ && !pictures_may_be_read(QStringView(text_).sliced(declaration_start_, end - declaration_start_)))
            cuts_.append({declaration_start_, end});
        declaration_.clear();
        declaration_start_ = pos_;
    }

    // `raw` is the declaration as it stands in the text, comments included:
    // every url( in it counts, wherever it stands.
    bool pictures_may_be_read(QStringView raw) const
    {
        // A string set as a widget property can name pictures in ways no
        // url( shows: as rich text (<img src=...>) or as a style sheet.
        if (sets_widget_property(declaration_) && (declaration_.contains(u'"') || declaration_.contains(u'\'')))
            return false;
        QStringList paths;
        if (!named_pictures(raw, &paths))
            return false;
        for (const QString& path : paths) {
            if (!may_read_picture_(path))
                return false;
        }
        return true;
    }

    void finish()
    {
        if (!closers_.isEmpty())
            return fail(SheetFault::unbalanced_brackets);
        if (in_block_)
            return fail(SheetFault::unbalanced_braces);
        if (!selector_.trimmed().isEmpty())
            return fail(SheetFault::stray_text);
        if (in_effects_)
            return fail(SheetFault::bad_marker);
        if (rules_ == 0)
            return fail(SheetFault::no_rules);
        flush(text_.size());
    }

    // Hands the text since the last marker to the section it belongs to,
    // without the declarations left out.
    void flush(qsizetype end)
    {
        QString& target = in_effects_ ? sheet_.effects : sheet_.base;
        qsizetype from = segment_start_;
        for (const auto& [cut_from, cut_to] : cuts_) {
            if (cut_to <= from || cut_from >= end)
                continue;
            target += QStringView(text_).mid(from, cut_from - from);
            from = cut_to;
        }
        target += QStringView(text_).mid(from, end - from);
    }

    const QString& text_;
    const PictureTest& may_read_picture_;
    qsizetype pos_ = 0;
    qsizetype declaration_start_ = 0;
    QList<std::pair<qsizetype, qsizetype>> cuts_;   // declarations left out, in order
    qsizetype segment_start_ = 0;
    QList<QChar> closers_;
    bool in_block_ = false;
    bool in_effects_ = false;
    int rules_ = 0;
    QString selector_;
    bool semicolon_in_selector_ = false; // outside strings: a declaration outside any rule
    QString declaration_;
    SkinSheet sheet_;
    SheetFault fault_ = SheetFault::none;
};

} // namespace

bool named_pictures(QStringView declaration, QStringList* paths)
{
    const qsizetype n = declaration.size();
    qsizetype at = 0;
    // Every url( counts, in any case and whatever stands before it: more
    // than Qt takes for a picture, never less.
    while ((at = declaration.indexOf(u"url(", at, Qt::CaseInsensitive)) >= 0) {
        qsizetype i = at + 4;
        while (i < n && is_css_blank(declaration.at(i)))
            ++i;
        QStringView path;
        qsizetype close = -1;
        if (i < n && (declaration.at(i) == u'"' || declaration.at(i) == u'\'')) {
            // A quoted name: the closing bracket right after the quote.
            const QChar quote = declaration.at(i);
            const qsizetype end = declaration.indexOf(quote, i + 1);
            if (end < 0 || end + 1 >= n || declaration.at(end + 1) != u')')
                return false;
            path = declaration.sliced(i + 1, end - i - 1);
            for (const QChar c : path) {
                if (c == u'\n' || c == u'\r' || c == u'\f' || c == u'\\')
                    return false;
            }
            close = end + 1;
        } else {
            close = declaration.indexOf(u')', i);
            if (close < 0)
                return false;
            path = declaration.sliced(i, close - i);
            if (path.contains(u"/*"))
                return false;
            for (const QChar c : path) {
                if (!is_plain_name_character(c))
                    return false;
            }
        }
        paths->append(path.toString());
        at = close + 1;
    }
    return true;
}

SheetReading read_skin_sheet(const QByteArray& bytes, const PictureTest& may_read_picture)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(u'\0'))) {
        SheetReading reading;
        reading.fault = SheetFault::bad_encoding;
        return reading;
    }
    // Qt undoes CSS escapes before it reads anything, in comments and strings
    // too: "\\75rl(", "u\\rl(" and "\\2a/" mean url( and the end of a
    // comment. A text without a backslash reads the same to Qt as here.
    if (text.contains(u'\\')) {
        SheetReading reading;
        reading.fault = SheetFault::escape;
        return reading;
    }
    return SheetScanner(text, may_read_picture).run();
}

} // namespace platform::skin
