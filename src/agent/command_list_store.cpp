// The command list store: the feature library's records shown in the motion
// editor, the editor's keys turned into codes, Restart, Delete/Undelete,
// inserting operator commands, and positioning the editor on the first item.
#include <array>
#include <utility>

#include "agent/insert_dialog.h"
#include "agent/list_column.h"
#include "agent/record_flags.h"
#include "agent/scan_agent_base.h"
#include "i18n/message_box.h"
#include "i18n/string_resources.h"
#include "platform/text_util.h"
#include "ui/controls/list_view.h"
#include "ui/form.h"
#include "ui/lifetime.h"
#include "ui/screen.h"

namespace kenvar::agent {
namespace {

// Status texts for the editor's status column. A record that is not live gets kDeletedStatus. The
// closing item added after the library's records gets kEndStatus.
constexpr const char* kDeletedStatus = "DELETED";
constexpr const char* kEndStatus = "END";

// A key as the library takes it: the number it starts with, 0 for none.
long KeyNumber(const std::string& key) {
  // std::stol skips leading whitespace and reads the leading digits, so "12A" gives 12. A key with
  // no leading number, or one out of long range, throws and gives 0.
  try {
    return std::stol(key);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Matching ignores ASCII case, and both PLAY and START give the play code. For example, "stepback"
// becomes "STEPBACK" and gives kEditorStepBack, while "STEP BACK" matches nothing and gives 0.
int EditorCodeOf(const std::string& key) {
  static const std::array<std::pair<const char*, int>, 11> kCodes{{
      {"PLAY", host::kEditorPlay},
      {"START", host::kEditorPlay},
      {"PAUSE", host::kEditorPause},
      {"STEP", host::kEditorStep},
      {"RESTART", host::kEditorRestart},
      {"DELETE", host::kEditorDelete},
      {"UNDELETE", host::kEditorUndelete},
      {"STEPBACK", host::kEditorStepBack},
      {"RECORD", host::kEditorRecord},
      {"INSERT", host::kEditorInsert},
      {"STOP", host::kEditorStop},
  }};
  const std::string upper = platform::ToUpperAscii(key);
  for (const auto& [name, code] : kCodes) {
    if (upper == name) return code;
  }
  return 0;
}

void ScanAgentBase::MESetCommand(const std::string& sKey) {
  // A key that matches nothing leaves the editor command already set in place.
  if (const int code = EditorCodeOf(sKey); code != 0) editor_command_ = code;
}

void ScanAgentBase::MELoadCommandList() {
  // The agent, the library and the form are held in locals so each lasts to the end of the load,
  // even if the members change meanwhile.
  const auto alive = ui::KeepAlive(*this);
  const auto library = FMC();
  const auto form = form_;
  if (terminating_ || !library || !form) return;
  // The longest text starts as "END", and only a longer record text replaces it. After the walk,
  // that text sets the command column's width.
  longest_command_text_ = "END";
  // The cursor is reset before the walk so it starts at the first record. It is reset again
  // afterwards so the next walk also starts at the top.
  library->ResetCommandList();
  form->MEClearList();
  host::Record record;
  while (library->GetNextRecord(record)) {
    // A live record that is not an editor item but carries the solve flag gives the solve key. If
    // several do, the last one wins.
    if (!AddEditorItem(record) && Has(record, host::kRecordSolve)) {
      form->SetMESolveKey(record.key);
    }
  }
  form->MEAddItem(kEndKey, i18n::LoadResText(kStrEndOfList), kEndStatus);
  library->ResetCommandList();
  FitCommandColumn(longest_command_text_);
  // Counted only when the walk ran, because the early return skips this.
  ++command_list_loads_;
}

// Adds an editor item or a deleted record to the editor; false when the
// record is neither. A deleted editor item shows as deleted too.
bool ScanAgentBase::AddEditorItem(const host::Record& record) {
  const bool item = Has(record, host::kRecordEditorItem);
  // Only live records that are not editor items are skipped, so a deleted record shows whatever
  // its flags.
  if (!item && record.Live()) return false;
  form_->MEAddItem(record.key, record.text, record.Live() ? "" : kDeletedStatus);
  if (record.text.size() > longest_command_text_.size()) longest_command_text_ = record.text;
  return true;
}

void ScanAgentBase::FitCommandColumn(const std::string& text) {
  // WidenColumn counts columns from 1. Nothing happens without a form.
  if (form_) WidenColumn(form_->CommandList(), 1, text);
}

void ScanAgentBase::SetPointer(int pointer) {
  if (form_) form_->Window().SetMousePointer(pointer);
}

void ScanAgentBase::PositionAtFirst() {
  const auto alive = ui::KeepAlive(*this);
  const auto library = FMC();
  const auto form = form_;
  if (terminating_ || !library || !form) return;
  // The cursor is not reset here, so the walk goes on from the library's current record. Restart
  // resets it first.
  SetPointer(ui::mouse_pointer::kHourglass);
  std::string key;
  host::Record record;
  while (library->GetNextRecord(record)) {
    if (!record.Live()) continue;
    if (Has(record, host::kRecordEditorItem)) {
      key = record.key;
      break;
    }
    // A live solve record stops the walk with no key, so the end item becomes current.
    if (Has(record, host::kRecordSolve)) break;
    // Sendable records met before the first editor item are posted in order as they are passed.
    if (!Has(record, host::kRecordSendable)) continue;
    // A completed record is passed, whatever was pressed meanwhile; an
    // aborted one stops the walk on it (Play sends it again) and leaves
    // nothing current. The caller carries out what was pressed.
    if (Send(record.text) != SendOutcome::kCompleted) return;
  }
  const auto common = MLB();
  // The record target is set only when there is a key, common data are present, MpOnLine is true
  // and "QP" completed. s8, s10 and s11 are passed as they are.
  if (!key.empty() && common && common->MpOnLine() && Send("QP") == SendOutcome::kCompleted) {
    library->SetRecordTarget(key, common->s8(), common->s10(), common->s11());
  }
  if (terminating_) return;
  // When no editor item was found, the end item becomes current.
  form->MESetCurrent(key.empty() ? kEndKey : key);
  SetPointer(ui::mouse_pointer::kDefault);
}

void ScanAgentBase::InternalInsertCommand(const std::string& sKey, const std::string& sCmd,
                                          int iType) {
  const auto library = FMC();
  const auto form = form_;
  if (terminating_ || sCmd.empty() || !library || !form) return;
  // The library gives the new record's key from the numeric form of sKey. For example, "42" gives
  // 42, and a key with no leading number gives 0.
  const std::string key = std::to_string(library->InsertRecordByKey(iType, sCmd, KeyNumber(sKey)));
  form->MEAddItem(key, sCmd);
  if (sCmd.size() > longest_command_text_.size()) {
    longest_command_text_ = sCmd;
    FitCommandColumn(sCmd);
  }
  host::Record previous;
  // When the insert point is the current item and the library yields a previous record, the new
  // item becomes current.
  if (form->MEInsertKey() == form->MECurrentKey() && library->GetPreviousRecord(previous)) {
    form->MESetCurrent(key);
  }
}

// True for Restart, Delete, Undelete and Insert. False leaves any other code to the caller.
bool ScanAgentBase::CarryOutListCommand(int code) {
  const auto alive = ui::KeepAlive(*this);
  const auto library = FMC();
  const auto form = form_;
  if (!library || !form) return false;
  switch (code) {
    case host::kEditorRestart:
      // The form stays disabled while the cursor resets and the walk posts commands. It is enabled
      // again only if the agent is not terminating.
      form->DisableAll(true);
      library->ResetCommandList();
      PositionAtFirst();
      if (!terminating_) form->DisableAll(false);
      return true;
    case host::kEditorDelete:
    case host::kEditorUndelete:
      DeleteSelected(code == host::kEditorDelete);
      return true;
    case host::kEditorInsert:
      InsertThroughDialog();
      return true;
    default:
      return false;
  }
}

void ScanAgentBase::DeleteSelected(bool deleted) {
  const std::string key = form_->MESelectedKey();
  if (key.empty() || key == kEndKey) return;
  // The form's item is marked before the library's record changes.
  form_->MEDeleteItem(key, deleted);
  if (deleted) {
    fmc_->DeleteRecordByKey(key);
  } else {
    fmc_->UndeleteRecordByKey(key);
  }
}

void ScanAgentBase::InsertThroughDialog() {
  const auto form = form_;
  auto dialog = CreateInsertDialog();
  // A missing creator or a failed Initialize shows a critical message, unless the agent is
  // terminating. The `open` scope spans the message.
  if (!dialog || !dialog->Initialize(*this, Touch(), Large())) {
    if (!terminating_) {
      const auto open = Opened([] { i18n::CloseMessage(); });
      i18n::ShowMessage(kStrInsertDialogFailed, i18n::message_options::kCritical, form->Caption());
    }
    return;
  }
  const std::string selected = form->MESelectedKey();
  form->SetMEInsertKey(selected);
  std::string insert_key = selected;
  // The dialog gets the resolved key. With End selected, inserts go before the solve key. With the
  // current item selected, they go before the library's current record. Otherwise they go before
  // the selection.
  if (selected == kEndKey) {
    insert_key = form->MESolveKey();
  } else if (selected == form->MECurrentKey()) {
    host::Record current;
    if (fmc_->GetCurrentRecord(current)) insert_key = current.key;
  }
  dialog->SetInsertKey(insert_key);
  {
    // While the modal dialog shows, the scope holds a closer that terminates it. Afterwards it is
    // terminated again unless the agent is terminating.
    const auto open = Opened([dialog] { dialog->Terminate(); });
    dialog->ShowModal();
  }
  if (!terminating_) dialog->Terminate();
}

}  // namespace kenvar::agent
