#pragma once
// FormDCC: the operator composes one DCC command (Touch, Drive or Drive with
// Touch) and inserts it into the agent's command list at InsertKey. The
// dialog stays open after Insert so several commands go in a row; Query MP
// fills X, Y, Z from the machine and Select Tip inserts a tip change chosen
// in the select-tip dialog. Every host access goes through the agent.
//
// Use: Initialize, set InsertKey, ShowModal (Close hides the dialog), then
// Terminate.

#include <array>
#include <memory>
#include <string>

#include "dialogs/dcc_command.h"
#include "host/scan_agent.h"
#include "ui/form.h"

namespace kenvar::ui {
class CheckBox;
class Control;
class TextBox;
}  // namespace kenvar::ui

namespace kenvar::dialogs {

class FormSelectTip;

inline constexpr const char* kFormDCCName = "FormDCC";
inline constexpr long kDCCHelpContext = 12009;

class FormDCC : public ui::Form {
 public:
  FormDCC();

  // Keeps the agent and the switches, clears the type and reads the agent's
  // linear format. Always true.
  bool Initialize(const std::shared_ptr<host::ScanAgent>& agent, bool touch, bool large);
  const std::string& InsertKey() const { return insert_key_; }
  void SetInsertKey(std::string key) { insert_key_ = std::move(key); }
  // Unloads the select-tip dialog if one is open, drops the agent, unloads.
  void Terminate();

  // On-screen entry for touch-screen stations; nothing unless Touch is on.
  void TouchKeyPad(const std::string& prompt, ui::Control& control);

  DccType Type() const { return type_; }
  bool Querying() const { return querying_; }
  // The entries as the boxes show them now.
  DccEntries Entries() const;

 protected:
  void ReleaseReferences() override;

 private:
  // Design.
  void BuildControls();
  void BuildTypeFrame();
  void BuildDefinitionFrame();
  void BuildButtons();
  void OnLoad();
  void LoadCaptions();
  void PlaceControls();

  // Events.
  void OnActivate();
  void ChooseType(DccType type);
  void OnEntryChange(int axis);
  void OnEntryLostFocus(int axis);
  void OnIncrementalClick(int axis);
  void OnWaitMoveClick();
  void OnInsert();
  void OnSelectTip();
  void OnClose();
  void OnCancel();
  void UpdateInsert();
  void UpdateTableAxis();

  // Query MP.
  void QueryMP();
  void ShowQueryPanel(bool querying);
  void FillPosition(double x, double y, double z);

  ui::TextBox& Box(int axis) const;
  ui::CheckBox& Incremental(int axis) const;
  ui::Control& AxisLabel(int axis) const;
  ui::CheckBox& WaitMove() const;
  std::shared_ptr<host::ScanAgent> Agent() const { return agent_.lock(); }

  std::weak_ptr<host::ScanAgent> agent_;
  std::shared_ptr<FormSelectTip> select_tip_;
  bool touch_ = false;
  bool large_ = false;
  bool cancel_ = false;
  bool querying_ = false;
  DccType type_ = DccType::kNone;
  std::string insert_key_;
  std::string linear_format_;
  bool on_line_ = false;
  bool rotary_table_ = false;
  // Per X, Y, Z, W: the text for absolute [0] and incremental [1] entry.
  std::array<std::array<std::string, 2>, kDccIncrementalAxes> remembered_;
  bool laid_out_ = false;
};

}  // namespace kenvar::dialogs
