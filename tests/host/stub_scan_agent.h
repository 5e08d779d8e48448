#pragma once
// A scan agent that keeps its host-settable members (host::RunlessScanAgent)
// and the few values the derived members read (context, common data,
// ProbeCompType), and records its sends. Everything else is inert. For tests of what others
// do with a scan agent: the host's side, the derived members.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/runless_scan_agent.h"
#include "host/scan_settings.h"

namespace kenvar::host::testing {

class StubScanAgent : public RunlessScanAgent {
 public:
  InitializeResult Initialize(std::shared_ptr<host::Context> given, const std::string&) override {
    context = std::move(given);
    scan_mode_at_initialize = ScanMode();
    file_name_at_initialize = FileName();
    return true;
  }
  void Terminate() override { ++terminated; }
  void CommandComplete(std::int32_t) override {}
  std::string Name() const override { return "Kenvar.Stub"; }
  std::shared_ptr<host::Context> Context() const override { return context; }
  std::shared_ptr<FeatureLibrary> FMC() override { return nullptr; }
  std::shared_ptr<CommonData> MLB() override { return common; }
  std::shared_ptr<CommonData> CallbackCommon() const override { return common; }
  void InternalSendCommand(const Command& command, std::optional<bool> report_errors) override {
    sent.push_back(command);
    flags.push_back(report_errors);
  }
  void InternalPostPriority(const Command&) override {}
  std::string ActivePlane() const override { return "XY"; }
  std::string ProbeCompType() const override { return probe_comp_type; }
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}

  std::shared_ptr<host::Context> context;
  std::shared_ptr<CommonData> common;
  std::string probe_comp_type = "off";
  int scan_mode_at_initialize = -1;
  std::string file_name_at_initialize;
  int terminated = 0;
  std::vector<Command> sent;
  std::vector<std::optional<bool>> flags;
};

}  // namespace kenvar::host::testing
