/*
 * Holds the schema as lists of SQL statements, one list per version, and upgrades a database to a
 * requested version. SchemaVersion reads the stored number. Migrate applies each missing list in
 * order inside one write transaction under the schema lock, then records the new number. A
 * database newer than kMigrations raises StoreError before anything is written.
 */
#include "store/schema.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <vector>

namespace kenvar::store {
namespace {

using Statements = std::vector<std::string_view>;

// The first schema: a run, its characteristics as the report shows them,
// the compared pairs of a target scan, the measured points and the
// inspected feature with its report rows. Texts and numbers only, in SQL
// both engines read alike; "{serial}" is the engine's self-numbered key,
// which keeps the order runs were stored in.
const Statements kVersion1 = {
    R"(CREATE TABLE schema_version (version INTEGER NOT NULL))",
    R"(CREATE TABLE runs (
       sequence {serial},
       id TEXT NOT NULL UNIQUE,
       kind TEXT NOT NULL,
       finished_at TEXT NOT NULL,
       kenvar_version TEXT NOT NULL,
       agent TEXT NOT NULL,
       part TEXT NOT NULL,
       operator_id TEXT NOT NULL,
       units TEXT NOT NULL,
       plane TEXT NOT NULL,
       machine TEXT NOT NULL,
       decimals INTEGER NOT NULL,
       angular_decimals INTEGER NOT NULL,
       status TEXT NOT NULL))",
    R"(CREATE TABLE characteristics (
       run_id TEXT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
       position INTEGER NOT NULL,
       name TEXT NOT NULL,
       nominal DOUBLE PRECISION,
       actual DOUBLE PRECISION,
       deviation DOUBLE PRECISION NOT NULL,
       lower_tolerance DOUBLE PRECISION NOT NULL,
       upper_tolerance DOUBLE PRECISION NOT NULL,
       status TEXT NOT NULL,
       angular INTEGER NOT NULL,
       PRIMARY KEY (run_id, position)))",
    R"(CREATE TABLE pairs (
       run_id TEXT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
       position INTEGER NOT NULL,
       target INTEGER NOT NULL,
       nominal_x DOUBLE PRECISION NOT NULL,
       nominal_y DOUBLE PRECISION NOT NULL,
       nominal_z DOUBLE PRECISION NOT NULL,
       direction_i DOUBLE PRECISION NOT NULL,
       direction_j DOUBLE PRECISION NOT NULL,
       direction_k DOUBLE PRECISION NOT NULL,
       actual_x DOUBLE PRECISION NOT NULL,
       actual_y DOUBLE PRECISION NOT NULL,
       actual_z DOUBLE PRECISION NOT NULL,
       deviation DOUBLE PRECISION NOT NULL,
       plus_tolerance DOUBLE PRECISION NOT NULL,
       minus_tolerance DOUBLE PRECISION NOT NULL,
       out_of_tolerance DOUBLE PRECISION NOT NULL,
       PRIMARY KEY (run_id, position)))",
    R"(CREATE TABLE points (
       run_id TEXT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
       position INTEGER NOT NULL,
       x DOUBLE PRECISION NOT NULL,
       y DOUBLE PRECISION NOT NULL,
       z DOUBLE PRECISION NOT NULL,
       PRIMARY KEY (run_id, position)))",
    R"(CREATE TABLE features (
       run_id TEXT PRIMARY KEY REFERENCES runs (id) ON DELETE CASCADE,
       kind TEXT NOT NULL,
       type_code INTEGER NOT NULL,
       name TEXT NOT NULL))",
    R"(CREATE TABLE feature_rows (
       run_id TEXT NOT NULL REFERENCES features (run_id) ON DELETE CASCADE,
       position INTEGER NOT NULL,
       mnemonic TEXT NOT NULL,
       angular INTEGER NOT NULL,
       tolerance_only INTEGER NOT NULL,
       actual DOUBLE PRECISION NOT NULL,
       nominal DOUBLE PRECISION NOT NULL,
       plus_tolerance DOUBLE PRECISION NOT NULL,
       minus_tolerance DOUBLE PRECISION NOT NULL,
       deviation DOUBLE PRECISION NOT NULL,
       out_of_tolerance DOUBLE PRECISION NOT NULL,
       PRIMARY KEY (run_id, position)))",
    R"(INSERT INTO schema_version (version) VALUES (0))",
};

// The queries' indexes: a characteristic's values by name with what a trend
// reads of them (so the trend reads the index alone), the runs of a part
// and by time (list).
const Statements kVersion2 = {
    "CREATE INDEX characteristics_by_name ON characteristics (name, run_id, deviation, "
    "lower_tolerance, upper_tolerance, status, angular)",
    "CREATE INDEX runs_by_part ON runs (part, finished_at)",
    "CREATE INDEX runs_by_time ON runs (finished_at)",
};

// Entry i holds the statements that raise a database from version i to i + 1. LatestSchemaVersion
// is the array's size, so a new version means appending a new list here and raising the size.
const std::array<const Statements*, 2> kMigrations = {&kVersion1, &kVersion2};

// Used both before and after the lock, so a newer database is refused either way.
std::string Newer(int found) {
  return fmt::format(
      "the results database was written by a newer Kenvar (schema version {}; this one knows "
      "up to {}); it was left as it is",
      found, LatestSchemaVersion());
}

}  // namespace

int LatestSchemaVersion() {
  return static_cast<int>(kMigrations.size());
}

int SchemaVersion(Connection& connection) {
  // A database without schema_version counts as version 0, the fresh state that kVersion1 starts
  // from.
  if (!connection.HasTable("schema_version")) return 0;
  const auto rows = connection.Run("SELECT max(version) FROM schema_version");
  return rows.empty() ? 0 : static_cast<int>(AsInteger(rows.front().front()));
}

void Migrate(Connection& connection, int version) {
  const int found = SchemaVersion(connection);
  // Checked before any lock is taken, so a newer database is left untouched; an up-to-date one
  // returns on the next line without a transaction.
  if (found > LatestSchemaVersion()) throw StoreError(Newer(found));
  if (found >= version) return;
  WriteTransaction transaction(connection);
  // Taken inside the transaction. The version is read again after the lock because the first read
  // was unlocked.
  connection.LockSchema();
  const int now = SchemaVersion(connection);  // another station may have been first
  if (now > LatestSchemaVersion()) throw StoreError(Newer(now));
  // For example, a fresh database asked for version 2 runs kVersion1, which creates schema_version
  // with the row 0. It sets that row to 1, then runs kVersion2 and sets it to 2.
  for (int next = now + 1; next <= version; ++next) {
    for (const std::string_view statement : *kMigrations[static_cast<std::size_t>(next - 1)]) {
      // Each statement goes through fmt, so {serial} becomes the engine's key type, and any
      // literal brace a new statement needs must be doubled.
      connection.Run(
          fmt::format(fmt::runtime(statement), fmt::arg("serial", connection.SerialKeyType())));
    }
    const Value params[] = {std::int64_t{next}};
    // schema_version holds one row, so this UPDATE replaces the number rather than adding a row,
    // and the max in SchemaVersion reads it.
    connection.Run("UPDATE schema_version SET version = ?", params);
  }
  // Commit comes once, after the last version, so the tables and the recorded number are committed
  // together.
  transaction.Commit();
}

}  // namespace kenvar::store
