#pragma once
// The results of the last run that finished in this process, kept so that
// they can still be exported after the run's report has closed. Used on
// the user-interface thread only.

#include <optional>

#include "results/run_results.h"

namespace kenvar::results {

void KeepLastResults(RunResults results);
const std::optional<RunResults>& LastResults();
void ForgetLastResults();

// A run's identity as its finish begins: a fresh id, the local time now and
// Kenvar's version; the rest is the finish's to fill.
RunInfo NewRunInfo();

}  // namespace kenvar::results
