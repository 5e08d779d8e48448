// The page walk of a scan agent's run: MainThread's loop over the states,
// the page states with their history, the operator wait, and the end of the
// run (AgentComplete, or message 113092 for an unexpected error).
#include <exception>
#include <string>

#include "agent/scan_agent_base.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "platform/host_directories.h"
#include "platform/paths.h"
#include "ui/event_loop.h"
#include "ui/lifetime.h"
#include "ui/screen.h"

namespace kenvar::agent {
namespace {
const std::string kOperatorWait = "scan agent: waiting for the operator";
constexpr const char* kScanDataFile = "tmpScanData.csv";
}  // namespace

void ScanAgentBase::MainThread() {
  if (running_ || terminating_ || !form_) return;
  const auto alive = ui::KeepAlive(*this);
  running_ = true;
  try {
    WalkStates();
  } catch (const ui::StuckRun&) {
    running_ = false;
    throw;  // the run is over; never a message box
  } catch (const Error& error) {
    ReportRunError(error.Number(), i18n::DescribeError(error));
  } catch (const std::exception& error) {
    ReportRunError(kMonitorErrorNumber, error.what());
  }
  operator_turn_ = false;
  running_ = false;
}

void ScanAgentBase::WalkStates() {
  BeginRun();
  while (!terminating_) {
    const bool over = RunState(current_page_);
    if (terminating_) return;
    if (cancel_) {
      ReportAgentComplete(true);
      return;
    }
    if (over) {
      WriteProbeOptions();
      ReportAgentComplete(false);
      return;
    }
  }
}

void ScanAgentBase::ReportRunError(long number, const std::string& description) {
  if (terminating_) return;
  ShowRunMessage(
      kStrRunFailed,
      {std::to_string(number) + ": \"" + description + "\"", std::to_string(current_page_)},
      i18n::message_options::kCritical);
  ReportAgentComplete(true);
}

int ScanAgentBase::ShowRunMessage(long number, const std::vector<std::string>& args, int options,
                                  const std::optional<std::string>& title) {
  if (terminating_) return 0;
  const auto open = Opened([] { i18n::CloseMessage(); });
  return i18n::ShowMessage(i18n::MessageText(number, i18n::FormatResTextArgs(number, args)),
                           options, title);
}

std::string ScanAgentBase::WizardCaption() const {
  return form_ ? form_->Caption() : std::string();
}

void ScanAgentBase::BeginOperatorTurn() {
  advance_ = back_ = cancel_ = false;
  editor_command_ = 0;
  operator_turn_ = true;
}

void ScanAgentBase::WaitForOperator() {
  if (!operator_turn_) BeginOperatorTurn();
  waiting_for_operator_ = true;
  try {
    ui::Loop().WaitUntil(
        [this] { return editor_command_ != 0 || terminating_ || advance_ || back_ || cancel_; },
        kOperatorWait);
  } catch (...) {
    waiting_for_operator_ = operator_turn_ = false;
    throw;
  }
  waiting_for_operator_ = operator_turn_ = false;
}

int ScanAgentBase::PreviousPage() {
  if (!page_history_.empty()) page_history_.pop_back();
  if (page_history_.empty()) return 1;
  const int page = page_history_.back();
  page_history_.pop_back();
  return page;
}

void ScanAgentBase::WizardPage(int state) {
  if (state == 1) page_history_.clear();
  PageState(state + 1);
}

void ScanAgentBase::UnknownState(int state) const {
  throw Error(kMonitorErrorNumber, Source(), "no run state " + std::to_string(state));
}

void ScanAgentBase::PageState(int next) {
  ok_to_back_ = current_page_ != 1;
  const auto form = form_;
  if (!form) return;
  int page = current_page_;
  // The page's own commands run while it loads: a button pressed meanwhile
  // counts.
  BeginOperatorTurn();
  form->PageLoad(page);
  current_page_ = page;
  WaitForOperator();
  if (terminating_ || cancel_) return;
  if (back_) {
    current_page_ = PreviousPage();
  } else if (advance_) {
    current_page_ = next;
  }
}

void ScanAgentBase::PrepareRun() {
  auto& settings = host::SharedScanSettings();
  settings.scan_run_active = true;
  if (const auto library = FMC()) {
    library->SetScanMode(true);
    library->SetAppendScanData(false);
    library->SettmpScanDataFile(platform::JoinPath(platform::HostTempDirectory(), kScanDataFile));
  }
  settings.best_fit = false;
  current_page_ = 1;
}

bool ScanAgentBase::BuildCommandList() {
  const auto library = FMC();
  if (!library) return false;
  library->SetAutoMode(AutoMode());
  library->NewFeature(ScanFeatureKind());
  return library->MakeCommandList(PointsNeeded()) != 1;
}

void ScanAgentBase::RunScan(int editor_page, int finish_state) {
  const auto alive = ui::KeepAlive(*this);
  ok_to_back_ = true;
  if (!BuildCommandList()) {
    // The library's reason, when it gives one ("target 3: ..."), is the operator's too.
    const auto library = FMC();
    const std::string why = library ? library->CommandListProblem() : std::string();
    ShowRunMessage(why.empty() ? i18n::kStrCommandListNotBuilt : i18n::kStrCommandListNotBuiltWhy,
                   {why}, i18n::message_options::kCritical | i18n::message_options::kOkCancel,
                   WizardCaption());
    if (!terminating_) cancel_ = true;
    return;
  }
  if (AutoMode()) {
    if (RunsUnattended()) {
      advance_ = true;
      if (form_) form_->Hide();
      SendRemainingRecords();
    } else if (!RunEditor(editor_page)) {
      return;
    }
  }
  if (!terminating_ && !cancel_) current_page_ = finish_state;
}

// The motion editor: loads the page and the command list, positions at the
// first item, then carries out editor commands. Next plays the list to its
// end first when the editor is not there. False when the run does not go on
// to the finish (Back, Cancel, the end of the agent).
bool ScanAgentBase::RunEditor(int editor_page) {
  const auto form = form_;
  if (!form) return false;
  int page = editor_page;
  // A button pressed while the page loads and positions is carried out, not
  // lost: the wait below then returns at once.
  BeginOperatorTurn();
  // The editor's page loads the list when it shows; a window that did not
  // gets it loaded here (loading twice costs a long list's time twice).
  const std::size_t loads = command_list_loads_;
  form->PageLoad(page);
  if (command_list_loads_ == loads) MELoadCommandList();
  PositionAtFirst();
  while (!terminating_) {
    WaitForOperator();
    if (terminating_ || cancel_) return false;
    if (back_) {
      current_page_ = PreviousPage();
      return false;
    }
    const bool next = advance_;
    if (next) {
      advance_ = false;
      if (form->MEEnd()) return true;
      editor_command_ = 0;
      form->MEButtonClick("Start");
    }
    if (!CarryOutListCommand(editor_command_)) CarryOutRunCommand(editor_command_);
    if (terminating_) return false;
    editor_command_ = 0;
    SetPointer(ui::mouse_pointer::kDefault);
    if (next && form->MEEnd()) return true;
  }
  return false;
}

}  // namespace kenvar::agent
