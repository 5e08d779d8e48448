#pragma once
// FeatureScanAgent: the smallest scan agent that measures a feature of the
// simulated part and shows its inspection report — the host objects, a send
// that waits for the host on the loop, and the strings of the host's
// language. It has no wizard and no run: the run-state members do nothing.
// The command line and the report tests stand it in for the scan agents.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/scan_agent.h"

namespace kenvar::sim {

class FeatureScanAgent : public host::ScanAgent {
 public:
  // Keeps the context, chooses the language, creates the common data and
  // the feature library; false when the common data cannot be reached.
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string& command_line) override;
  void Terminate() override;
  void CommandComplete(std::int32_t id) override { completed_ = id; }
  std::string Name() const override { return "FeatureScanAgent"; }

  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() override { return fmc_; }
  std::shared_ptr<host::CommonData> MLB() override { return mlb_; }
  std::shared_ptr<host::CommonData> CallbackCommon() const override { return mlb_; }
  // Posts and waits on the loop until the host completes the command.
  void InternalSendCommand(const host::Command& command,
                           std::optional<bool> report_errors = {}) override;
  void InternalPostPriority(const host::Command& command) override;

  // True while no send waits for the host.
  bool Idle() const { return sending_ == 0; }
  // Called with each command before it is posted.
  std::function<void(const host::Command&)> on_send;

  // --- no wizard, no run ---
  std::string FileName() const override { return {}; }
  void SetFileName(const std::string&) override {}
  std::string Prompt() const override { return {}; }
  void SetPrompt(const std::string&) override {}
  void MainThread() override {}
  void AddHistory(int) override {}
  bool Cancel() const override { return false; }
  void SetCancel(bool) override {}
  bool bAck() const override { return false; }
  void SetbAck(bool) override {}
  bool Advance() const override { return false; }
  void SetAdvance(bool) override {}
  bool OkToBack() const override { return false; }
  int Mode() const override { return host::kModeAutomatic; }
  void SetMode(int) override {}
  int Process() const override { return 0; }
  void SetProcess(int) override {}
  std::string ActivePlane() const override { return "XY"; }
  void SetActivePlane(int) override {}
  std::string ProbeCompType() const override { return "off"; }
  void SetProbeCompType(int) override {}
  void AxisCount(int, int) override {}
  void SetOrder(int) override {}
  int PointsNeeded() const override { return 0; }
  void SetPointsNeeded(int) override {}
  double Altitude() override { return 0; }
  void SetAltitude(double) override {}
  void SetTolerance(const std::string&, double) override {}
  void MELoadCommandList() override {}
  void MESetCommand(const std::string&) override {}
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}

 private:
  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::int32_t completed_ = 0;
  int sending_ = 0;
};

}  // namespace kenvar::sim
