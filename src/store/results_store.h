#pragma once
// The results database: every finished run's results model, stored in one
// transaction, and the questions a quality engineer asks of them (which
// runs, one run whole, a characteristic over the runs). Opening brings the
// schema up to date (schema.h). Every failure raises StoreError in the
// engine's words; a failed store leaves nothing of the run behind.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/run_results.h"
#include "store/connection.h"

namespace kenvar::store {

// One line of a run list.
struct RunSummary {
  std::string id;
  std::string time;
  std::string kind;
  std::string part;
  std::string operator_id;
  std::string machine;
  bool pass = true;
  std::int64_t characteristics = 0;
};

struct RunFilter {
  std::optional<std::string> part{};
  std::optional<std::string> since{};  // ISO 8601 date or date and time; runs at or after it
  std::optional<bool> pass{};
};

// A characteristic of one run, as a trend takes it.
struct TrendSample {
  std::string run_id;
  std::string time;
  double deviation = 0;
  double lower_tol = 0;
  double upper_tol = 0;
  bool pass = true;
  int decimals = 4;  // as the run's report printed it
};

class ResultsStore {
 public:
  // Brings the database to the latest schema.
  explicit ResultsStore(std::unique_ptr<Connection> connection);
  // Connect (connection.h) and the above.
  static std::unique_ptr<ResultsStore> Open(const std::string& url);

  void Store(const results::RunResults& results);

  // Oldest first.
  std::vector<RunSummary> List(const RunFilter& filter);
  // The run whose id is `id`, or the one run whose id starts with it;
  // nothing when none does. Raises StoreError when several do.
  std::optional<results::RunResults> Load(const std::string& id);
  // Every run of the part, oldest first.
  std::vector<results::RunResults> LoadPart(const std::string& part);
  // The characteristic of that name in the last `last` runs that have it
  // (all without), oldest first.
  std::vector<TrendSample> Trend(const std::string& characteristic,
                                 const std::optional<std::string>& part,
                                 std::optional<std::int64_t> last);

  Connection& Database() { return *connection_; }

 private:
  std::unique_ptr<Connection> connection_;
};

}  // namespace kenvar::store
