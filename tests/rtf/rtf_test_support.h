#pragma once
// Helpers of the RTF tests: reading fixtures, the raw text of a document,
// and a one-line description of everything the codec keeps at a position.
#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <ostream>
#include "support/qstring_printer.h"

namespace rtf_test {

QByteArray fixture_bytes(const QString& name);

// The text with "\n" between paragraphs, every other character as it is
// (line separators, no-break spaces and object characters included).
QString raw_text(const QTextDocument& document);

// What the codec keeps of the character at a position.
QString describe_char(const QTextDocument& document, int position);
// What it keeps of the paragraph at a position.
QString describe_block(const QTextDocument& document, int position);

// Every character and paragraph described, one line each.
QStringList describe_all(const QTextDocument& document);

}  // namespace rtf_test
