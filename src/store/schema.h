#pragma once
// The results database's schema: numbered versions, each a migration from
// the one before, and a table that says which version a database holds.
// Opening a database brings it to the newest version in one transaction
// that holds the schema lock, so stations opening one database at once
// migrate it once; a database from a newer Kenvar is refused unchanged.

#include "store/connection.h"

namespace kenvar::store {

// The version this Kenvar writes.
int LatestSchemaVersion();

// The database's version; 0 for an empty one.
int SchemaVersion(Connection& connection);

// Brings the database to `version` (the latest unless a test asks for an
// older one). Raises StoreError for a newer database or a failed migration.
void Migrate(Connection& connection, int version = LatestSchemaVersion());

}  // namespace kenvar::store
