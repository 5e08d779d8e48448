#pragma once
// host::RunlessScanAgent: a scan agent with no run behind it — no wizard, no
// page walk, no command list and no scan parameters — for programs and tests
// that open one dialog on their own or stand in for a scan agent. The
// run-state and scan-parameter members answer as an agent before its first
// run does; the members a host or a dialog puts (the navigation flags,
// FileName, Prompt, Mode, Process) keep what was put.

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

  bool Cancel() const override { return cancel_; }
  void SetCancel(bool value) override { cancel_ = value; }
  bool bAck() const override { return back_; }
  void SetbAck(bool value) override { back_ = value; }
  bool Advance() const override { return advance_; }
  void SetAdvance(bool value) override { advance_ = value; }
  std::string FileName() const override { return file_name_; }
  void SetFileName(const std::string& value) override { file_name_ = value; }
  std::string Prompt() const override { return prompt_; }
  void SetPrompt(const std::string& value) override { prompt_ = value; }
  int Mode() const override { return mode_; }
  void SetMode(int value) override { mode_ = value; }
  int Process() const override { return process_; }
  void SetProcess(int value) override { process_ = value; }

 private:
  bool cancel_ = false;
  bool back_ = false;
  bool advance_ = false;
  std::string file_name_;
  std::string prompt_;
  int mode_ = 0;
  int process_ = 0;
};

}  // namespace kenvar::host
