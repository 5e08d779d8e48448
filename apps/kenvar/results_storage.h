#pragma once
// The results database of kenvar scan target, scan unknown and inspect
// (store/run_storage.h): opened before the run, the finished run's results
// stored after it; when that fails the command says on standard error that
// the results were not stored, and why, and the run ends as it would have.

#include <optional>
#include <string>

#include "results/run_results.h"
#include "store/run_storage.h"

namespace kenvar::app {

class RunStorage {
 public:
  RunStorage(std::string command, const std::optional<std::string>& db)
      : command_(std::move(command)), storage_(db) {}

  // After a run that ended normally (nothing: it left no results).
  void Store(const results::RunResults* results);

 private:
  std::string command_;
  store::RunStorage storage_;
};

}  // namespace kenvar::app
