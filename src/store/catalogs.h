#pragma once
// The catalogs (目录管理): listing them, and the catalog manager's changes.
// Names are compared byte for byte. Every change of several statements runs in
// one transaction and changes nothing when it fails. Positions are written as
// plain decimal text ("1", "2", ...). A read that fails gives no value
// (std::nullopt), never an empty one.
#include "platform/database/database.h"

#include <QStringList>

#include <optional>

namespace store {

// The catalog names in position order (the position-ordered load over 目录管理).
std::optional<QStringList> catalog_names(const platform::Database& db);

// Whether a catalog has exactly this name.
std::optional<bool> catalog_exists(const platform::Database& db, const QString& name);

// A new catalog at the end: position n + 1 when there are n catalogs. False,
// with nothing changed, when the database refuses it.
bool append_catalog(platform::Database& db, const QString& name);

// Deletes the catalog of this name with every record of the catalog, and moves
// every catalog stored after its position one place down. False, with nothing
// changed, on any failure or unless exactly one catalog has that name.
bool delete_catalog(platform::Database& db, const QString& name);

// Gives the catalog its new name and moves its records with it. False, with
// nothing changed, on any failure or unless exactly one catalog had the old name.
bool rename_catalog(platform::Database& db, const QString& old_name, const QString& new_name);

// Stores new positions for two catalogs, each found by its name. False, with
// nothing changed, unless each update changed exactly one catalog.
bool swap_catalog_positions(platform::Database& db, const QString& name_a, long long position_a,
                            const QString& name_b, long long position_b);

} // namespace store
