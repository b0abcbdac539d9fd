#include "platform/program_folder/program_folder.h"

#include <QCoreApplication>

namespace platform {
namespace {
QString& override_folder()
{
    static QString folder;
    return folder;
}
} // namespace

QString program_folder()
{
    if (!override_folder().isEmpty())
        return override_folder();
    return QCoreApplication::applicationDirPath();
}

void set_program_folder(const QString& folder) { override_folder() = folder; }

QString in_program_folder(const QString& relative) { return program_folder() + QLatin1Char('/') + relative; }

} // namespace platform
