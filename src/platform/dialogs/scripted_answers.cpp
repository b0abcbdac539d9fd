// The scripted stand-in that answers the dialogs in tests.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/scripted_access.h"

#include <QDebug>

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace platform::dialogs {

struct ScriptedAnswers::State {
    std::deque<bool> yes_no;
    bool real_yes_no = false;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<FontChoice>> font_choices;
    QList<Question> asked;
    QStringList unexpected;
};

namespace {

ScriptedAnswers* g_installed = nullptr;

void default_reporter(const QString& description)
{
    std::fprintf(stderr, "ScriptedAnswers: %s\n", description.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

ScriptedAnswers::FailureReporter& reporter()
{
    static ScriptedAnswers::FailureReporter r = default_reporter;
    return r;
}

void report(const QString& description)
{
    if (reporter())
        reporter()(description);
    else
        default_reporter(description);
}

const char* kind_name(ScriptedAnswers::Kind kind)
{
    switch (kind) {
    case ScriptedAnswers::Kind::message: return "message";
    case ScriptedAnswers::Kind::yes_no: return "yes/no question";
    case ScriptedAnswers::Kind::open_file: return "open-file dialog";
    case ScriptedAnswers::Kind::save_file: return "save-file dialog";
    case ScriptedAnswers::Kind::font: return "font dialog";
    case ScriptedAnswers::Kind::colour: return "colour dialog";
    case ScriptedAnswers::Kind::font_choice: return "font dialog with colour";
    }
    return "dialog";
}

} // namespace

ScriptedAnswers::ScriptedAnswers() : state_(new State), previous_(g_installed)
{
    g_installed = this;
}

ScriptedAnswers::~ScriptedAnswers()
{
    QStringList left;
    if (!state_->yes_no.empty())
        left << QStringLiteral("%1 yes/no answer(s)").arg(state_->yes_no.size());
    if (!state_->files.empty())
        left << QStringLiteral("%1 file answer(s)").arg(state_->files.size());
    if (!state_->fonts.empty())
        left << QStringLiteral("%1 font answer(s)").arg(state_->fonts.size());
    if (!state_->colours.empty())
        left << QStringLiteral("%1 colour answer(s)").arg(state_->colours.size());
    if (!state_->font_choices.empty())
        left << QStringLiteral("%1 font-with-colour answer(s)").arg(state_->font_choices.size());
    if (g_installed == this)
        g_installed = previous_;
    delete state_;
    if (!left.isEmpty())
        report(QStringLiteral("answers never asked for: ") + left.join(QStringLiteral(", ")));
}

void ScriptedAnswers::answer_yes_no(bool yes) { state_->yes_no.push_back(yes); }
void ScriptedAnswers::let_real_box_answer(bool on) { state_->real_yes_no = on; }
void ScriptedAnswers::answer_file(std::optional<QString> path) { state_->files.push_back(std::move(path)); }
void ScriptedAnswers::answer_font(std::optional<QFont> font) { state_->fonts.push_back(std::move(font)); }
void ScriptedAnswers::answer_colour(std::optional<QColor> colour) { state_->colours.push_back(std::move(colour)); }
void ScriptedAnswers::answer_font_choice(std::optional<FontChoice> choice)
{
    state_->font_choices.push_back(std::move(choice));
}

QStringList ScriptedAnswers::messages() const
{
    QStringList texts;
    for (const Question& q : state_->asked)
        if (q.kind == Kind::message || q.kind == Kind::yes_no)
            texts << q.text;
    return texts;
}

QList<ScriptedAnswers::Question> ScriptedAnswers::questions() const { return state_->asked; }
QStringList ScriptedAnswers::unexpected() const { return state_->unexpected; }

void ScriptedAnswers::forget()
{
    const bool real_yes_no = state_->real_yes_no;
    *state_ = State{};
    state_->real_yes_no = real_yes_no;
}

void ScriptedAnswers::set_failure_reporter(FailureReporter r)
{
    reporter() = std::move(r);
}

ScriptedAnswers* ScriptedAnswers::installed() { return g_installed; }

// --- what the dialog functions call -----------------------------------------

namespace {


template <typename Queue, typename Answer>
bool take(ScriptedAnswers::Question question, Queue& queue, Answer& answer,
          ScriptedAnswers::State& state, Answer fallback)
{
    state.asked << question;
    if (queue.empty()) {
        QString description = QStringLiteral("unexpected %1").arg(QLatin1String(kind_name(question.kind)));
        if (!question.text.isEmpty())
            description += QStringLiteral(": \"%1\"").arg(question.text);
        state.unexpected << description;
        answer = std::move(fallback);
        report(description);
        return true;
    }
    answer = std::move(queue.front());
    queue.pop_front();
    return true;
}

} // namespace

bool ScriptAccess::message(const QString& text)
{
    ScriptedAnswers* s = ScriptedAnswers::installed();
    if (!s)
        return false;
    s->state_->asked << ScriptedAnswers::Question{ScriptedAnswers::Kind::message, text, {}, {}, {}};
    return true;
}

bool ScriptAccess::yes_no(const QString& text, bool& answer)
{
    ScriptedAnswers* s = ScriptedAnswers::installed();
    if (!s)
        return false;
    if (s->state_->real_yes_no) {
        s->state_->asked << ScriptedAnswers::Question{ScriptedAnswers::Kind::yes_no, text, {}, {}, {}};
        return false;
    }
    return take(ScriptedAnswers::Question{ScriptedAnswers::Kind::yes_no, text, {}, {}, {}},
                s->state_->yes_no, answer, *s->state_, false);
}

bool ScriptAccess::file(const FileDialogSettings& settings, bool save, std::optional<QString>& answer)
{
    ScriptedAnswers* s = ScriptedAnswers::installed();
    if (!s)
        return false;
    return take(ScriptedAnswers::Question{save ? ScriptedAnswers::Kind::save_file : ScriptedAnswers::Kind::open_file,
                                          file_dialog_title(settings, save), settings, {}, {}},
                s->state_->files, answer, *s->state_, std::optional<QString>{});
}

bool ScriptAccess::font(const QFont& initial, std::optional<QFont>& answer)
{
    ScriptedAnswers* s = ScriptedAnswers::installed();
    if (!s)
        return false;
    return take(ScriptedAnswers::Question{ScriptedAnswers::Kind::font, {}, {}, initial, {}},
                s->state_->fonts, answer, *s->state_, std::optional<QFont>{});
}

bool ScriptAccess::colour(std::optional<QColor>& answer)
{
    ScriptedAnswers* s = ScriptedAnswers::installed();
    if (!s)
        return false;
    return take(ScriptedAnswers::Question{ScriptedAnswers::Kind::colour, {}, {}, {}, {}},
                s->state_->colours, answer, *s->state_, std::optional<QColor>{});
}

bool ScriptAccess::font_choice(const FontChoice& initial, std::optional<FontChoice>& answer)
{
    ScriptedAnswers* s = ScriptedAnswers::installed();
    if (!s)
        return false;
    return take(ScriptedAnswers::Question{ScriptedAnswers::Kind::font_choice, {}, {}, {}, initial}, s->state_->font_choices, answer, *s->state_, std::optional<FontChoice>{});
}

} // namespace platform::dialogs
