#pragma once
// Reading the catalogs (目录管理).
#include "platform/database/database.h"

#include <QStringList>

namespace store {

// The catalog names in position order (the position-ordered load over 目录管理).
QStringList catalog_names(const platform::Database& db);

} // namespace store
