#pragma once
// The target report's posting run (the click of FormTargetReport's cmdPost):
// parse the command line, read the target file and the scan data file, send
// the tolerance and heading records, then for every pair of points the eight
// records of the pair and its deviation record. It stops at the first send
// that did not complete (the agent was ended, terminated or cancelled), so
// nothing more is posted and the feature counter is left alone. The caller
// then asks the agent to end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/command.h"
#include "host/common_data.h"

namespace kenvar::agent {

class TargetReport;

// Events run after every this many pairs.
inline constexpr int kPairsPerEventPass = 20;

void PostTargetReport(TargetReport& agent, const std::shared_ptr<host::CommonData>& common,
                      std::string_view command_line);

// The records of the tolerance heading.
host::Command HeadingRecords(const std::string& plus_tolerance, const std::string& minus_tolerance,
                             bool column_heading);

// The eight records of pair `pair` (rows from 1) of the point store.
host::Command PairRecords(std::int32_t pair);

}  // namespace kenvar::agent
