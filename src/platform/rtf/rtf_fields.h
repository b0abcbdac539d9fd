#pragma once
// Links and text that is not shown, as RTF spells them: the target of a
// HYPERLINK field, the field the writer puts back around a link's text,
// and the group that keeps hidden text or a tracked deletion.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform::rtf {

// The target of a field instruction `HYPERLINK "target"` (with its \l
// "place" as "#place"); empty when the instruction is no link.
QString hyperlink_target(QStringView instruction);

// The start of the field that carries a link, up to the opening of its
// result group: {\field{\*\fldinst{HYPERLINK "target"}}{\fldrslt{
// The link's text follows, then field_end.
QByteArray hyperlink_field_start(const QString& target);
inline constexpr char field_end[] = "}}}";

// Text that is not shown, kept as the group it is written back as: \v for
// hidden text, \deleted for a tracked deletion. 7-bit; reading it gives the
// same group again.
enum class Unshown { hidden, deleted };
QByteArray unshown_group(Unshown kind, QStringView text);

// Escapes text as 7-bit RTF: \uN? for what is not ASCII.
void append_escaped(QByteArray& out, QStringView text);

}  // namespace platform::rtf
