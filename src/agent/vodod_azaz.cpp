#include "agent/vodod_azaz.h"

#include "agent/finish_commands.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/number_text.h"
#include "platform/text_util.h"
#include "report/frm_target_scan_report.h"
#include "results/last_results.h"
#include "ui/form.h"
#include "ui/lifetime.h"

namespace kenvar::agent {
namespace {

bool AddressesScanPlotter(const host::Command& command) {
  return platform::ToUpperAscii(command.First()).find("AG MIRVAT") != std::string::npos;
}

}  // namespace

std::shared_ptr<VododAzaz> VododAzaz::Create() {
  return std::shared_ptr<VododAzaz>(new VododAzaz());
}

std::string VododAzaz::Name() const {
  return host::progid::kVododAzaz;
}

std::string VododAzaz::Source() const {
  return host::progid::kVododAzaz;
}

void VododAzaz::ReadCommandLine(const std::string& command_line) {
  host::SharedScanSettings().no_code =
      platform::ToUpperAscii(platform::TrimBlanks(command_line)) == "/NOCODE";
}

bool VododAzaz::StopsWait(const host::Command& command) {
  if (EditorCommand() == host::kEditorStop) return true;
  const auto context = Context();
  // Looked at after every pass of the wait: the host's flag first, the text
  // only once the host aborted.
  scan_agent_aborted_ = context && context->LastAbortStatus() && AddressesScanPlotter(command);
  return scan_agent_aborted_;
}

std::shared_ptr<host::PlotServer> VododAzaz::PlotServer(const char* prog_id) {
  if (!plot_server_ && !Terminating()) {
    try {
      plot_server_ = host::Factory().CreateAs<host::PlotServer>(prog_id);
    } catch (const Error&) {
      // No server: the plot fails.
    }
  }
  return plot_server_;
}

bool VododAzaz::CreateTargetPlot(ui::PictureBox& ctl, const std::string& TargFile,
                                 const std::string& DataFile, double dPTol, double dMTol,
                                 double& dMagn, int& iViewNo) {
  const auto server = PlotServer(host::progid::kPlotTarget);
  bool plot_state = false;
  return server &&
         server->Plot(*this, ctl, plot_state, TargFile, DataFile, dPTol, dMTol, dMagn, iViewNo);
}

bool VododAzaz::CreateUnknownPlot(ui::PictureBox& ctl, const std::string& FileName, int& iViewNo) {
  const auto server = PlotServer(host::progid::kPlotUnknown);
  bool plot_state = false;
  return server && server->Plot(*this, ctl, plot_state, FileName, iViewNo);
}

std::string VododAzaz::RunTargetFile() const {
  return Form() ? Form()->TargetFileSpec() : std::string();
}

// The run's output file as the agent holds it (the wizard's save dialog
// may have been opened and left since). A run without an output file (its
// output page never shows with "/NOCODE") reports the scan data it took.
std::string VododAzaz::RunDataFile() const {
  return FileName().empty() ? ScanDataFile() : FileName();
}

// During the finish the wizard is hidden under a modal dialog: that dialog
// takes the focus, and the wizard stays hidden.
void VododAzaz::ShowSelf() {
  try {
    if (const auto dialog = ShownReportDialog()) {
      dialog->Show();
      dialog->ZOrder(0);
    } else if (Form()) {
      Form()->ShowSelf();
    }
  } catch (...) {
    // Errors are ignored.
  }
}

void VododAzaz::InternalFormClose() {
  if (Context()) ReportAgentComplete(false);
}

void VododAzaz::BeginRun() {
  PrepareRun();
  if (const auto library = FMC()) library->SetAnalogMode(false);
  display_header_ = true;
  Form()->Show();
}

bool VododAzaz::RunState(int state) {
  switch (state) {
    case 1:
    case 2:
      WizardPage(state);
      return false;
    case 3:
      WizardPage(state);
      if (Advance() && !Terminating()) FMC()->SetTargetFile(Form()->TargetFileSpec());
      return false;
    case 4:
      if (host::SharedScanSettings().no_code) {
        Form()->Hide();  // the Advance of page 3 stands
        SetCurrentPage(5);
      } else {
        WizardPage(state);
      }
      return false;
    case 5:
      RunScan(wizard::kKnownScanCommandListPage,
              host::SharedScanSettings().display_target_report ? 7 : 6);
      return false;
    case 6:
    case 7:
      return FinishRun(state);
    default:
      UnknownState(state);
  }
}

}  // namespace kenvar::agent

