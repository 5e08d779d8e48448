#pragma once
// --results FILE of kenvar scan target, scan unknown and inspect: the
// finished run's results written as QIF, CSV or JSON by the file's
// extension. Messages go to standard error prefixed "kenvar COMMAND: ".

#include <string>

#include "results/run_results.h"

namespace kenvar::app {

// "" when `path` names a .qif, .csv or .json file, else the usage error.
std::string ResultsPathError(const std::string& path);

// Before the run: false (and a message) when a file that is no results
// file of that format stands at `path`, which the run would not replace.
bool ResultsFileFree(const std::string& command, const std::string& path);

// After the run: writes `results` (nothing: the run left none); false and a
// message when they could not be written.
bool WriteRunResults(const std::string& command, const std::string& path,
                     const results::RunResults* results);

}  // namespace kenvar::app
