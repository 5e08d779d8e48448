#pragma once
// A run's identification for its results, read from the agent's host
// objects: the part program's title (its initialisation file's name), the
// machine's name (the last part of its settings key), the units and decimals
// of the common data, the feature library's working plane.

#include <string>

#include "host/scan_agent.h"
#include "results/run_results.h"

namespace kenvar::agent {

results::RunInfo ResultsRunOf(host::ScanAgent& agent, const std::string& agent_name,
                              const std::string& operator_id);

}  // namespace kenvar::agent
