#pragma once
// A run's results model as rows of the results database and back: the run,
// its characteristics (as the report shows them, for the queries), the
// compared pairs, the measured points and the inspected feature. What is
// read back is the model that was stored, so every file exported from the
// database is the file the run would have written.

#include <optional>
#include <string>

#include "results/run_results.h"
#include "store/connection.h"

namespace kenvar::store {

// Inside the caller's transaction.
void InsertRun(Connection& connection, const results::RunResults& results);

// The run whose id is `id`; nothing when there is none.
std::optional<results::RunResults> ReadRun(Connection& connection, const std::string& id);

}  // namespace kenvar::store
