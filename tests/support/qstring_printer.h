#pragma once
// Texts in test failure messages as readable text, not as bytes.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
