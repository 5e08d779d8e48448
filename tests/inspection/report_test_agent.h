#pragma once
// The report tests' scan agent: the simulated host's feature scan agent,
// remembering every command it sent.

#include <string>
#include <vector>

#include "sim/operator/feature_scan_agent.h"

namespace kenvar::inspection::testing {

class ReportTestAgent : public sim::FeatureScanAgent {
 public:
  ReportTestAgent() {
    on_send = [this](const host::Command& command) { sent.push_back(command.Describe()); };
  }
  bool AutoFeatureMode() const override { return auto_feature_mode; }

  std::vector<std::string> sent;
  bool auto_feature_mode = false;
};

}  // namespace kenvar::inspection::testing
