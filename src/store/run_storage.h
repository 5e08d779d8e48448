#pragma once
// Where a program keeps its finished runs: the results database it was
// given (`--db`), else the one the settings name, else the default SQLite
// file (database_location.h), opened when the program or run starts so that
// a server that goes away meanwhile is noticed at the store. A database that
// cannot be opened or written never fails the run: the store says why, and
// the program tells the operator.

#include <memory>
#include <optional>
#include <string>

#include "results/run_results.h"
#include "store/results_store.h"

namespace kenvar::store {

class RunStorage {
 public:
  explicit RunStorage(const std::optional<std::string>& db);
  ~RunStorage();
  RunStorage(const RunStorage&) = delete;
  RunStorage& operator=(const RunStorage&) = delete;

  // "" when stored, else why not.
  std::string Store(const results::RunResults& results);
  // The database's URL as messages show it (a password as "***").
  std::string ShownUrl() const;

 private:
  std::string url_;
  std::string open_error_;
  std::unique_ptr<ResultsStore> store_;
};

}  // namespace kenvar::store
