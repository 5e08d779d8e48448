/*
 * Answers the results database's questions by building SQL over a Connection. The constructor
 * migrates the schema before anything else, and Store wraps InsertRun in one write transaction.
 * List and Trend query the runs and characteristics tables directly, while Load and LoadPart
 * collect run ids and hand each one to ReadRun. Pass and fail are stored as the texts StatusText
 * gives, so a stored status equals PassText(true) exactly when the run passed.
 */
#include "store/results_store.h"

#include <algorithm>

#include "results/characteristics.h"
#include "store/run_rows.h"
#include "store/schema.h"

namespace kenvar::store {
namespace {

std::string PassText(bool pass) {
  return results::StatusText(pass);
}

}  // namespace

ResultsStore::ResultsStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {
  Migrate(*connection_);
}

std::unique_ptr<ResultsStore> ResultsStore::Open(const std::string& url) {
  return std::make_unique<ResultsStore>(Connect(url));
}

void ResultsStore::Store(const results::RunResults& results) {
  // Commit is reached only when every insert has returned; an exception from InsertRun skips it
  // and leaves the transaction uncommitted.
  WriteTransaction transaction(*connection_);
  InsertRun(*connection_, results);
  transaction.Commit();
}

std::vector<RunSummary> ResultsStore::List(const RunFilter& filter) {
  // The always-true "1 = 1" lets each filter append its own " AND" clause. params gets one value
  // per "?", in the order the clauses are added.
  std::string sql =
      "SELECT r.id, r.finished_at, r.kind, r.part, r.operator_id, r.machine, r.status, "
      "(SELECT count(*) FROM characteristics c WHERE c.run_id = r.id) FROM runs r WHERE 1 = 1";
  std::vector<Value> params;
  if (filter.part) {
    sql += " AND r.part = ?";
    params.emplace_back(*filter.part);
  }
  if (filter.since) {
    sql += " AND r.finished_at >= ?";
    params.emplace_back(*filter.since);
  }
  if (filter.pass) {
    sql += " AND r.status = ?";
    params.emplace_back(PassText(*filter.pass));
  }
  // sequence breaks ties between runs with the same finished_at by the order in which they were
  // stored.
  sql += " ORDER BY r.finished_at, r.sequence";
  std::vector<RunSummary> runs;
  for (const Row& row : connection_->Run(sql, params)) {
    runs.push_back({AsText(row[0]), AsText(row[1]), AsText(row[2]), AsText(row[3]), AsText(row[4]),
                    AsText(row[5]), AsText(row[6]) == PassText(true), AsInteger(row[7])});
  }
  return runs;
}

std::optional<results::RunResults> ResultsStore::Load(const std::string& id) {
  if (auto run = ReadRun(*connection_, id)) return run;
  // An empty id would prefix-match every run, so the search stops here.
  if (id.empty()) return std::nullopt;
  const Value params[] = {id, id};
  // Two rows are enough to tell one match from several: "ab1" matches both "ab12" and "ab1x", so
  // the second row makes the call raise.
  const auto matches = connection_->Run(
      "SELECT id FROM runs WHERE substr(id, 1, length(?)) = ? ORDER BY sequence LIMIT 2", params);
  if (matches.empty()) return std::nullopt;
  if (matches.size() > 1) throw StoreError("several runs have ids that start with " + id);
  return ReadRun(*connection_, AsText(matches.front().front()));
}

std::vector<results::RunResults> ResultsStore::LoadPart(const std::string& part) {
  const Value params[] = {part};
  std::vector<results::RunResults> runs;
  for (const Row& row : connection_->Run(
           "SELECT id FROM runs WHERE part = ? ORDER BY finished_at, sequence", params)) {
    if (auto run = ReadRun(*connection_, AsText(row[0]))) runs.push_back(std::move(*run));
  }
  return runs;
}

std::vector<TrendSample> ResultsStore::Trend(const std::string& characteristic,
                                             const std::optional<std::string>& part,
                                             std::optional<std::int64_t> last) {
  std::string sql =
      "SELECT r.id, r.finished_at, c.deviation, c.lower_tolerance, c.upper_tolerance, c.status, "
      "r.decimals, r.angular_decimals, c.angular FROM characteristics c "
      "JOIN runs r ON r.id = c.run_id WHERE c.name = ?";
  std::vector<Value> params{characteristic};
  if (part) {
    sql += " AND r.part = ?";
    params.emplace_back(*part);
  }
  // Newest first, so LIMIT keeps the last runs. With 10 runs and last = 3 this reads runs 10, 9
  // and 8, and the reverse below returns 8, 9, 10.
  sql += " ORDER BY r.finished_at DESC, r.sequence DESC";
  if (last) {
    sql += " LIMIT ?";
    params.emplace_back(*last);
  }
  std::vector<TrendSample> samples;
  for (const Row& row : connection_->Run(sql, params)) {
    // Angular characteristics take the run's angular_decimals (column 7); the others take its
    // decimals (column 6).
    const bool angular = AsInteger(row[8]) != 0;
    samples.push_back({AsText(row[0]), AsText(row[1]), AsDouble(row[2]), AsDouble(row[3]),
                       AsDouble(row[4]), AsText(row[5]) == PassText(true),
                       static_cast<int>(AsInteger(row[angular ? 7 : 6]))});
  }
  std::reverse(samples.begin(), samples.end());
  return samples;
}

}  // namespace kenvar::store
