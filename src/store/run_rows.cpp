/*
 * Converts a RunResults to rows of the runs, characteristics, pairs, points, features and
 * feature_rows tables, and reads those rows back into a RunResults. InsertRun writes the runs row
 * first and the child tables after it. Each child row is keyed by the run id and by a position
 * counted from 0 in model order. ReadRun reads the run row, then reads pairs, points and the
 * feature ORDER BY position, so lists come back in the order they were stored. Characteristics and
 * the run's status are written for queries and are not read back. Bulk tables go through RowBatch,
 * whose values view the model, so the model must outlive each Flush.
 */
#include "store/run_rows.h"

#include <utility>
#include <vector>

#include "results/characteristics.h"
#include "store/row_batch.h"

namespace kenvar::store {
namespace {

using results::Point3;

// Absent values become NULL, which only the nullable nominal and actual columns of characteristics
// accept.
ValueView Optional(const std::optional<double>& value) {
  if (value) return *value;
  return std::monostate{};
}

// Reads three consecutive columns starting at `first`; ReadPairs passes 1, 4 and 7 for its
// nominal, direction and actual triples.
Point3 PointAt(const Row& row, std::size_t first) {
  return {AsDouble(row[first]), AsDouble(row[first + 1]), AsDouble(row[first + 2])};
}

void InsertRunRow(Connection& connection, const results::RunResults& results) {
  const results::RunInfo& run = results.run;
  // Values go in the same order as the column list below. Units are stored as "inch" or "mm", and
  // ReadRun restores inch only from "inch".
  const Value params[] = {run.id,
                          std::string(results::RunKindName(results.kind)),
                          run.time,
                          run.version,
                          run.agent,
                          run.part,
                          run.operator_id,
                          std::string(run.inch ? "inch" : "mm"),
                          run.plane,
                          run.machine,
                          std::int64_t{run.decimals},
                          std::int64_t{run.angular_decimals},
                          std::string(results::StatusText(results::RunPasses(results)))};
  connection.Run(
      "INSERT INTO runs (id, kind, finished_at, kenvar_version, agent, part, operator_id, units, "
      "plane, machine, decimals, angular_decimals, status) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      params);
}

void InsertCharacteristics(Connection& connection, const results::RunResults& results) {
  // Held until the batch is flushed: the rows view their names.
  const auto characteristics = results::Characteristics(results);
  RowBatch batch(connection, "characteristics",
                 {"run_id", "position", "name", "nominal", "actual", "deviation", "lower_tolerance",
                  "upper_tolerance", "status", "angular"});
  // Positions start at 0, in the order Characteristics returned them.
  std::int64_t position = 0;
  for (const auto& c : characteristics) {
    batch.Add({results.run.id, position++, c.name, Optional(c.nominal), Optional(c.actual),
               c.deviation, c.lower_tol, c.upper_tol, results::StatusText(c.pass),
               std::int64_t{c.angular}});
  }
  batch.Flush();
}

void InsertPairs(Connection& connection, const results::RunResults& results) {
  RowBatch batch(connection, "pairs",
                 {"run_id", "position", "target", "nominal_x", "nominal_y", "nominal_z",
                  "direction_i", "direction_j", "direction_k", "actual_x", "actual_y", "actual_z",
                  "deviation", "plus_tolerance", "minus_tolerance", "out_of_tolerance"});
  std::int64_t position = 0;
  for (const auto& p : results.pairs) {
    // Each vector's components are spread over three columns, matching the indices ReadPairs uses.
    batch.Add({results.run.id, position++, std::int64_t{p.target}, p.nominal[0], p.nominal[1],
               p.nominal[2], p.direction[0], p.direction[1], p.direction[2], p.actual[0],
               p.actual[1], p.actual[2], p.deviation, p.plus_tol, p.minus_tol, p.excess});
  }
  batch.Flush();
}

void InsertPoints(Connection& connection, const results::RunResults& results) {
  RowBatch batch(connection, "points", {"run_id", "position", "x", "y", "z"});
  std::int64_t position = 0;
  for (const auto& point : results.points) {
    batch.Add({results.run.id, position++, point[0], point[1], point[2]});
  }
  batch.Flush();
}

void InsertFeature(Connection& connection, const results::RunResults& results) {
  // A run without an inspected feature writes no features or feature_rows rows, and ReadRun then
  // leaves feature empty.
  if (!results.feature) return;
  const results::InspectedFeature& feature = *results.feature;
  const Value params[] = {results.run.id, std::string(results::FeatureKindName(feature.kind)),
                          std::int64_t{feature.type}, feature.name};
  // The features row goes in before its rows because feature_rows.run_id references
  // features(run_id); the other order would violate that key.
  connection.Run("INSERT INTO features (run_id, kind, type_code, name) VALUES (?, ?, ?, ?)",
                 params);
  RowBatch batch(connection, "feature_rows",
                 {"run_id", "position", "mnemonic", "angular", "tolerance_only", "actual",
                  "nominal", "plus_tolerance", "minus_tolerance", "deviation", "out_of_tolerance"});
  std::int64_t position = 0;
  for (const auto& r : feature.rows) {
    batch.Add({results.run.id, position++, r.row, std::int64_t{r.angular},
               std::int64_t{r.tolerance_only}, r.actual, r.nominal, r.plus_tol, r.minus_tol,
               r.deviation, r.excess});
  }
  batch.Flush();
}

// Searches `all` one by one through name_of. A name that matches none falls back to the last
// element, so `all` must be non-empty and must end with the fallback.
template <typename Enum, std::size_t N>
Enum ByName(const std::string& name, const Enum (&all)[N], const char* (*name_of)(Enum)) {
  for (const Enum value : all) {
    if (name == name_of(value)) return value;
  }
  return all[N - 1];
}

// An unrecognised kind text reads back as kInspection.
results::RunKind RunKindNamed(const std::string& name) {
  constexpr results::RunKind kAll[] = {
      results::RunKind::kTargetScan, results::RunKind::kUnknownScan, results::RunKind::kInspection};
  return ByName(name, kAll, &results::RunKindName);
}

// An unrecognised kind text reads back as kOther.
results::FeatureKind FeatureKindNamed(const std::string& name) {
  using K = results::FeatureKind;
  constexpr K kAll[] = {K::kPoint,  K::kPlane,    K::kLine, K::kCircle,
                        K::kSphere, K::kCylinder, K::kCone, K::kOther};
  return ByName(name, kAll, &results::FeatureKindName);
}

// Runs a query whose only "?" is the run id.
std::vector<Row> RowsOf(Connection& connection, const char* sql, const std::string& id) {
  const Value params[] = {id};
  return connection.Run(sql, params);
}

void ReadPairs(Connection& connection, results::RunResults& results) {
  for (const Row& row : RowsOf(connection,
                               "SELECT target, nominal_x, nominal_y, nominal_z, direction_i, "
                               "direction_j, direction_k, actual_x, actual_y, actual_z, deviation, "
                               "plus_tolerance, minus_tolerance, out_of_tolerance FROM pairs "
                               "WHERE run_id = ? ORDER BY position",
                               results.run.id)) {
    // Column indices follow the SELECT list: target is 0, nominal 1 to 3, direction 4 to 6 and
    // actual 7 to 9, then the four scalars.
    results::TargetPair& pair = results.pairs.emplace_back();
    pair.target = static_cast<int>(AsInteger(row[0]));
    pair.nominal = PointAt(row, 1);
    pair.direction = PointAt(row, 4);
    pair.actual = PointAt(row, 7);
    pair.deviation = AsDouble(row[10]);
    pair.plus_tol = AsDouble(row[11]);
    pair.minus_tol = AsDouble(row[12]);
    pair.excess = AsDouble(row[13]);
  }
}

void ReadPoints(Connection& connection, results::RunResults& results) {
  const auto rows = RowsOf(
      connection, "SELECT x, y, z FROM points WHERE run_id = ? ORDER BY position", results.run.id);
  // Reserved up front, since a run may hold many points.
  results.points.reserve(rows.size());
  for (const Row& row : rows) results.points.push_back(PointAt(row, 0));
}

void ReadFeature(Connection& connection, results::RunResults& results) {
  const auto features = RowsOf(
      connection, "SELECT kind, type_code, name FROM features WHERE run_id = ?", results.run.id);
  // features has run_id as its primary key, so there is at most one row; none means the run had no
  // feature.
  if (features.empty()) return;
  results::InspectedFeature& feature = results.feature.emplace();
  feature.kind = FeatureKindNamed(AsText(features[0][0]));
  feature.type = static_cast<long>(AsInteger(features[0][1]));
  feature.name = AsText(features[0][2]);
  for (const Row& row : RowsOf(connection,
                               "SELECT mnemonic, angular, tolerance_only, actual, nominal, "
                               "plus_tolerance, minus_tolerance, deviation, out_of_tolerance "
                               "FROM feature_rows WHERE run_id = ? ORDER BY position",
                               results.run.id)) {
    results::FeatureRow& r = feature.rows.emplace_back();
    r.row = AsText(row[0]);
    r.angular = AsInteger(row[1]) != 0;
    r.tolerance_only = AsInteger(row[2]) != 0;
    r.actual = AsDouble(row[3]);
    r.nominal = AsDouble(row[4]);
    r.plus_tol = AsDouble(row[5]);
    r.minus_tol = AsDouble(row[6]);
    r.deviation = AsDouble(row[7]);
    r.excess = AsDouble(row[8]);
  }
}

}  // namespace

void InsertRun(Connection& connection, const results::RunResults& results) {
  // Must run inside the caller's transaction. The runs row goes first because characteristics,
  // pairs, points and features reference runs(id).
  InsertRunRow(connection, results);
  InsertCharacteristics(connection, results);
  InsertPairs(connection, results);
  InsertPoints(connection, results);
  InsertFeature(connection, results);
}

std::optional<results::RunResults> ReadRun(Connection& connection, const std::string& id) {
  const auto runs = RowsOf(connection,
                           "SELECT kind, finished_at, kenvar_version, agent, part, operator_id, "
                           "units, plane, machine, decimals, angular_decimals FROM runs "
                           "WHERE id = ?",
                           id);
  // No runs row means no run, and the child tables are not consulted.
  if (runs.empty()) return std::nullopt;
  const Row& row = runs.front();
  results::RunResults results;
  results.kind = RunKindNamed(AsText(row[0]));
  results::RunInfo& run = results.run;
  run.id = id;
  run.time = AsText(row[1]);
  run.version = AsText(row[2]);
  run.agent = AsText(row[3]);
  run.part = AsText(row[4]);
  run.operator_id = AsText(row[5]);
  // Only the exact text "inch" gives inch units; anything else reads as millimetres.
  run.inch = AsText(row[6]) == "inch";
  run.plane = AsText(row[7]);
  run.machine = AsText(row[8]);
  run.decimals = static_cast<int>(AsInteger(row[9]));
  run.angular_decimals = static_cast<int>(AsInteger(row[10]));
  // The three readers fill results in place using the run.id set above, so id must be assigned
  // before they are called.
  ReadPairs(connection, results);
  ReadPoints(connection, results);
  ReadFeature(connection, results);
  return results;
}

}  // namespace kenvar::store
