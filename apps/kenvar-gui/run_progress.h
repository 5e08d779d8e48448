#pragma once
// The host window's progress line: how far the scan agent's run has come
// ("Kenvar.VododAzaz  target 37 of 240  ·  VT 201.2,…") after each command
// the host completes, and how the run ended (finished, cancelled, failed and
// why). It follows the host's activities; nothing polls.

#include <map>
#include <string>

#include "sim/host/sim_host.h"

namespace kenvar::app {

class RunProgress {
 public:
  // Takes one of the host's activities; true when the line changed.
  bool Take(const sim::HostActivity& activity, const sim::HostCore& core);
  const std::string& Line() const { return line_; }

 private:
  std::string Counts(const sim::HostCore& core) const;

  std::string line_;
  // The error each agent reported during its run, until the run ends.
  std::map<std::string, std::string> failures_;
};

// Whether `agent` (a ProgID) is one of the scans the progress line follows.
bool IsScanAgent(const std::string& agent);

}  // namespace kenvar::app
