#pragma once
// Every statement text of the store. The texts are fixed: values travel as
// parameters only. Listing titles and finding a record read the covering index
// on 文章管理(文章所属, 文章标题, 文章位置), never the note contents.
#include <QString>

namespace store::sql {

// Schema. The column order is part of the file format.
inline const QString create_records = QStringLiteral(
    "create table 文章管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 文章所属 TEXT, 文章位置 TEXT, "
    "文章内容 TEXT, 文章标题 TEXT, 建立时间 TEXT, 修改时间 TEXT)");
inline const QString create_catalogs = QStringLiteral(
    "create table 目录管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 目录位置 TEXT, 目录名称 TEXT)");
inline const QString create_users = QStringLiteral(
    "create table 用户管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 开启登陆 TEXT, 用户密码 TEXT)");
inline const QString index_records = QStringLiteral(
    "create index if not exists 文章管理_所属_标题_位置 on 文章管理(文章所属, 文章标题, 文章位置)");
inline const QString index_catalogs = QStringLiteral(
    "create index if not exists 目录管理_名称_位置 on 目录管理(目录名称, 目录位置)");
// The record search reads titles, catalogs and times from here, never a note.
inline const QString index_record_search = QStringLiteral(
    "create index if not exists 文章管理_标题_时间 on 文章管理(文章标题, 文章所属, 建立时间, 修改时间)");
// Which indexes the file has, by name (column "name").
inline const QString index_names = QStringLiteral("select name from sqlite_master where type = 'index'");
// The columns of each table, one row each, column "name".
inline const QString record_columns = QStringLiteral("pragma table_info(文章管理)");
inline const QString catalog_columns = QStringLiteral("pragma table_info(目录管理)");
inline const QString user_columns = QStringLiteral("pragma table_info(用户管理)");
inline const QString insert_user = QStringLiteral(
    "insert into 用户管理(开启登陆, 用户密码) values(?, ?)");

// Catalogs.
inline const QString catalog_rows = QStringLiteral(
    "select rowid, 目录名称, 目录位置 from 目录管理");

// Records.
inline const QString count_records = QStringLiteral("select count(*) as a from 文章管理");
inline const QString catalog_record_rows = QStringLiteral(
    "select rowid, 文章标题, 文章位置 from 文章管理 where 文章所属 = ?");
// One record: the row (编号) that the list shows, still holding that
// catalog and the title the list shows for it. A title that holds no value is
// listed as the empty text, and the empty text finds it again: a record
// written without a title can be read, saved, renamed, moved and deleted like
// any other. Every other title is compared as before, byte for byte.
// Parameters: ?1 catalog, ?2 title, ?3 row.
inline const QString record_content = QStringLiteral(
    "select 文章内容 from 文章管理 "
    "where 文章所属 = ?1 and (文章标题 = ?2 or 文章标题 is null and ?2 = '') and rowid = ?3");
inline const QString record_properties = QStringLiteral(
    "select 文章所属, 文章位置, 文章标题, 建立时间, 修改时间 from 文章管理 "
    "where 文章所属 = ?1 and (文章标题 = ?2 or 文章标题 is null and ?2 = '') and rowid = ?3");
inline const QString count_titled = QStringLiteral(
    "select count(*) as a from 文章管理 where 文章所属 = ? and 文章标题 = ?");
inline const QString insert_record = QStringLiteral(
    "insert into 文章管理(文章所属, 文章位置, 文章标题, 建立时间, 修改时间) values(?, ?, ?, ?, ?)");
// The row the last insert made on this connection.
inline const QString inserted_row = QStringLiteral("select last_insert_rowid() as a");
// An update rewrites the whole row, note included, so each operation writes
// each of its rows once: the content goes with the time of the save, the
// title with the time of the rename.
// The record is named as above, by the last three parameters.
inline const QString set_content = QStringLiteral(
    "update 文章管理 set 文章内容 = ?1, 修改时间 = ?2 "
    "where 文章所属 = ?3 and (文章标题 = ?4 or 文章标题 is null and ?4 = '') and rowid = ?5");
inline const QString set_title = QStringLiteral(
    "update 文章管理 set 文章标题 = ?1, 修改时间 = ?2 "
    "where 文章所属 = ?3 and (文章标题 = ?4 or 文章标题 is null and ?4 = '') and rowid = ?5");
inline const QString set_position = QStringLiteral(
    "update 文章管理 set 文章位置 = ?1 "
    "where 文章所属 = ?2 and (文章标题 = ?3 or 文章标题 is null and ?3 = '') and rowid = ?4");
// Renumbering after a delete: the rows were read just before, by rowid.
inline const QString set_position_of_row = QStringLiteral(
    "update 文章管理 set 文章位置 = ? where rowid = ?");
inline const QString delete_record = QStringLiteral(
    "delete from 文章管理 "
    "where 文章所属 = ?1 and (文章标题 = ?2 or 文章标题 is null and ?2 = '') and rowid = ?3");

// Record search: the records whose title is like the pattern (the
// connection's like(): % and _ are wildcards, letters match in any case).
// Read from the search index; rowid gives the table's order.
inline const QString records_titled_like = QStringLiteral(
    "select rowid, 文章标题, 文章所属, 建立时间, 修改时间 from 文章管理 where 文章标题 like ?");

// Login settings: the first row only.
inline const QString login_row = QStringLiteral(
    "select 开启登陆, 用户密码 from 用户管理 order by rowid limit 1");

// Login settings: the switch and the password hash, written to every row.
inline const QString set_login_switch = QStringLiteral("update 用户管理 set 开启登陆 = ?");
inline const QString set_login_password = QStringLiteral("update 用户管理 set 用户密码 = ?");

// Catalogs: names, positions, and their records following a rename or delete.
inline const QString count_catalogs = QStringLiteral("select count(*) as a from 目录管理");
inline const QString catalog_name_rows = QStringLiteral("select 目录名称 from 目录管理");
inline const QString insert_catalog = QStringLiteral("insert into 目录管理(目录位置, 目录名称) values(?, ?)");
// One catalog: the row (编号) that the catalog manager's list shows, still
// holding the name shown, so that two catalogs of one name stay two. A name
// that holds no value is listed as the empty text and found by it.
// Parameters: the value set, then the name and the row.
inline const QString delete_catalog_row = QStringLiteral(
    "delete from 目录管理 where (目录名称 = ?1 or 目录名称 is null and ?1 = '') and rowid = ?2");
inline const QString set_catalog_position_of = QStringLiteral(
    "update 目录管理 set 目录位置 = ?1 where (目录名称 = ?2 or 目录名称 is null and ?2 = '') and rowid = ?3");
inline const QString set_catalog_name = QStringLiteral(
    "update 目录管理 set 目录名称 = ?1 where (目录名称 = ?2 or 目录名称 is null and ?2 = '') and rowid = ?3");
// Renumbering after a delete: the rows were read just before, by rowid.
inline const QString set_catalog_position_of_row = QStringLiteral(
    "update 目录管理 set 目录位置 = ? where rowid = ?");
// A catalog's records, by its name.
inline const QString delete_catalog_records = QStringLiteral("delete from 文章管理 where 文章所属 = ?");
inline const QString set_records_catalog = QStringLiteral("update 文章管理 set 文章所属 = ? where 文章所属 = ?");

// Backup and restore: proving a notebook before it is packed, and a restored
// one before it replaces the live one.
inline const QString integrity_check = QStringLiteral("pragma integrity_check");

// Rebuilding a notebook whose indexes are damaged: its tables are read through
// a second name ("source") into a new notebook that gets fresh indexes. The
// rows are read from the tables alone (not indexed), never from an index.
inline const QString attach_source = QStringLiteral("attach database ? as source key ?");
inline const QString detach_source = QStringLiteral("detach database source");
// What the source holds (columns "type", "name").
inline const QString source_objects = QStringLiteral("select type, name from source.sqlite_master");
inline const QString source_record_columns = QStringLiteral("pragma source.table_info(文章管理)");
inline const QString source_catalog_columns = QStringLiteral("pragma source.table_info(目录管理)");
inline const QString source_user_columns = QStringLiteral("pragma source.table_info(用户管理)");
inline const QString copy_records = QStringLiteral(
    "insert into 文章管理(编号, 文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) "
    "select 编号, 文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间 from source.文章管理 not indexed");
inline const QString copy_catalogs = QStringLiteral(
    "insert into 目录管理(编号, 目录位置, 目录名称) select 编号, 目录位置, 目录名称 from source.目录管理 not indexed");
inline const QString copy_users = QStringLiteral(
    "insert into 用户管理(编号, 开启登陆, 用户密码) select 编号, 开启登陆, 用户密码 from source.用户管理 not indexed");
// The AUTOINCREMENT counters, so that no number of a deleted row comes back.
inline const QString clear_counters = QStringLiteral("delete from sqlite_sequence");
inline const QString copy_counters = QStringLiteral(
    "insert into sqlite_sequence(name, seq) select name, seq from source.sqlite_sequence");

} // namespace store::sql
