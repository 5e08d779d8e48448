#pragma once
// The PostgreSQL engine over libpq: the URI is handed to libpq as given
// (so "postgresql:///kenvar?host=/path/to/socket" works); a connection
// attempt gives up after 10 seconds unless the URI says otherwise.

#include <memory>
#include <string>

#include "store/connection.h"

namespace kenvar::store {

// Raises StoreError when the server cannot be reached or refuses.
std::unique_ptr<Connection> ConnectPostgres(const std::string& uri);

}  // namespace kenvar::store
