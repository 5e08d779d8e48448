#pragma once
// The target report's posting run (the click of FormTargetReport's cmdPost):
// parse the command line, read the target file and the scan data file, send
// the tolerance and heading records, then for every pair of points the eight
// records of the pair and its deviation record. It stops at the first send
// that did not complete (the agent was ended, terminated or cancelled), so
// nothing more is posted and the feature counter is left alone. The caller
// then asks the agent to end.

#include <array>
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

// Holds `common` for the whole run; the agent's Terminate may release its
// own reference inside any wait.
void PostTargetReport(TargetReport& agent, std::shared_ptr<host::CommonData> common,
                      std::string_view command_line);

// The records of the tolerance heading.
host::Command HeadingRecords(const std::string& plus_tolerance, const std::string& minus_tolerance,
                             bool column_heading);

// A target point (X, Y, Z, I, J, K) and the actual point paired with it,
// copied out of the point store before anything is sent.
struct PointPair {
  std::array<double, 6> target{};
  std::array<double, 3> actual{};
};

// The eight records of a pair.
host::Command PairRecords(const PointPair& pair);

}  // namespace kenvar::agent
