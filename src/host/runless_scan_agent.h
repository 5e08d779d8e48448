#pragma once
// host::RunlessScanAgent: a scan agent with no run behind it — no wizard, no
// page walk, no command list and no scan parameters — for programs that open
// one dialog on their own (the command-line tools). The run-state and
// scan-parameter members answer as an agent before its first run does.

#include <string>

#include "host/scan_agent.h"

namespace kenvar::host {

class RunlessScanAgent : public ScanAgent {
 public:
  void MainThread() override {}
  void AddHistory(int) override {}
  bool OkToBack() const override { return false; }
  std::string ActivePlane() const override { return {}; }
  void SetActivePlane(int) override {}
  std::string ProbeCompType() const override { return "off"; }
  void SetProbeCompType(int) override {}
  void AxisCount(int, int) override {}
  void SetOrder(int) override {}
  int PointsNeeded() const override { return -1; }
  void SetPointsNeeded(int) override {}
  double Altitude() override { return 0; }
  void SetAltitude(double) override {}
  void SetTolerance(const std::string&, double) override {}
  void MELoadCommandList() override {}
  void MESetCommand(const std::string&) override {}
};

}  // namespace kenvar::host
