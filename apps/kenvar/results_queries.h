#pragma once
// What kenvar results prints and writes once its options are parsed
// (results_command.cpp): the run list, a run's characteristics, a trend
// with its statistics and chart, an export.

#include <cstdint>
#include <optional>
#include <string>

#include "store/results_store.h"

namespace kenvar::app {

struct QueryOptions {
  std::optional<std::string> db;
  store::RunFilter filter;     // list: all of it; trend and export: the part
  std::string run;             // show, export
  std::string characteristic;  // trend
  std::optional<std::int64_t> last;
  std::optional<std::string> plot;
  std::string to;  // export
};

// `sub` is list, show, trend or export; the exit status.
int RunQuery(const std::string& sub, const QueryOptions& options);

}  // namespace kenvar::app
