#pragma once
// Making a new notebook file and keeping its indexes.
#include "platform/database/database.h"

#include <QString>

#include <functional>

namespace store {

// Writes a new notebook at path: the three tables, their indexes, and one
// 用户管理 row with the login off and the hash of an empty password. The file
// appears only when it is complete; false (and no file) when path exists or
// anything fails.
bool create_notebook(const QString& path, const QString& key);

// Whether the open database holds the three tables with every column the
// program reads. Reads only; a file that fails this is not a notebook.
bool has_notebook_schema(const platform::Database& db);

// Hears of the build of missing indexes: (0, missing) before the first,
// (built, missing) now and then while one is built and after each, last
// (missing, missing). Never called when nothing is missing.
using IndexProgress = std::function<void(int built, int missing)>;

// Creates the indexes that a notebook made elsewhere (or by an older version)
// lacks. On a large notebook this reads every note once and takes a while.
void ensure_indexes(platform::Database& db, const IndexProgress& progress = {});

// Copies the tables of the notebook file `from` (every row with its 编号, and
// the AUTOINCREMENT counters) into `fresh`, the connection to a new, empty
// database file, and builds the indexes there. Reads only the tables of
// `from`, never its indexes, and writes nothing to it: the way to sound
// indexes when those of `from` are damaged. False, with nothing kept in
// `fresh`, when a table of `from` cannot be read whole, or when `from` holds
// anything besides the notebook's tables and indexes (which would be lost).
bool copy_tables(platform::Database& fresh, const QString& from, const QString& key);

} // namespace store
