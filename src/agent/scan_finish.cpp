// The finish of a scan both agents share: the inspection report of a best
// fit (or the scan plot dialog), the rest of the list sent, the output and
// fit plot commands appended, and the instruction list handed to the host.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "agent/finish_commands.h"
#include "agent/record_flags.h"
#include "agent/scan_agent_base.h"
#include "host/object_factory.h"
#include "host/plot_server.h"
#include "host/scan_settings.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "inspection/mod_rpt_results.h"
#include "platform/host_directories.h"
#include "platform/paths.h"
#include "report/frm_unknown_plot.h"
#include "ui/form.h"
#include "ui/lifetime.h"

namespace kenvar::agent {
namespace {

constexpr const char* kScanDataFileName = "tmpScanData.csv";

// Maps the fit feature type to the plot server's program id; any other type gives nullptr, which
// HoldFitPlotServer takes as no server to hold.
const char* FitPlotServerOf(int fit_feature_type) {
  switch (fit_feature_type) {
    case host::kFitPlane:
      return "Grafel.PlotPlane";
    case host::kFitLine:
      return "Grafel.PlotLine";
    case host::kFitCircle:
      return "Grafel.PlotCircle";
    case host::kFitSphere:
      return "Grafel.PlotSphere";
    case host::kFitCylinder:
      return "Grafel.PlotCylinder";
    case host::kFitCone:
      return "Grafel.PlotCone";
    case host::kFitEllipse:
      return "Grafel.PlotEllipse";
    default:
      return nullptr;
  }
}

}  // namespace

// Builds the same name in the host's temp directory that PrepareRun hands the library as its scan
// data file.
std::string ScanAgentBase::ScanDataFile() const {
  return platform::JoinPath(platform::HostTempDirectory(), kScanDataFileName);
}

// Reads records until GetNextRecord returns false, so the library's cursor ends past the last
// record before anything is appended or sent.
void ScanAgentBase::BeginFinish() {
  fmc_->SetAutoMode(AutoMode());
  host::Record record;
  while (fmc_->GetNextRecord(record)) {
  }
}

// Only run commands are sent; other records are passed over. The walk stops at the first send that
// does not complete, or once the agent ends or the run is cancelled, leaving the cursor on that
// record.
void ScanAgentBase::SendRemainingRecords() {
  const auto alive = ui::KeepAlive(*this);
  const auto library = fmc_;
  if (!library) return;
  host::Record record;
  while (!terminating_ && !cancel_ && library->GetNextRecord(record)) {
    if (IsRunCommand(record) && Send(record.text) != SendOutcome::kCompleted) return;
  }
}

// Empty text appends nothing. When AppendRecord returns 0, the operator is told, and the remaining
// records are still sent.
void ScanAgentBase::AppendCommand(const std::string& text) {
  if (terminating_ || text.empty()) return;
  BeginFinish();
  if (fmc_->AppendRecord(1, text) == 0) {
    ShowRunMessage(i18n::kStrCommandNotAppended, {}, i18n::message_options::kOkOnly,
                   i18n::LoadResText(i18n::kStrReportMessageTitle));
  }
  SendRemainingRecords();
}

// Needs both a file name and a command from OutputCommand; without either, nothing is appended.
void ScanAgentBase::AppendOutputCommand() {
  if (file_name_.empty() || terminating_) return;
  if (const auto command = OutputCommand()) AppendCommand(*command);
}

// The list is "3", the feature name with its title suffix, and then every run command's text in
// list order. For example, 4 run commands reserve 6 entries. Both walks start from
// ResetCommandList, so the cursor's earlier position does not matter.
void ScanAgentBase::HandInstructions(const std::string& feature_name) {
  if (terminating_ || !HandsInstructions()) return;
  // Counted first: the instructions of a run of many targets are among the
  // biggest things held at its end; a vector grown by doubling holds more.
  std::size_t run_commands = 0;
  host::Record record;
  fmc_->ResetCommandList();
  while (fmc_->GetNextRecord(record)) run_commands += IsRunCommand(record) ? 1 : 0;
  std::vector<std::string> instructions;
  instructions.reserve(2 + run_commands);
  instructions.push_back("3");
  instructions.push_back(feature_name + InstructionTitleSuffix());
  fmc_->ResetCommandList();
  while (fmc_->GetNextRecord(record)) {
    if (IsRunCommand(record)) instructions.push_back(record.text);
  }
  SetInstructions(std::move(instructions));
}

void ScanAgentBase::RestartWizard() {
  if (form_) form_->Show();
  current_page_ = 1;
}

// Remeasure restarts the wizard at page 1 and Cancel sets cancel_; both return false. Any other
// result returns true, unless the agent is ending.
bool ScanAgentBase::GoesOnAfter(int result) {
  if (terminating_) return false;
  if (result == inspection::report_result::kRemeasure) {
    RestartWizard();
    return false;
  }
  if (result == inspection::report_result::kCancel) {
    cancel_ = true;
    return false;
  }
  return true;
}

// The held server is released first, so no earlier plot object outlives a change of fit type. When
// creation throws Error, none is held.
void ScanAgentBase::HoldFitPlotServer(const char* prog_id) {
  auto& settings = host::SharedScanSettings();
  settings.fit_plot_object.reset();
  if (prog_id == nullptr) return;
  try {
    settings.fit_plot_object = host::Factory().CreateAs<host::PlotServer>(prog_id);
  } catch (const Error&) {
    // No server: the report shows no plot.
  }
}

// The dialog is held weakly, so a closed or hidden dialog gives nullptr instead of being kept
// alive.
std::shared_ptr<ui::Form> ScanAgentBase::ShownReportDialog() const {
  auto dialog = report_dialog_.lock();
  if (dialog && dialog->IsLoaded() && dialog->Visible()) return dialog;
  return nullptr;
}

std::string ScanAgentBase::NextUntitledFeatureName() {
  const std::string file = context_ ? context_->ProgramInformationFile() : std::string();
  return inspection::NextFeatureName(file, UntitledFeatureType(), true);
}

// The Opened guard terminates the report on every way out of this method. The accepted feature and
// id are copied only after Invoke returns.
int ScanAgentBase::ShowInspectionReport(std::string& feature_name) {
  if (form_) form_->Hide();
  HoldFitPlotServer(FitPlotServerOf(host::SharedScanSettings().fit_feature_type));
  const auto report = std::make_shared<inspection::FormInspectionRpt>();
  const auto open = Opened([report] { report->Terminate(); });
  SetReportDialog(report);
  const int result = report->Invoke(0, shared_from_this(), feature_name, Touch(), Large(),
                                    report_rows_, report_columns_);
  accepted_feature_ = report->AcceptedFeature();
  accepted_id_ = report->AcceptedId();
  return result;
}

int ScanAgentBase::ShowScanPlot() {
  if (form_) form_->Hide();
  const auto dialog = std::make_shared<report::FrmUnknownPlot>();
  const auto open = Opened([dialog] { dialog->Unload(); });
  SetReportDialog(dialog);
  return dialog->Invoke(shared_from_this());
}

// Returns false when the run does not end here: on Remeasure, Repeat or Cancel. Returns true when
// the finish is done, and also when the agent ends or has no library. The output command is
// appended before the fit plot command.
bool ScanAgentBase::FinishWithInspectionReport() {
  const auto alive = ui::KeepAlive(*this);
  if (terminating_ || !fmc_) return true;
  const auto& settings = host::SharedScanSettings();
  BeginFinish();
  std::string feature_name;
  int result = 0;
  accepted_feature_.reset();
  accepted_id_.clear();
  if (settings.best_fit) {
    result = ShowInspectionReport(feature_name);
    if (!GoesOnAfter(result)) return false;
  } else {
    if (OffersScanPlot() && settings.plot_points && !GoesOnAfter(ShowScanPlot())) return false;
    feature_name = NextUntitledFeatureName();
  }
  SendRemainingRecords();
  if (terminating_) return true;
  fmc_->FinishCommandList();
  BeforeOutput();
  AppendOutputCommand();
  if (settings.show_fit_plot) {
    AppendCommand(FitPlotCommand(settings.fit_feature_type, settings.magnification,
                                 fmc_ ? fmc_->ProbeCompType() : std::string()));
  }
  if (terminating_) return true;
  HandInstructions(feature_name);
  // The plot server is released only after the instructions are handed over.
  host::SharedScanSettings().fit_plot_object.reset();
  KeepInspectionResults();
  // Repeat still hands over the instructions and keeps the results before the wizard starts again.
  if (result == inspection::report_result::kRepeat) {
    RestartWizard();
    return false;
  }
  return true;
}

}  // namespace kenvar::agent
