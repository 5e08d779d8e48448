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

#include "host/runless_scan_agent.h"

namespace kenvar::sim {

class FeatureScanAgent : public host::RunlessScanAgent {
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

  // No wizard and no run (host::RunlessScanAgent), in automatic mode on the
  // XY plane.
  FeatureScanAgent() { SetMode(host::kModeAutomatic); }
  std::string ActivePlane() const override { return "XY"; }
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}

 private:
  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::int32_t completed_ = 0;
  int sending_ = 0;
};

}  // namespace kenvar::sim
