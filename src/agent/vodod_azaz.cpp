#include "agent/vodod_azaz.h"

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "platform/text_util.h"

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
  scan_agent_aborted_ = context && AddressesScanPlotter(command) && context->LastAbortStatus();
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

std::string VododAzaz::RunDataFile() const {
  return Form() ? Form()->OutputFileName() : std::string();
}

void VododAzaz::ShowSelf() {
  try {
    if (Form()) Form()->ShowSelf();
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
      RunEditorState(wizard::kKnownScanCommandListPage,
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
