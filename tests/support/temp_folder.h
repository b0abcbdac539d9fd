#pragma once
// A fresh folder under the system temporary folder, removed with everything in
// it when the object goes. It also serves as a program folder for window tests.
#include <QString>
#include <QTemporaryDir>

namespace test_support {

class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }
    // Makes data/, datab/, config/, skin/, skin/s/ and ico/ as the run script does.
    void make_program_folders() const;
    // Writes bytes to a file below the folder (making its folders).
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// Path of a file in tests/fixtures.
QString fixture(const QString& relative);

} // namespace test_support
