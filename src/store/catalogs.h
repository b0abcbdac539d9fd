#pragma once
// The catalogs (目录管理): listing them, and the catalog manager's changes.
// Names are compared byte for byte. A catalog that the manager changes is
// found by the row (编号) its list read with the name, so two catalogs that
// share a name (as a notebook written elsewhere may hold) stay apart. Every
// change of several statements runs in one transaction and changes nothing
// when it fails. Positions are written as plain decimal text ("1", "2", ...).
// A read that fails gives no value (std::nullopt), never an empty one.
#include "platform/database/database.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace store {

// One catalog: its name and its row.
struct CatalogRef {
    QString name;
    long long row = 0;
};

// The catalogs in position order (the position-ordered load over 目录管理):
// each name with its row.
struct CatalogRows {
    QStringList names;
    QList<long long> rows;
};
std::optional<CatalogRows> catalog_rows(const platform::Database& db);
// The names alone.
std::optional<QStringList> catalog_names(const platform::Database& db);

// Whether a catalog has exactly this name.
std::optional<bool> catalog_exists(const platform::Database& db, const QString& name);

// A new catalog at the end: position n + 1 when there are n catalogs. False,
// with nothing changed, when the database refuses it.
bool append_catalog(platform::Database& db, const QString& name);

// What came of a change to listed catalogs.
enum class CatalogChange {
    done,
    gone,     // a row no longer holds the catalog as it was listed: nothing changed
    failed,   // the database refused a statement: nothing changed
};

// Deletes the catalog's row and moves every catalog stored after its position
// one place down. Its records go with it, unless another catalog still has
// their name.
CatalogChange delete_catalog(platform::Database& db, const CatalogRef& catalog);

// Gives the catalog its new name. Its records follow it, unless another
// catalog still has the old name: they stay with that one.
CatalogChange rename_catalog(platform::Database& db, const CatalogRef& catalog, const QString& new_name);

// Stores new positions for two catalogs.
CatalogChange swap_catalog_positions(platform::Database& db, const CatalogRef& a, long long position_a,
                                     const CatalogRef& b, long long position_b);

} // namespace store