namespace kenvar::agent {

bool VododAzaz::RunsUnattended() const {
  return host::SharedScanSettings().no_code;
}

bool VododAzaz::HandsInstructions() const {
  return !host::SharedScanSettings().no_code;
}

std::optional<std::string> VododAzaz::OutputCommand() {
  const int format = host::SharedScanSettings().output_format;
  const auto common = CallbackCommon();
  auto command =
      PontelOutputCommand(format, ScanDataFile(), common && common->Inches(), FileName());
  if (!command) {
    ShowRunMessage(i18n::kStrNoOutputAgent, {std::to_string(format)},
                   i18n::message_options::kInformation, WizardCaption());
  }
  return command;
}

bool VododAzaz::FinishRun(int state) {
  return state == 6 ? FinishWithInspectionReport() : FinishWithTargetReport();
}

int VododAzaz::ShowTargetReport(bool& file_inch, std::vector<results::TargetPair>& pairs,
                                std::string& operator_id) {
  if (Form()) Form()->Hide();
  HoldFitPlotServer(host::progid::kPlotTarget);
  const auto report = std::make_shared<report::FrmTargetScanReport>();
  const auto open = Opened([report] { report->Unload(); });
  SetReportDialog(report);
  const int result = report->Invoke(0, shared_from_this(), Touch(), Large());
  file_inch = report->FileInch();
  // A target file the report cannot read (the reader has said why) ends the
  // run cancelled. The report does not close through InternalFormClose,
  // which would tell the host the run finished (AgentComplete(False)) with
  // no instruction list.
  if (report->TargetFileFailed()) return inspection::report_result::kCancel;
  pairs = report->TakeAcceptedPairs();
  operator_id = report->AcceptedId();
  return result;
}

bool VododAzaz::FinishWithTargetReport() {
  const auto alive = ui::KeepAlive(*this);
  if (Terminating() || !FMC()) return true;
  BeginFinish();
  if (!FileName().empty()) {
    if (const auto command = OutputCommand()) {
      Send(*command);
      AppendCommand(*command);
    }
  }
  if (Terminating()) return true;
  bool file_inch = false;
  results::RunResults finished;
  std::string operator_id;
  if (!GoesOnAfter(ShowTargetReport(file_inch, finished.pairs, operator_id))) return false;
  finished.run = ResultsRun(operator_id);
  const auto& settings = host::SharedScanSettings();
  if (settings.plot_points && !GoesOnAfter(ShowScanPlot())) return false;
  const std::string feature_name = NextUntitledFeatureName();
  SendRemainingRecords();
  if (Terminating()) return true;
  FMC()->FinishCommandList();
  const std::string fields =
      TargetReportFields(RunTargetFile(), RunDataFile(), file_inch, plus_tol_, minus_tol_);
  if (generate_report_) {
    AppendCommand("AG Kenvar.TargetReport " + fields + (display_header_ ? "" : ",FALSE"));
  }
  if (generate_target_plot_) {
    AppendCommand("AG Mirvat.PlotTarget " + fields + "," +
                  platform::RealText(settings.magnification) + "," + std::to_string(view_no_) +
                  ",1");
  }
  HandInstructions(feature_name);
  host::SharedScanSettings().fit_plot_object.reset();
  results::KeepLastResults(std::move(finished));
  return true;
}

}  // namespace kenvar::agent
