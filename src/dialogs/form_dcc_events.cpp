// FormDCC: what the operator's entries and buttons do.
#include "dialogs/form_dcc.h"
#include "dialogs/form_select_tip.h"
#include "host/common_data.h"
#include "i18n/message_box.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/lifetime.h"

namespace kenvar::dialogs {
namespace {

constexpr long kStrClearTableAxis = 113090;

bool Checked(const ui::CheckBox& box) {
  return box.Value() == ui::check_value::kChecked;
}

void SetChecked(ui::CheckBox& box, bool checked) {
  box.SetValue(checked ? ui::check_value::kChecked : ui::check_value::kUnchecked);
}

}  // namespace

bool FormDCC::Initialize(const std::shared_ptr<host::ScanAgent>& agent, bool touch, bool large) {
  agent_ = agent;
  touch_ = touch;
  large_ = large;
  cancel_ = false;
  type_ = DccType::kNone;
  // Without an agent, the dialog falls back to four decimals.
  linear_format_ = agent ? agent->LinearFormat() : std::string("0.0000");
  return true;
}

void FormDCC::Terminate() {
  // A select-tip dialog that is still open is unloaded first, so it does not outlive this one.
  if (select_tip_) select_tip_->Unload();
  select_tip_.reset();
  agent_.reset();
  Unload();
}

void FormDCC::TouchKeyPad(const std::string& prompt, ui::Control& control) {
  if (!touch_) return;
  if (const auto agent = Agent()) agent->TouchKeyPad(prompt, control);
}

void FormDCC::ReleaseReferences() {
  agent_.reset();
}

DccEntries FormDCC::Entries() const {
  DccEntries entries;
  entries.type = type_;
  for (int axis = 0; axis < kDccAxisCount; ++axis) {
    // A disabled box (W without a rotary table) gives nothing to the command.
    if (Box(axis).Enabled()) entries.text[axis] = Box(axis).Text();
  }
  for (int axis = 0; axis < kDccIncrementalAxes; ++axis) {
    // A checked Incremental box counts only while it is enabled. This way a drive with touch, or W
    // without a table, never marks an axis incremental.
    entries.incremental[axis] = Incremental(axis).Enabled() && Checked(Incremental(axis));
  }
  entries.wait_move = WaitMove().Enabled() && Checked(WaitMove());
  return entries;
}

void FormDCC::OnActivate() {
  // Without an agent, on_line_ and rotary_table_ keep their earlier values.
  if (const auto agent = Agent()) {
    const auto common = agent->MLB();
    on_line_ = common && common->MpOnLine();
    rotary_table_ = agent->RotaryTable();
  }
  Get<ui::CommandButton>("cmdQueryMP").SetEnabled(on_line_);
  UpdateTableAxis();
  UpdateInsert();
}

void FormDCC::ChooseType(DccType type) {
  type_ = type;
  const bool drive = type == DccType::kDrive;
  const bool with_direction = type == DccType::kDriveWithTouch;
  if (!drive) {
    // W first, so that unchecking Wait Move asks nothing.
    Box(kAxisW).SetText("");
    SetChecked(WaitMove(), false);
  }
  WaitMove().SetEnabled(drive);
  for (int axis = 0; axis < kDccIncrementalAxes; ++axis) {
    // For a drive with touch the Incremental boxes are also unchecked, not just disabled.
    if (with_direction) SetChecked(Incremental(axis), false);
    Incremental(axis).SetEnabled(!with_direction);
  }
  UpdateTableAxis();
  for (int axis = kAxisI; axis <= kAxisK; ++axis) {
    // A drive with touch starts the directions at zero. Insert stays disabled until one of them is
    // made nonzero, because DirectionLength must be positive.
    Box(axis).SetText(with_direction ? platform::FormatNumber(0, kDirectionFormat) : "");
    ui::EnableControl(&Box(axis), with_direction);
    AxisLabel(axis).SetEnabled(with_direction);
  }
  UpdateInsert();
}

// The W box, its label and Incremental box take part only in a drive on a
// machine with a rotary table.
void FormDCC::UpdateTableAxis() {
  const bool table = type_ == DccType::kDrive && rotary_table_;
  ui::EnableControl(&Box(kAxisW), table);
  AxisLabel(kAxisW).SetEnabled(table);
  Incremental(kAxisW).SetEnabled(table);
}

void FormDCC::OnEntryChange(int axis) {
  if (axis < kDccIncrementalAxes) {
    // The text is stored under the mode the box is in now. For example, typing 10 with Incremental
    // unchecked stores remembered_[axis][0] = "10", which OnIncrementalClick restores later.
    remembered_[axis][Checked(Incremental(axis)) ? 1 : 0] = Box(axis).Text();
  }
  // Any text in W checks Wait Move, so a table move is sent as WM.
  if (axis == kAxisW && !Box(axis).Text().empty()) SetChecked(WaitMove(), true);
  UpdateInsert();
}

void FormDCC::OnEntryLostFocus(int axis) {
  ui::TextBox& box = Box(axis);
  ui::SelectAllText(box, false);
  const auto value = EntryValue(box.Text());
  if (!value) return;  // empty, or not a number: left for the operator to mend
  box.SetText(platform::FormatNumber(
      *value, axis < kDccIncrementalAxes ? std::string_view(linear_format_) : kDirectionFormat));
}

void FormDCC::OnIncrementalClick(int axis) {
  // Shows the text remembered for the mode that Checked now reports, so each mode keeps its own
  // entry.
  Box(axis).SetText(remembered_[axis][Checked(Incremental(axis)) ? 1 : 0]);
}

void FormDCC::OnWaitMoveClick() {
  // Only unchecking matters, and only with a positive W. An empty, zero or negative W (for example
  // -90) is unchecked without asking.
  if (Checked(WaitMove())) return;
  if (EntryValue(Box(kAxisW).Text()).value_or(0) <= 0) return;
  const int answer = i18n::ShowMessage(
      kStrClearTableAxis, i18n::message_options::kYesNo | i18n::message_options::kQuestion,
      Caption());
  if (answer == i18n::message_result::kYes) {
    Box(kAxisW).SetText("");
  } else {
    // The operator kept W, so Wait Move is checked again.
    SetChecked(WaitMove(), true);
  }
}

void FormDCC::UpdateInsert() {
  Get<ui::CommandButton>("cmdInsert").SetEnabled(CanInsert(Entries()));
}

void FormDCC::OnInsert() {
  const auto agent = Agent();
  const auto command = BuildDccCommand(Entries(), linear_format_);
  if (agent && command)
    agent->InternalInsertCommand(insert_key_, command->text, command->record_type);
}

void FormDCC::OnSelectTip() {
  // Keeps this form alive across the modal select-tip dialog.
  const auto alive = ui::KeepAlive(*this);
  const auto agent = Agent();
  if (!agent) return;
  select_tip_ = std::make_shared<FormSelectTip>();
  std::string command;
  bool chosen = false;
  try {
    chosen = select_tip_->MeasureSelectTip(agent->Context(), command, touch_, large_);
  } catch (const Error& error) {
    i18n::ShowErrorMessage(error);
  }
  // Terminate may have reset select_tip_ during the modal call, so it is checked again here.
  if (select_tip_) select_tip_->Unload();
  select_tip_.reset();
  // A tip change goes into the list with the move record type.
  if (chosen) agent->InternalInsertCommand(insert_key_, command, host::kRecordTypeMove);
}

void FormDCC::OnClose() {
  // Only hides the dialog; Terminate unloads it.
  Hide();
}

void FormDCC::OnCancel() {
  // QueryMP's loop checks cancel_ after each "QP Q". The agent is also told, so it can stop its
  // own wait.
  cancel_ = true;
  if (const auto agent = Agent()) agent->SetCancel(true);
}

}  // namespace kenvar::dialogs
