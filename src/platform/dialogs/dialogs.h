#pragma once
// The dialogs every window uses: message boxes, the one shared open/save file
// dialog, the font dialog and the colour dialog. Tests install a
// ScriptedAnswers object, which answers in place of a person.
//
// Each opens modal over `parent` and stands above it, on-top windows
// included, so a window passes itself: the box then never hides behind the
// window that asked.
#include <QColor>
#include <QRgb>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace platform::dialogs {

// A modal box with the text, an empty title and one button "确定".
void message(QWidget* parent, const QString& text);

// A modal box with the text, an empty title and the buttons "是" and "否"
// (Enter presses 是). Only its buttons answer it: Esc and any request to
// close it do nothing, and it asks the window manager for no close box.
// True for 是, false for 否.
bool ask_yes_no(QWidget* parent, const QString& text);

// The settings of the shared file dialog. A caller sets what it needs and
// leaves the rest: a setting left alone keeps the value the last use left.
//   filter: the Windows form "描述|*.ext|描述|*.a;*.b" (Qt's "描述 (*.ext);;..." works too)
//   default_suffix: "ext", ".ext" or "*.ext"; added to a typed name without an extension
//   file_name: after a choice, the chosen file's full path
//   folder: where the dialog opens; after a choice, the chosen file's folder
struct FileDialogSettings {
    QString title;
    QString filter;
    QString file_name;
    QString folder;
    QString default_suffix;
};
FileDialogSettings& file_dialog();

// Shows the shared dialog for opening an existing file. True when a file was
// chosen (file_dialog().file_name and .folder are updated); false on cancel,
// which changes no setting.
bool show_open_file(QWidget* parent);
// The same for saving; asks before replacing an existing file.
bool show_save_file(QWidget* parent);
// The same dialogs with a window's own settings in place of the shared
// ones, which stay as other callers left them.
bool show_open_file(QWidget* parent, FileDialogSettings& own);
bool show_save_file(QWidget* parent, FileDialogSettings& own);
// The title the dialog shows with these settings: the one a caller set, or
// else the mode's own, 打开 or 另存为.
QString file_dialog_title(const FileDialogSettings& settings, bool save);

// The font dialog, starting at `initial`; nothing on cancel.
std::optional<QFont> choose_font(QWidget* parent, const QFont& initial);

// The colour dialog with no preset colour. Its 16 custom colours start
// white at every call and are gone when it closes; nothing is written to any
// settings file. Nothing on cancel.
std::optional<QColor> choose_colour(QWidget* parent);

// What the font dialog with colour (font_dialog.h) offers and returns.
struct FontChoice {
    QString family = QStringLiteral("宋体");
    int size = 9;                 // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor colour = QColor(0, 0, 0);   // invalid: no colour of its own (the automatic colour)
};

// The font dialog with a text colour (font_dialog.h), starting at `initial`;
// nothing on cancel. The size comes back in whole points.
std::optional<FontChoice> choose_font_and_colour(QWidget* parent, const FontChoice& initial);

// The standard colours with their names, as the font dialog's colour list
// and the colour selectors offer them.
struct NamedColour {
    const char16_t* name;
    QRgb rgb;
};
QList<NamedColour> standard_colours();

// Scripted stand-in for tests. While one exists, every function above records
// what it was asked and takes its answer from this object's queues instead of
// showing a window. message() needs no answer. A question that finds its queue
// empty is recorded as unexpected, reported to the failure reporter and
// answered 否 / cancel. Answers still queued when the object goes are reported
// too (the question they were meant for never came).
class ScriptedAnswers {
public:
    enum class Kind { message, yes_no, open_file, save_file, font, colour, font_choice };
    struct Question {
        Kind kind;
        QString text;                    // message / yes-no text; for files the title shown
        FileDialogSettings file;         // file questions: the settings when shown
        QFont initial_font;              // font questions: the font passed in
        FontChoice initial_choice;       // font-with-colour questions: what the dialog showed
    };

    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    void answer_yes_no(bool yes);
    // While on, yes/no questions are recorded but left to the real box, for
    // tests that press its keys and buttons themselves.
    void let_real_box_answer(bool on);
    void answer_file(std::optional<QString> path);   // a path = chosen, nothing = cancel
    void answer_font(std::optional<QFont> font);
    void answer_colour(std::optional<QColor> colour);
    void answer_font_choice(std::optional<FontChoice> choice);

    QStringList messages() const;          // texts of every message() and ask_yes_no(), in order
    QList<Question> questions() const;     // everything asked, in order
    QStringList unexpected() const;        // descriptions of the questions nobody answered
    void forget();                         // drops the record and every queued answer

    // Where test failures go. The default prints the description and aborts,
    // so a forgotten answer can never pass silently; a GoogleTest program can
    // install [](const QString& s) { ADD_FAILURE() << s.toStdString(); }.
    using FailureReporter = std::function<void(const QString& description)>;
    static void set_failure_reporter(FailureReporter reporter);

    // The installed stand-in, or null (used by the dialog functions).
    static ScriptedAnswers* installed();

    struct State;   // the queues and the record (opaque)

private:
    friend struct ScriptAccess;
    State* state_;
    ScriptedAnswers* previous_;
};

} // namespace platform::dialogs
