// Carrying out the command list from the motion editor: Play, Step, Step
// Back, Record through the remote control unit, Stop, and the retract after
// a failed touch. Each walks the feature library's records from its cursor;
// the editor shows where the walk stands.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "agent/record_flags.h"
#include "agent/scan_agent_base.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "platform/length_units.h"
#include "platform/number_format.h"
#include "platform/number_text.h"
#include "platform/text_util.h"
#include "ui/form.h"
#include "ui/lifetime.h"
#include "ui/screen.h"

namespace kenvar::agent {
namespace {

constexpr const char* kWaitForMotion = "WM XI0";

// A point command goes alone; any other waits for the motion to end.
host::Command RunCommandOf(const host::Record& record) {
  if (Has(record, host::kRecordPoint)) return host::Command::List({record.text});
  return host::Command::List({record.text, kWaitForMotion});
}

std::string MoveText(const std::string& x, const std::string& y, const std::string& z) {
  return "AM X" + x + ",Y" + y + ",Z" + z;
}

std::string MoveText(double x, double y, double z) {
  return MoveText(platform::RealText(x), platform::RealText(y), platform::RealText(z));
}

bool IsTouch(const std::string& text) {
  return platform::ToUpperAscii(text.substr(0, 3)) == "VT ";
}

// The six numbers of a "VT x,y,z,i,j,k,..." text; none when one of them is
// missing or not a number.
std::optional<std::array<double, 6>> TouchNumbers(const std::string& text) {
  std::array<double, 6> numbers{};
  std::size_t from = 3;
  for (double& number : numbers) {
    if (from > text.size()) return std::nullopt;
    const std::size_t comma = text.find(',', from);
    const std::string field =
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const auto value = platform::ParseNumber(field, '.');
    if (!value) return std::nullopt;
    number = *value;
    from = comma == std::string::npos ? text.size() + 1 : comma + 1;
  }
  return numbers;
}

}  // namespace

ScanAgentBase::PlayFailure ScanAgentBase::OnPlayFailure(long status) const {
  if (status == host::kStatusMissedSurface) return {i18n::kStrTouchFailed, true};
  if (status == host::kStatusTouchFailed) return {i18n::kStrMoveFailed, true};
  return {i18n::kStrMachineCommandFailed, true};
}

void ScanAgentBase::CarryOutRunCommand(int code) {
  const auto alive = ui::KeepAlive(*this);
  if (!fmc_ || !form_ || !common_) return;
  editor_command_ = code;
  using Operation = void (ScanAgentBase::*)();
  static constexpr std::array<std::pair<int, Operation>, 5> kOperations{{
      {host::kEditorPlay, &ScanAgentBase::Play},
      {host::kEditorStep, &ScanAgentBase::Step},
      {host::kEditorStepBack, &ScanAgentBase::StepBack},
      {host::kEditorRecord, &ScanAgentBase::Record},
      {host::kEditorStop, &ScanAgentBase::Stop},
  }};
  // Pause has none: Play watches for it.
  for (const auto& [operation_code, operation] : kOperations) {
    if (operation_code == code) (this->*operation)();
  }
}

SendOutcome ScanAgentBase::SendRunCommand(const host::Record& record) {
  const SendOutcome outcome = Send(RunCommandOf(record), false);
  if (!terminating_ && form_) FocusWizard();
  return outcome;
}

void ScanAgentBase::FocusWizard() {
  form_->ShowSelf();
}

// Puts the library's cursor back on the record keyed `key`.
void ScanAgentBase::SeekRecord(const std::string& key) {
  fmc_->ResetCommandList();
  host::Record record;
  while (fmc_->GetNextRecord(record) && record.key != key) {
  }
}

void ScanAgentBase::StoreProbePosition(const std::string& key) {
  const auto common = common_;
  if (Send("QP") == SendOutcome::kCompleted && fmc_) {
    fmc_->SetRecordTarget(key, common->s8(), common->s10(), common->s11());
  }
}

// Play's and Step's start: the wizard disabled while the run goes on and
// the library's current record; with none, the editor shows END and the
// wizard is enabled again (false).
bool ScanAgentBase::BeginRun(host::Record& record) {
  const auto form = form_;
  form->DisableAll(true);
  if (fmc_->GetCurrentRecord(record)) return true;
  form->MESetCurrent(kEndKey);
  form->DisableAll(false);
  return false;
}

void ScanAgentBase::Play() {
  const auto form = form_;
  SetPointer(ui::mouse_pointer::kArrowHourglass);
  host::Record record;
  if (!BeginRun(record)) return;
  std::string paused_key;
  if (!PlayFromCurrent(record, paused_key) || terminating_) return;
  form->MESetCurrent(paused_key.empty() ? kEndKey : paused_key);
  form->DisableAll(false);
}

// Plays from `record` (the current one) on. False when Play ended without
// leaving the editor to place (Stop, Cancel, the end of the agent);
// `paused_key` is where the editor stays, empty at the list's end.
bool ScanAgentBase::PlayFromCurrent(host::Record record, std::string& paused_key) {
  const auto library = fmc_;
  const auto form = form_;
  const auto common = common_;
  do {
    if (IsEditorItem(record)) {
      StoreProbePosition(record.key);
      if (terminating_) return false;
      form->MESetCurrent(record.key);
    }
    if (!IsSendable(record)) continue;
    const SendOutcome outcome = SendRunCommand(record);
    if (terminating_ || cancel_) return false;
    if (PlotterAborted()) {
      ShowRunMessage(i18n::kStrPlotAborted, {}, i18n::message_options::kCritical,
                     i18n::LoadResText(i18n::kStrPlotAbortedTitle));
      if (terminating_) return false;
      Send("MN");
      form->MEButtonClick("Stop");
      Stop();
      return false;
    }
    // An interrupted command did not fail on the machine: the operator
    // stopped it.
    if (editor_command_ == host::kEditorStop || outcome == SendOutcome::kInterrupted) {
      Stop();
      return false;
    }
    if (const long status = common->S0(); status != 0) {
      const PlayFailure failure = OnPlayFailure(status);
      if (failure.message != 0) {
        ShowRunMessage(failure.message, {}, i18n::message_options::kInformation, WizardCaption());
      }
      // Terminate may come while the message shows: the agent has let go of
      // the wizard and the library then.
      if (terminating_) return false;
      if (failure.retract) RetractFromTouch();
      if (terminating_) return false;
      form->MEButtonClick("Pause");
      paused_key = form->MECurrentKey();
      return true;
    }
    if (editor_command_ == host::kEditorPause) {
      // The editor stays on the last item when the next record is none;
      // the list's cursor is on that record, where Play goes on.
      if (library->GetNextRecord(record)) {
        paused_key = IsEditorItem(record) ? record.key : form->MECurrentKey();
      }
      return true;
    }
  } while (library->GetNextRecord(record));
  return true;
}

void ScanAgentBase::Step() {
  const auto form = form_;
  const auto common = common_;
  host::Record record;
  if (!BeginRun(record)) return;
  if (IsSendable(record)) {
    StoreProbePosition(record.key);
    const SendOutcome outcome = SendRunCommand(record);
    if (terminating_ || cancel_) return;
    if (editor_command_ == host::kEditorStop || outcome == SendOutcome::kInterrupted) {
      Stop();
      return;
    }
    if (common->S0() != 0) {
      if (common->S0() == host::kStatusMissedSurface) {
        ShowRunMessage(i18n::kStrTouchFailed, {}, i18n::message_options::kInformation,
                       WizardCaption());
        if (terminating_) return;
        RetractFromTouch();
        if (terminating_) return;
      }
      // A failed move leaves the editor on the item reached last.
      form->MESetCurrent(IsEditorItem(record) ? record.key : form->MECurrentKey());
      form->DisableAll(false);
      return;
    }
  }
  WalkToNextItem();
}

// Step's walk on from the record it ran: the next live editor item (or END)
// becomes current, the records before it are sent. Stop, or a send that
// does not complete, ends the walk as Stop does (the wizard enabled, the
// editor where it was) with the list on the record not sent or aborted, so
// Step or Play sends it next; a completed record is always passed.
void ScanAgentBase::WalkToNextItem() {
  const auto library = fmc_;
  const auto form = form_;
  host::Record record;
  while (true) {
    if (!library->GetNextRecord(record)) {
      form->MESetCurrent(kEndKey);
      break;
    }
    if (IsEditorItem(record)) {
      form->MESetCurrent(record.key);
      break;
    }
    if (!IsSendable(record)) continue;
    if (editor_command_ == host::kEditorStop || Send(record.text) != SendOutcome::kCompleted) {
      if (!terminating_ && !cancel_) Stop();
      return;
    }
  }
  form->DisableAll(false);
}

void ScanAgentBase::StepBack() {
  const auto library = fmc_;
  const auto form = form_;
  form->DisableAll(true);
  host::Record record;
  if (library->GetCurrentRecord(record)) {
    const std::string from = record.key;
    bool moved = false;
    while (!moved && library->GetPreviousRecord(record)) moved = MoveBackOver(record, true);
    if (terminating_) return;
    // Nothing before: the editor and the list stay where they were.
    if (!moved) SeekRecord(from);
  }
  form->DisableAll(false);
}

bool ScanAgentBase::MoveBackOver(const host::Record& record, bool undo_point) {
  if (IsTouch(record.text)) MoveClearOfTouch(record.text);
  if (terminating_) return true;
  if (undo_point && record.Live() && Has(record, host::kRecordPoint)) Send("UM INTERNAL");
  if (!IsEditorItem(record) || terminating_) return terminating_;
  double x = 0, y = 0, z = 0;
  fmc_->GetRecordTarget(record.key, x, y, z);
  Send(MoveText(x, y, z));
  if (!terminating_) form_->MESetCurrent(record.key);
  return true;
}

// Back from a touch's surface point along its direction, by the clearance
// plus the tip's radius. A touch whose position cannot be read moves nowhere.
void ScanAgentBase::MoveClearOfTouch(const std::string& text) {
  const auto numbers = TouchNumbers(text);
  if (!numbers) {
    ShowRunMessage(i18n::kStrStepBackPositionUnread, {text}, i18n::message_options::kInformation,
                   WizardCaption());
    return;
  }
  const auto library = fmc_;
  const auto common = common_;
  const double clearance = library->InchMode()
                               ? library->Clearance() / platform::kMillimetresPerInch
                               : library->Clearance();
  if (Send("PR") != SendOutcome::kCompleted) return;
  const double d = clearance + common->S7() / 2;
  const auto& [x, y, z, i, j, k] = *numbers;
  Send(MoveText(x + i * d, y + j * d, z + k * d));
}

// The failed record stays the list's current one, so Play sends it again:
// a failed touch (an editor item) after moving clear of it and back to its
// stored position, where it becomes the editor's current item; a failed move
// as it is, with the editor on the item reached last. The walk never goes
// back over a touch already measured, so no target is measured twice.
void ScanAgentBase::RetractFromTouch() {
  if (terminating_ || !form_) return;
  const auto library = fmc_;
  const auto form = form_;
  form->DisableAll(true);
  host::Record record;
  if (library->GetCurrentRecord(record)) {
    MoveBackOver(record, false);
    if (terminating_) return;
  }
  form->DisableAll(false);
}

void ScanAgentBase::Record() {
  const auto form = form_;
  SetPointer(ui::mouse_pointer::kArrowHourglass);
  form->DisableAll(true);
  form->SetRCUActive(true);
  std::string insert_key = form->MESelectedKey();
  form->SetMEInsertKey(insert_key);
  if (insert_key == kEndKey) insert_key = form->MESolveKey();
  const host::Command prompt = "G$ @DPR@,@" + i18n::LoadResText(i18n::kStrRecordPrompt) + "@";
  std::string last_move;
  while (!cancel_ && !terminating_ && editor_command_ != host::kEditorStop) {
    Send(prompt);
    if (terminating_) return;
    if (cancel_) {
      AbortCommand(LastCommandId());
      return;
    }
    if (editor_command_ == host::kEditorStop) break;
    if (!RecordAnswer(insert_key, last_move)) return;
  }
  if (editor_command_ == host::kEditorStop) Stop();
}

// One answer of the remote control unit: "D" records a move to the probe's
// position, "P" a point (a beep when the host took none); anything else
// ends the recording. False when the recording ended.
bool ScanAgentBase::RecordAnswer(const std::string& insert_key, std::string& last_move) {
  const auto common = common_;
  const std::string answer = platform::ToUpperAscii(common->S0D());
  std::string text;
  int type = host::kRecordTypeMove;
  if (answer == "D") {
    if (Send("QP") != SendOutcome::kCompleted) return !terminating_;
    const std::string format = LinearFormat();
    text = MoveText(platform::FormatNumber(common->s8(), format, '.'),
                    platform::FormatNumber(common->s10(), format, '.'),
                    platform::FormatNumber(common->s11(), format, '.'));
    last_move = text;
  } else if (answer == "P") {
    Send("PB");
    if (terminating_) return false;
    if (common->S7() == 2) {
      Send("RE");
      type = host::kRecordTypePoint;
      Send("PO D");
      text = last_move;
    } else {
      Send("BZ 3,5");
    }
  } else {
    Stop();
    return false;
  }
  if (terminating_) return false;
  InternalInsertCommand(insert_key, text, type);
  return true;
}

void ScanAgentBase::Stop() {
  const auto form = form_;
  AbortCommand(LastCommandId());
  if (terminating_ || !form) return;
  if (form->RCUActive()) form->SetRCUActive(false);
  form->DisableAll(false);
  form->MESetCurrent(form->MECurrentKey());
}

}  // namespace kenvar::agent
