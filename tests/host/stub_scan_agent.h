#pragma once
// A scan agent that keeps its host-settable members and the few values the
// derived members read (context, common data, Mode, Process, ProbeCompType),
// and records its sends. Everything else is inert. For tests of what others
// do with a scan agent: the host's side, the derived members.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/scan_agent.h"
#include "host/scan_settings.h"

namespace kenvar::host::testing {

class StubScanAgent : public ScanAgent {
 public:
  InitializeResult Initialize(std::shared_ptr<host::Context> given, const std::string&) override {
    context = std::move(given);
    scan_mode_at_initialize = ScanMode();
    file_name_at_initialize = file_name;
    return true;
  }
  void Terminate() override { ++terminated; }
  void CommandComplete(std::int32_t) override {}
  std::string Name() const override { return "Kenvar.Stub"; }
  std::string FileName() const override { return file_name; }
  void SetFileName(const std::string& value) override { file_name = value; }
  std::string Prompt() const override { return prompt; }
  void SetPrompt(const std::string& value) override { prompt = value; }
  std::shared_ptr<host::Context> Context() const override { return context; }
  std::shared_ptr<FeatureLibrary> FMC() override { return nullptr; }
  std::shared_ptr<CommonData> MLB() override { return common; }
  std::shared_ptr<CommonData> CallbackCommon() const override { return common; }
  void InternalSendCommand(const Command& command, std::optional<bool> report_errors) override {
    sent.push_back(command);
    flags.push_back(report_errors);
  }
  void InternalPostPriority(const Command&) override {}
  void MainThread() override {}
  void AddHistory(int) override {}
  bool Cancel() const override { return false; }
  void SetCancel(bool) override {}
  bool bAck() const override { return false; }
  void SetbAck(bool) override {}
  bool Advance() const override { return false; }
  void SetAdvance(bool) override {}
  bool OkToBack() const override { return false; }
  int Mode() const override { return mode; }
  void SetMode(int value) override { mode = value; }
  int Process() const override { return process; }
  void SetProcess(int value) override { process = value; }
  std::string ActivePlane() const override { return "XY"; }
  void SetActivePlane(int) override {}
  std::string ProbeCompType() const override { return probe_comp_type; }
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
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}

  std::shared_ptr<host::Context> context;
  std::shared_ptr<CommonData> common;
  std::string file_name;
  std::string prompt;
  int mode = 0;
  int process = 0;
  std::string probe_comp_type = "off";
  int scan_mode_at_initialize = -1;
  std::string file_name_at_initialize;
  int terminated = 0;
  std::vector<Command> sent;
  std::vector<std::optional<bool>> flags;
};

}  // namespace kenvar::host::testing
