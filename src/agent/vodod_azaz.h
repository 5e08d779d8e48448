#pragma once
// VododAzaz ("Kenvar.VododAzaz"): the target-file scan agent. It drives the
// wizard frmVododAzaz through its four pages, the run (state 5) and the
// finish with the inspection report (6) or the target scan report (7).
// Members keep the host-facing names, in the order of the class's slots.

#include <memory>
#include <optional>
#include <string>

#include "agent/scan_agent_base.h"
#include "host/plot_server.h"

namespace kenvar::agent {

inline constexpr const char* kWizardVododAzaz = "frmVododAzaz";

class VododAzaz : public ScanAgentBase {
 public:
  static std::shared_ptr<VododAzaz> Create();

  // The members of its own; the shared ones are ScanAgentBase's and
  // host::ScanAgent's.
  std::string Name() const override;
  void ShowSelf() override;
  std::string sPlusTol() const override { return plus_tol_; }
  void SetsPlusTol(const std::string& value) override { plus_tol_ = value; }
  std::string sMinusTol() const override { return minus_tol_; }
  void SetsMinusTol(const std::string& value) override { minus_tol_ = value; }
  bool DisplayHeader() const override { return display_header_; }
  void SetDisplayHeader(bool value) override { display_header_ = value; }
  bool GenerateReport() const override { return generate_report_; }
  void SetGenerateReport(bool value) override { generate_report_ = value; }
  bool GenerateTargetPlot() const override { return generate_target_plot_; }
  void SetGenerateTargetPlot(bool value) override { generate_target_plot_ = value; }
  int ViewNo() const override { return view_no_; }
  void SetViewNo(int value) override { view_no_ = value; }
  std::string RunTargetFile() const override;
  std::string RunDataFile() const override;
  bool CreateTargetPlot(ui::PictureBox& ctl, const std::string& TargFile,
                        const std::string& DataFile, double dPTol, double dMTol, double& dMagn,
                        int& iViewNo) override;
  bool CreateUnknownPlot(ui::PictureBox& ctl, const std::string& FileName, int& iViewNo) override;
  void InternalFormClose() override;

  // The host aborted a command addressed to the scan plotting agent.
  bool ScanAgentAborted() const { return scan_agent_aborted_; }

 protected:
  VododAzaz() = default;
  std::string Source() const override;
  std::string WizardName() const override { return kWizardVododAzaz; }
  void ReadCommandLine(const std::string& command_line) override;
  void BeginRun() override;
  bool RunState(int state) override;
  bool StopsWait(const host::Command& command) override;
  void ReleaseOwn() override { plot_server_.reset(); }
  int ScanFeatureKind() const override { return 18; }
  bool FinishRun(int state) override;
  bool PlotterAborted() const override { return scan_agent_aborted_; }
  bool RunsUnattended() const override;
  std::optional<std::string> OutputCommand() override;
  long UntitledFeatureType() const override { return 32; }
  std::string InstructionTitleSuffix() override { return "VododAzaz"; }
  bool HandsInstructions() const override;
  bool OffersScanPlot() const override { return true; }
  results::RunKind ResultsKind() const override { return results::RunKind::kTargetScan; }

 private:
  std::shared_ptr<host::PlotServer> PlotServer(const char* prog_id);
  // State 7: the output file written at once, the target scan report, the
  // report and plot commands.
  bool FinishWithTargetReport();
  // The report's pairs and I.D. on OK.
  int ShowTargetReport(bool& file_inch, std::vector<results::TargetPair>& pairs,
                       std::string& operator_id);

  std::string plus_tol_, minus_tol_;
  bool display_header_ = false;
  bool generate_report_ = false;
  bool generate_target_plot_ = false;
  int view_no_ = 0;
  bool scan_agent_aborted_ = false;
  std::shared_ptr<host::PlotServer> plot_server_;
};

}  // namespace kenvar::agent
