#pragma once
// A reader of Desktop Entry files written for these tests from the rules
// alone: a string value's escapes first, then the Exec quoting rules, then
// the field codes. Anything the rules do not allow is an error.
#include <QString>
#include <QStringList>

#include <optional>

namespace autostart_test {

// The value of `key` in the [Desktop Entry] group, escapes undone.
std::optional<QString> entry_value(const QByteArray& file, const QString& key);

// The arguments of an Exec value (escapes already undone); nothing when the
// value breaks the quoting rules or holds a field code other than %%.
std::optional<QStringList> exec_arguments(const QString& exec);

} // namespace autostart_test
