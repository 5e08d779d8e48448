#pragma once
// The results database of kenvar scan target, scan unknown and inspect:
// `--db URL`, else the [Results] Database setting, else the default SQLite
// file (store/database_location.h). The database is opened before the run
// and the finished run's results stored after it; a database that cannot be
// opened or written never fails the run: the command says on standard error
// that the results were not stored, and why.

#include <memory>
#include <optional>
#include <string>

#include "results/run_results.h"
#include "store/results_store.h"

namespace kenvar::app {

class RunStorage {
 public:
  RunStorage(std::string command, const std::optional<std::string>& db);
  ~RunStorage();

  // After a run that ended normally (nothing: it left no results).
  void Store(const results::RunResults* results);

 private:
  void NotStored(const std::string& why) const;

  std::string command_;
  std::string url_;
  std::string open_error_;
  std::unique_ptr<store::ResultsStore> store_;
};

}  // namespace kenvar::app
