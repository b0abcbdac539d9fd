#pragma once
// Runs of text without a line break opportunity, and the wrap mode they ask
// for. Qt breaks a line that holds no break opportunity at any character
// only after looking for one to the end of the run, line after line: a
// paragraph that is one run of n characters then costs n * n / (line
// length) to lay out (a minute for a few hundred thousand characters). A
// document that holds such a run is laid out breaking at any character,
// which costs the same as words and wraps such a run the same way.
#include <QStringView>
#include <QTextOption>

namespace platform {

// The shortest run that switches its document to breaking anywhere: longer
// than any word or address a person writes, short enough that the runs
// below it cost next to nothing.
constexpr qsizetype long_unbroken_run = 1000;

// True when the text holds `length` or more characters in a row with no
// line break opportunity between them (Unicode line breaking, as Qt lays
// out text).
bool holds_unbroken_run(QStringView text, qsizetype length = long_unbroken_run);

// The document's wrap mode: at word boundaries (a word longer than the line
// breaks anywhere), or anywhere when one of its paragraphs holds a long run.
inline QTextOption::WrapMode wrap_mode_for(bool long_runs)
{
    return long_runs ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace platform
