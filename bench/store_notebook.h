#pragma once
// The notebook the store benchmark runs on: catalog 删除 of 5,000 records and
// fifteen catalogs 其他0 .. 其他14 of 1,000 records, every note 10 KB of the
// RTF the editor writes, their rows interleaved as a notebook grows; and
// catalog 大 with one record 大笔记 holding a note of 5 MB. Titles are
// "<catalog>-<position>". 20,001 records in all.
#include <QString>

namespace bench {

inline const QString store_delete_catalog = QStringLiteral("删除");
inline const QString store_other_catalog = QStringLiteral("其他0");   // 1,000 records
inline const QString store_big_catalog = QStringLiteral("大");
inline const QString store_big_title = QStringLiteral("大笔记");
constexpr int store_records = 20'001;
constexpr int store_note_size = 10 * 1024;
constexpr int store_big_note_size = 5 * 1024 * 1024;

// Writes it as a new file at path. False (and no file) on any failure.
bool generate_store_notebook(const QString& path);

} // namespace bench
