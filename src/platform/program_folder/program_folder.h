#pragma once
// The program folder: the folder of the executable, root of every path the
// program uses (data/, datab/, config/, skin/, skin/s/, ico/).
#include <QString>

namespace platform {

QString program_folder();
// Tests run the real windows against a folder of their own.
void set_program_folder(const QString& folder);
// program_folder() + "/" + relative.
QString in_program_folder(const QString& relative);

} // namespace platform
