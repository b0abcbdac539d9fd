#pragma once
// Backup archives: one file packed as the only entry of a new ZIP archive, and
// one named entry read back into a file of the caller's choosing. Nothing is
// ever written by an archive's own paths. Every failure says what went wrong,
// and nothing a failure leaves behind can be taken for a result.
#include <QString>

#include <functional>

namespace platform::zip {

enum class Status {
    ok,
    cannot_read,     // the file to pack or the archive cannot be read
    not_an_archive,  // the file is no ZIP archive
    no_such_entry,   // no entry has exactly the name asked for
    refused_entry,   // the entry is encrypted, a link, a folder or not a plain file
    too_large,       // the entry is larger than the ceiling the caller allows
    damaged,         // the archive or the entry is inconsistent (sizes, CRC, data)
    cannot_write,    // the target cannot be written (no such folder, full disk, ...)
};

// A short English name of the status, for test output and debugging.
const char* status_name(Status status);

// Whether `name` may name an entry: one plain file name, without folders,
// "." or "..", backslashes or control characters.
bool is_plain_entry_name(const QString& name);

// Packs the file `source` into a new archive at `archive` whose only entry is
// `entry_name` (compressed with the archiver's default method). The archive is
// written to a temporary beside the target and renamed into place only when
// it is complete, so a failure leaves any previous archive there untouched and
// no temporary behind. Folders are never created; a target that is the source
// itself is refused (cannot_write). The temporary is named by
// process_temporary_name (platform/atomic_file/process_temporaries.h) with
// `temporary_stem`, so that the program can tell what a killed packing left.
Status pack_file(const QString& source, const QString& archive, const QString& entry_name,
                 const QString& temporary_stem = QStringLiteral(".partial-archive"));

// Reads the entry named exactly `entry_name` of `archive` into `target`, which
// must not exist yet: it is created for this and removed again on any failure.
// Only a plain, unencrypted file entry is read. The bytes written never exceed
// the entry's declared size nor `ceiling`; an entry whose data disagrees with
// its declared size or CRC is damaged. An entry declared larger than
// `ceiling` is refused before anything is written. `working`, when given,
// runs after each piece written (to keep a window alive).
Status unpack_entry(const QString& archive, const QString& entry_name, const QString& target,
                    qint64 ceiling, const std::function<void()>& working = {});

} // namespace platform::zip
