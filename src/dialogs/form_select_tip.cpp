/*
 * Builds and runs a modal dialog that lists the tips of the machine's probe set and turns the
 * chosen one into a "GT <tip>" command. The constructor creates every control with bracketed
 * design captions. MeasureSelectTip then stores the context, lays the form out once, fills the
 * list from the settings store, swaps in localized captions and shows the form modally. Clicking a
 * row records tip_name_ and enables OK. OK, a double-click or Cancel sets accepted_ or cancelled_
 * and unloads the form, and only accepted_ makes MeasureSelectTip hand back the command.
 */
#include "dialogs/form_select_tip.h"

#include <array>

#include "dialogs/dialog_layout.h"
#include "dialogs/probe_set.h"
#include "i18n/message_box.h"
#include "i18n/string_resources.h"
#include "platform/error.h"
#include "platform/help.h"
#include "platform/number_locale.h"
#include "platform/reg_entry.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/lifetime.h"

namespace kenvar::dialogs {
namespace {

constexpr long kStrCaption = 118005;
constexpr long kStrNoProbeFile = 118078;
constexpr long kStrIncremental = 118010;
constexpr long kStrOK = 110004;
constexpr long kStrCancel = 110005;
constexpr long kStrHelp = 110008;

constexpr int kMargin = 120;
constexpr int kFrameRight = 8055;  // right edge of the list and frames
// 7935: the shared width of the list and both frames, which start at kMargin and end at
// kFrameRight.
constexpr int kInnerWidth = kFrameRight - kMargin;
constexpr int kListTop = 120, kListHeight = 2295;
constexpr int kMotionTop = 2535, kMotionHeight = 1455;
constexpr int kMoveTop = 4110, kMoveHeight = 1215;
constexpr int kButtonTop = 5445;
constexpr int kOptionHeight = 255, kOptionPitch = 300;

// The motion choices; only "no move" applies when selecting from a command list.
constexpr int kMotionNoMove = 1;
// Captions and design texts share their index with the optMotion controls, so index 1 in each is
// the no-move option named by kMotionNoMove.
constexpr std::array<long, 4> kMotionCaptions = {118092, 118088, 118089, 118090};
constexpr std::array<const char*, 4> kMotionDesign = {
    "[Select Tip (Prompt User to Move to Safe Position)]", "[Select Tip (No Move)]",
    "[Move Probe to taught Safe Position BEFORE Select Tip (Current Reference Frame)]",
    "[Move Probe to taught Safe Position SIMULTANEOUS With Select (Current Reference Frame)]"};

struct ColumnSpec {
  const char* key;
  long caption;
  const char* design;
};
// The key is what the column-click handler matches against the clicked header; the caption is the
// localized resource and the design text is shown when strings are not loaded.
constexpr std::array<ColumnSpec, 3> kColumns = {{{"Name", 118006, "[Name]"},
                                                 {"Description", 118007, "[Description]"},
                                                 {"DateTime", 118008, "[Date/Time]"}}};
constexpr const char* kAxes[] = {"X", "Y", "Z"};

ui::CommandButton& AddButton(ui::Form& form, const char* name, const char* caption) {
  auto& button = form.Add<ui::CommandButton>(name);
  button.SetCaption(caption);
  // Every button starts at left 0; OnLoad later moves them into their row.
  button.Move(0, kButtonTop, 1200, 360);
  return button;
}

void BuildMoveFrame(ui::Form& form) {
  auto& move = form.Add<ui::Frame>("fraMove");
  move.SetCaption("[Move Probe SIMULTANEOUS]");
  move.Move(kMargin, kMoveTop, kInnerWidth, kMoveHeight);
  for (int i = 0; i < 3; ++i) {
    // The axis groups sit 1800 apart, so their lefts are 120, 1920 and 3720.
    const int left = kMargin + i * 1800;
    auto& label = form.Add<ui::Label>("lblAxesMove", i);
    label.SetCaption(kAxes[i]);
    label.Move(left, 300, 240, 255);
    auto& box = form.Add<ui::TextBox>("txtAxesMove", i);
    box.Move(left + 240, 270, 1200, 285);
    auto& incremental = form.Add<ui::CheckBox>("chkIncremental", i);
    incremental.SetCaption("[Incremental]");
    incremental.Move(left + 240, 660, 1440, 255);
    // All three controls of an axis are placed inside the move frame, as the Get Position button
    // is below.
    for (ui::Control* control : {static_cast<ui::Control*>(&label), static_cast<ui::Control*>(&box),
                                 static_cast<ui::Control*>(&incremental)}) {
      control->SetContainer(&move);
    }
  }
  auto& get_position = form.Add<ui::CommandButton>("cmdGetPosition");
  get_position.SetCaption("[Get Position]");
  get_position.Move(kInnerWidth - 1320, 270, 1200, 360);
  get_position.SetContainer(&move);
}

// An item keyed by set and tip name; a key the list refuses (one that reads
// as a number) leaves the item without a key rather than unlisted.
ui::ListItem& AddTip(ui::ListView& list, const std::string& key, const std::string& name) {
  try {
    return list.Add(0, key, name);
  } catch (const Error&) {
    return list.Add(0, "", name);
  }
}

}  // namespace

FormSelectTip::FormSelectTip() : ui::Form(kFormSelectTipName) {
  SetCaption("[Select Tip]");
  SetBorderStyle(ui::border_style::kFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  BuildControls();
  on_load = [this] { OnLoad(); };
  // Any close that did not pass through OnOK, such as the title-bar close, is marked cancelled
  // just like the Cancel button.
  on_query_unload = [this](int&, int mode) {
    if (!accepted_) cancelled_ = true;
  };
}

void FormSelectTip::BuildControls() {
  Move(0, 0, kFrameRight + kMargin, 6600);
  auto& list = Add<ui::ListView>("lvProbes");
  list.Move(kMargin, kListTop, kInnerWidth, kListHeight);
  list.SetView(ui::list_view_style::kReport);
  list.SetFullRowSelect(true);
  list.SetHideSelection(false);
  for (const ColumnSpec& column : kColumns) list.AddColumn(column.key, column.design);
  // The row's text is the tip name, because ShowTips adds each item with the tip name as its text.
  list.on_item_click = [this](ui::ListItem& item) { OnItemClick(item.Text()); };
  // After ShowTips, tip_name_ already holds the first sorted tip, so a double-click before any row
  // is clicked accepts that tip; an empty list blocks it.
  list.on_dbl_click = [this] {
    if (!tip_name_.empty()) OnOK();
  };
  list.on_column_click = [this](ui::ColumnHeader& header) {
    // Columns count from 1 but the sort key counts from 0, so clicking the second (Description)
    // column sets key 1; the order is always reset to ascending.
    for (int i = 1; i <= Tips().ColumnCount(); ++i) {
      if (Tips().Column(i).key == header.key) Tips().SetSortKey(i - 1);
    }
    Tips().SetSortOrder(0);
    Tips().SetSorted(true);
  };

  auto& motion = Add<ui::Frame>("fraMotion");
  motion.SetCaption("[Motion]");
  motion.Move(kMargin, kMotionTop, kInnerWidth, kMotionHeight);
  // The options are spaced 300 apart starting at 240, giving tops of 240, 540, 840 and 1140.
  for (int i = 0; i < static_cast<int>(kMotionDesign.size()); ++i) {
    auto& option = Add<ui::OptionButton>("optMotion", i);
    option.SetCaption(kMotionDesign[i]);
    option.Move(kMargin, 240 + i * kOptionPitch, kInnerWidth - 2 * kMargin, kOptionHeight);
    option.SetContainer(&motion);
  }
  BuildMoveFrame(*this);

  auto& ok = AddButton(*this, "cmdOK", "[OK]");
  ok.SetDefault(true);
  ok.on_click = [this] { OnOK(); };
  auto& cancel = AddButton(*this, "cmdCancel", "[Cancel]");
  cancel.SetCancel(true);
  cancel.on_click = [this] { OnCancel(); };
  AddButton(*this, "cmdHelp", "[Help]").on_click = [this] {
    platform::ShowHelpContext(this, kSelectTipHelpContext);
  };
}

ui::ListView& FormSelectTip::Tips() const {
  return Get<ui::ListView>("lvProbes");
}

void FormSelectTip::OnLoad() {
  // This guard means the direct call from MeasureSelectTip and the on_load handler lay the form
  // out only once between them.
  if (laid_out_) return;
  laid_out_ = true;
  // Adds the border allowance (Width minus ClientWidth) so that the client area spans kFrameRight
  // plus a right margin, which is 8175.
  SetWidth(kFrameRight + kMargin + Width() - ClientWidth());
  ui::ScreenRes res = ScaleDialog(*this, large_);
  res.SetAllCommands(*this);
  res.SetLabel(Tips());
  auto& help = Get<ui::CommandButton>("cmdHelp");
  PlaceButtonsFromRight(
      kFrameRight, kButtonTop,
      {&help, &Get<ui::CommandButton>("cmdCancel"), &Get<ui::CommandButton>("cmdOK")});
  FitHeightBelow(*this, help);
  ui::CenterForm(*this);
  const int width = Tips().Width();
  // The columns take 3, 6 and 3 fourteenths of the list width, with adjustments; at the unscaled
  // width of 7935 they get 1700, 3050 and 1800.
  Tips().SetColumnWidth(1, width * 3 / 14);
  Tips().SetColumnWidth(2, width * 6 / 14 - 350);
  Tips().SetColumnWidth(3, width * 3 / 14 + 100);
}

bool FormSelectTip::MeasureSelectTip(std::shared_ptr<host::Context> context, std::string& command,
                                     bool touch, bool large) {
  // The guard lives until return, across the modal loop and every Unload below.
  const auto alive = ui::KeepAlive(*this);
  context_ = std::move(context);
  touch_ = touch;
  large_ = large;
  Load();
  OnLoad();
  bool filled = false;
  // Any failure in FillList, such as the settings error raised when the machine key cannot be
  // opened, unloads the form before the exception propagates.
  try {
    filled = FillList();
  } catch (...) {
    Unload();
    throw;
  }
  // A missing probe set has already been reported by FillList, so the dialog is never shown.
  if (!filled) {
    Unload();
    return false;
  }
  const long language = context_ ? context_->Language() : 0;
  // Without loaded strings, the bracketed design captions stay in place.
  if (i18n::StringsReady()) LoadCaptions();
  platform::SelectHelpFile(language, "QN");
  SetHelpContextID(kSelectTipHelpContext);
  // OK stays disabled until a row is clicked.
  Get<ui::CommandButton>("cmdOK").SetEnabled(false);
  SelectMotion();
  ShowModal();
  // Only OnOK sets accepted_, so on Cancel or a window close `command` is left untouched.
  if (!accepted_) return false;
  command = "GT " + tip_name_;
  return true;
}

void FormSelectTip::LoadCaptions() {
  for (int i = 0; i < static_cast<int>(kColumns.size()); ++i) {
    Tips().SetColumnText(i + 1, i18n::LoadResText(kColumns[i].caption));
  }
  Get<ui::Frame>("fraMotion").SetCaption(i18n::LoadResText(118087));
  for (int i = 0; i < static_cast<int>(kMotionCaptions.size()); ++i) {
    Get<ui::OptionButton>("optMotion", i).SetCaption(i18n::LoadResText(kMotionCaptions[i]));
  }
  Get<ui::Frame>("fraMove").SetCaption(i18n::LoadResText(118091));
  for (int i = 0; i < 3; ++i) {
    Get<ui::CheckBox>("chkIncremental", i).SetCaption(i18n::LoadResText(kStrIncremental));
  }
  Get<ui::CommandButton>("cmdGetPosition").SetCaption(i18n::LoadResText(118086));
  Get<ui::CommandButton>("cmdOK").SetCaption(i18n::LoadResText(kStrOK));
  Get<ui::CommandButton>("cmdCancel").SetCaption(i18n::LoadResText(kStrCancel));
  Get<ui::CommandButton>("cmdHelp").SetCaption(i18n::LoadResText(kStrHelp));
}

bool FormSelectTip::FillList() {
  const host::Value probes_key = context_ ? context_->MachineProperty("PROBESKEY") : host::Value();
  probe_set_ = ProbeSetName(probes_key.AsText());
  platform::RegEntry registry;
  const ProbeSet set = ReadProbeSet(registry, context_ ? context_->MachineKey() : "", probe_set_,
                                    platform::UserLocaleId());
  // The machine name is kept even when the set is missing, so CmmName still reports it.
  cmm_name_ = set.machine_name;
  // For a missing set, the warning shows the caption followed by the set name, and no_probe_file_
  // records why false was returned.
  if (!set.found) {
    i18n::ShowMessage(kStrNoProbeFile, i18n::message_options::kExclamation,
                      i18n::LoadResText(kStrCaption) + probe_set_);
    no_probe_file_ = true;
    return false;
  }
  ShowTips(set);
  // The title reads as the caption, then a space, the machine name, a backslash and the set name,
  // for example "<caption> CMM1\Set1".
  SetCaption(i18n::LoadResText(kStrCaption) + " " + cmm_name_ + "\\" + probe_set_);
  return true;
}

void FormSelectTip::ShowTips(const ProbeSet& set) {
  ui::ListView& list = Tips();
  list.Clear();
  for (const ProbeTipEntry& tip : set.tips) {
    // The key joins the set and tip names: set "Set1" and tip "T1" give "Set1T1".
    ui::ListItem& item = AddTip(list, set.name + tip.name, tip.name);
    item.SetSubItem(1, tip.description);
    item.SetSubItem(2, tip.date_time);
  }
  // Sorts by name in ascending order and clears the selection, so item 1 is the alphabetically
  // first tip.
  list.SetSortKey(0);
  list.SetSortOrder(0);
  list.SetSorted(true);
  list.SetSelectedItem(nullptr);
  // Items count from 1; with an empty set, tip_name_ becomes empty.
  tip_name_ = list.Count() > 0 ? list.Item(1).Text() : std::string();
}

void FormSelectTip::SelectMotion() {
  // Only the no-move option applies here, so the other three options are disabled and no-move is
  // selected.
  for (int i = 0; i < static_cast<int>(kMotionCaptions.size()); ++i) {
    if (i != kMotionNoMove) Get<ui::OptionButton>("optMotion", i).SetEnabled(false);
  }
  Get<ui::OptionButton>("optMotion", kMotionNoMove).SetValue(true);
  // No move: nothing to enter in the move frame.
  Get<ui::Frame>("fraMove").SetEnabled(false);
  // Each axis text box is emptied and disabled, and its incremental box is unchecked and disabled.
  for (int i = 0; i < 3; ++i) {
    auto& box = Get<ui::TextBox>("txtAxesMove", i);
    box.SetText("");
    ui::EnableControl(&box, false);
    Get<ui::CheckBox>("chkIncremental", i).SetValue(ui::check_value::kUnchecked);
    Get<ui::CheckBox>("chkIncremental", i).SetEnabled(false);
  }
  Get<ui::CommandButton>("cmdGetPosition").SetEnabled(false);
}

void FormSelectTip::OnItemClick(const std::string& text) {
  // Any clicked row enables OK, and its text becomes the tip that goes into the command.
  tip_name_ = text;
  Get<ui::CommandButton>("cmdOK").SetEnabled(true);
}

void FormSelectTip::OnOK() {
  accepted_ = true;
  Unload();
}

void FormSelectTip::OnCancel() {
  cancelled_ = true;
  Unload();
}

// Drops the shared host context, so the form no longer holds it.
void FormSelectTip::ReleaseReferences() {
  context_.reset();
}

}  // namespace kenvar::dialogs
