/*
 * Helpers the archive tests share for inspecting and producing files, plus a scoped ceiling on the
 * size of files this process may write.
 */
#include "zip/zip_test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace zip_test {

QStringList listing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The folder prefix is stripped: with folder /t, a 5-byte file /t/a gives "/a:5".
        out << info.absoluteFilePath().mid(folder.size()) + QLatin1Char(':')
                   + (info.isDir() ? QStringLiteral("dir") : QString::number(info.size()));
    }
    // Sorting removes any dependence on directory iteration order, so two listings compare
    // directly.
    out.sort();
    return out;
}

QByteArray read_file(const QString& path)
{
    QFile f(path);
    // An unreadable file yields the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray database_like_bytes(qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    // The fixed seed makes the same size produce the same bytes on every run.
    QRandomGenerator random(20261214);
    while (out.size() < size) {
        // Pages of text-like runs with some noise in between.
        out.append(QByteArray("文章管理 record text that repeats ").repeated(int(random.bounded(1, 40))));
        for (int i = 0; i < 64; ++i)
            out.append(char(random.bounded(256)));
    }
    // The last round usually overshoots; truncating gives exactly size bytes.
    out.truncate(size);
    return out;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    soft_ = limit.rlim_cur;
    hard_ = limit.rlim_max;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // limit back.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    limit.rlim_cur = rlim_t(soft_);
    limit.rlim_max = rlim_t(hard_);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace zip_test
