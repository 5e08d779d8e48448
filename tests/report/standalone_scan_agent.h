#pragma once
// The report tests' scan agent: it serves the report dialogs on their own,
// without a wizard: the run's files are given, the host objects and plot
// servers are created by ProgID on first use, and what the dialogs hand back
// (the tolerances, view and report options) is kept for the test to read.
// It posts no commands. (The programs open the dialogs for the real agent.)

#include <memory>
#include <optional>
#include <string>

#include "host/plot_server.h"
#include "host/runless_scan_agent.h"

namespace kenvar::report {

struct ReportChoices {
  std::string plus_tolerance;
  std::string minus_tolerance;
  bool display_header = false;
  bool generate_report = false;
  bool generate_target_plot = false;
  int view_no = 0;
};

class StandaloneScanAgent : public host::RunlessScanAgent {
 public:
  StandaloneScanAgent(std::string target_file, std::string data_file);

  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string& command_line) override;
  void Terminate() override;
  void CommandComplete(std::int32_t) override {}
  std::string Name() const override;

  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() override;
  std::shared_ptr<host::CommonData> MLB() override;
  std::shared_ptr<host::CommonData> CallbackCommon() const override { return mlb_; }
  void InternalFormClose() override { form_closed_ = true; }
  bool CreateUnknownPlot(ui::PictureBox& ctl, const std::string& file_name, int& view_no) override;
  void SetsPlusTol(const std::string& value) override { choices_.plus_tolerance = value; }
  void SetsMinusTol(const std::string& value) override { choices_.minus_tolerance = value; }
  void SetDisplayHeader(bool value) override { choices_.display_header = value; }
  void SetGenerateReport(bool value) override { choices_.generate_report = value; }
  void SetGenerateTargetPlot(bool value) override { choices_.generate_target_plot = value; }
  void SetViewNo(int value) override { choices_.view_no = value; }
  std::string RunTargetFile() const override { return target_file_; }
  std::string RunDataFile() const override { return data_file_; }

  // What only a wizard run uses: nothing is sent, nothing inserted.
  void InternalSendCommand(const host::Command&, std::optional<bool> = {}) override {}
  void InternalPostPriority(const host::Command&) override {}
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}

  const ReportChoices& Choices() const { return choices_; }
  bool FormClosed() const { return form_closed_; }
  // The target plot server the report dialog draws with (created on first
  // use; null when it cannot be created).
  std::shared_ptr<host::PlotServer> TargetPlotServer();

 private:
  std::string target_file_;
  std::string data_file_;
  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::shared_ptr<host::PlotServer> unknown_plot_;
  std::shared_ptr<host::PlotServer> target_plot_;
  ReportChoices choices_;
  bool form_closed_ = false;
};

}  // namespace kenvar::report
