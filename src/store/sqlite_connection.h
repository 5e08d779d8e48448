#pragma once
// The SQLite engine: a database file, in write-ahead-log mode, with foreign
// keys enforced and a busy timeout so that writers of several processes
// queue instead of failing. A file with no write bit at all is opened
// read-only (the rule root follows too).

#include <memory>
#include <string>

#include "store/connection.h"

namespace kenvar::store {

// How long a writer waits for another one before it gives up.
inline constexpr int kSqliteBusyTimeoutMs = 15000;

// Raises StoreError when the file cannot be opened or is no database.
std::unique_ptr<Connection> OpenSqlite(const std::string& path);

}  // namespace kenvar::store
