#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace test_support {

TempFolder::TempFolder() : dir_(QDir::tempPath() + "/砚舟-test-XXXXXX")
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
}

void TempFolder::make_program_folders() const
{
    QDir root(path());
    for (const char* sub : {"data", "datab", "config", "skin", "skin/s", "ico"})
        root.mkpath(QString::fromLatin1(sub));
}

void TempFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray TempFolder::read(const QString& relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString fixture(const QString& relative)
{
    return QStringLiteral(NOTEBOOK_FIXTURES "/") + relative;
}

} // namespace test_support
