// The target scan report's event handlers: pages, tolerance and
// magnification boxes, the plot, the units, the report options and buttons.
#include <exception>

#include "host/plot_server.h"
#include "host/scan_settings.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/help.h"
#include "platform/number_format.h"
#include "platform/number_text.h"
#include "pointfiles/list_extremes.h"
#include "report/frm_target_scan_report.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/event_loop.h"
#include "ui/keys.h"

namespace kenvar::report {
namespace {

constexpr long kHelpTopic = 27021;

// Scroll keys reach this test through each tolerance box's on_key_down, which sets the key code to
// 0 so the box ignores them.
bool IsScrollKey(int key_code) {
  return key_code == ui::key::kPageUp || key_code == ui::key::kPageDown ||
         key_code == ui::key::kUp || key_code == ui::key::kDown;
}

// The box is unchecked before it is disabled, so a disabled option is never left checked; enabling
// it keeps its current value.
void EnableCheck(ui::CheckBox& box, bool enabled) {
  if (!enabled) box.SetValue(ui::check_value::kUnchecked);
  box.SetEnabled(enabled);
}

}  // namespace

// Runs once, from the constructor, after BuildControls has added every control it looks up. The
// handlers capture this and look their controls up by name each time they fire.
void FrmTargetScanReport::WireEvents() {
  auto& tabs = Get<ui::TabStrip>("tabReport");
  tabs.on_before_click = [this](int& cancel) { OnTabBeforeClick(cancel); };
  tabs.on_click = [this] { OnTabClick(); };
  WireToleranceBox(0);
  WireToleranceBox(1);

  auto& magnification = Get<ui::TextBox>("txtMagnification");
  magnification.on_got_focus = [this] {
    ui::SelectAllText(Get<ui::TextBox>("txtMagnification"), true);
  };
  magnification.on_lost_focus = [this] { OnMagnificationLostFocus(); };
  // Every edit writes straight to the shared settings. Text that does not parse gives 0, and
  // OnToleranceLostFocus treats 0 as unset and derives a value from the tolerances.
  magnification.on_change = [this] {
    const auto value = platform::ParseRegionalNumber(Get<ui::TextBox>("txtMagnification").Text());
    host::SharedScanSettings().magnification = value.value_or(0);
  };
  magnification.on_key_press = [this](int& key) {
    ui::FilterNumericKey(key, Get<ui::TextBox>("txtMagnification"), false, true);
  };
  Get<ui::ComboBox>("cboViewNo").on_click = [this] { OnViewClick(); };
  for (int index = 0; index < 2; ++index) {
    Get<ui::OptionButton>("optUnits", index).on_click = [this, index] { OnUnitsClick(index); };
  }

  Get<ui::CheckBox>("chkIDData").on_click = [this] {
    const bool checked = Get<ui::CheckBox>("chkIDData").Checked();
    ui::EnableControl(&Get<ui::ComboBox>("cboIDData"), checked);
    ui::EnableControl(&Get<ui::TextBox>("txtID"), checked);
  };
  // Typing an identification checks chkIDData, and clearing the text unchecks it, so the check box
  // follows whether an ID was entered.
  Get<ui::TextBox>("txtID").on_change = [this] {
    const bool typed = !Get<ui::TextBox>("txtID").Text().empty();
    Get<ui::CheckBox>("chkIDData")
        .SetValue(typed ? ui::check_value::kChecked : ui::check_value::kUnchecked);
  };
  auto& history = Get<ui::ComboBox>("cboIDData");
  // Clicking or editing the history list copies its text into txtID, whose change handler then
  // updates the check box.
  const auto take_history = [this] {
    Get<ui::TextBox>("txtID").SetText(Get<ui::ComboBox>("cboIDData").Text());
  };
  history.on_click = take_history;
  history.on_change = take_history;
  Get<ui::CheckBox>("chkShowValues").on_click = [this] { OnShowValuesClick(); };
  Get<ui::CheckBox>("chkShowForm").on_click = [this] {
    host::SharedScanSettings().show_fit_plot = Get<ui::CheckBox>("chkShowForm").Checked();
  };
  Get<ui::CommandButton>("cmdTolerancesSet").on_click = [this] { OnTolerancesSet(); };
  Get<ui::CommandButton>("cmdOK").on_click = [this] { OnOk(); };
  Get<ui::CommandButton>("cmdCancel").on_click = [this] { OnCancel(); };
  Get<ui::CommandButton>("cmdHelp").on_click = [this] { OnHelp(); };
}

// Index 0 is the plus tolerance box and index 1 the minus box, going by their labels. on_change
// only marks an edit, so losing focus recomputes only after the text really changed.
void FrmTargetScanReport::WireToleranceBox(int index) {
  auto& box = Get<ui::TextBox>("txtTolData", index);
  box.on_got_focus = [this, index] {
    ui::SelectAllText(Get<ui::TextBox>("txtTolData", index), true);
  };
  box.on_lost_focus = [this, index] { OnToleranceLostFocus(index); };
  box.on_key_down = [](int& key_code, int) {
    if (IsScrollKey(key_code)) key_code = 0;
  };
  box.on_key_press = [this, index](int& key) {
    ui::FilterNumericKey(key, Get<ui::TextBox>("txtTolData", index), false, true);
  };
  box.on_change = [this] { tolerances_changed_ = true; };
}

// Pages are numbered from 1 and frames from 0. page_ is updated only when a page is shown, so the
// before-click handler knows which frame to hide.
void FrmTargetScanReport::ShowPage(int page, bool visible) {
  Get<ui::Frame>("fraPage", page - 1).SetVisible(visible);
  if (visible) page_ = page;
}

// Until both files are set, switching tabs changes no frame and the setup page stays in view.
void FrmTargetScanReport::OnTabBeforeClick(int&) {
  if (FilesSet()) ShowPage(page_, false);
}

void FrmTargetScanReport::OnTabClick() {
  if (!FilesSet()) return;
  const int page = Get<ui::TabStrip>("tabReport").SelectedIndex();
  ShowPage(page, true);
  // Only page 2, the plot page, needs the view list.
  if (page != 2) return;
  auto& views = Get<ui::ComboBox>("cboViewNo");
  views.SetVisible(true);
  // Selecting the view draws the plot (the list's click).
  if (view_no_ >= 1 && view_no_ <= kViewCount) views.SetListIndex(view_no_ - 1);
}

// The plot server draws into the picture file; the dialog shows the file.
void FrmTargetScanReport::DrawPlot() {
  auto& magnification = Get<ui::TextBox>("txtMagnification");
  magnification.SetEnabled(false);
  ui::Screen().SetMousePointer(ui::mouse_pointer::kHourglass);
  auto& settings = host::SharedScanSettings();
  auto& picture = Get<ui::PictureBox>("picFormPlot");
  const Tolerances tolerances = BoxTolerances();
  bool drawn = false;
  try {
    // A plot is tried only when both a plot object and an agent exist. Without them, drawn stays
    // false and the notice reports a failure.
    if (settings.fit_plot_object && agent_) {
      drawn =
          settings.fit_plot_object->Plot(*agent_, picture, settings.plot_data_loaded, target_file_,
                                         actual_file_ + UnitsSuffix(file_inch_), tolerances.plus,
                                         tolerances.minus, settings.magnification, view_no_);
    }
    if (drawn) picture.LoadPictureFile(PlotPicturePath());
  } catch (const ui::StuckRun&) {
    throw;
  } catch (const Error&) {
    drawn = false;
  }
  magnification.SetText(platform::FormatNumber(settings.magnification, ToleranceFormat()));
  magnification.SetEnabled(true);
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
  if (drawn) {
    plot_notice_.Drawn();
  } else {
    plot_notice_.Failed();
  }
}

void FrmTargetScanReport::OnToleranceLostFocus(int index) {
  auto& box = Get<ui::TextBox>("txtTolData", index);
  ui::SelectAllText(box, false);
  // Text that does not parse becomes 0 and is written back in the tolerance format.
  const double value = platform::ParseRegionalNumber(box.Text()).value_or(0);
  box.SetText(platform::FormatNumber(value, ToleranceFormat()));
  // Leaving the plus box copies its text into the minus box, so one entry gives a symmetric band.
  // The minus box can still be changed afterwards.
  if (index == 0) Get<ui::TextBox>("txtTolData", 1).SetText(box.Text());
  const Tolerances tolerances = BoxTolerances();
  const double largest = pointfiles::MaxOfList(tolerances.plus, tolerances.minus);
  auto& settings = host::SharedScanSettings();
  // An unset magnification is derived from the tolerances. For example, plus 0.05 and minus 0.02
  // give a largest value of 0.05 and a magnification of 20.
  if (settings.magnification == 0 && largest > 0) settings.magnification = 1 / largest;
  if (tolerances_changed_ && FilesSet()) {
    Compute();
    tolerances_changed_ = false;
  }
}

// The box is reformatted in the agent's linear format when there is an agent. The plot is redrawn
// every time the box loses focus, even when nothing changed.
void FrmTargetScanReport::OnMagnificationLostFocus() {
  auto& box = Get<ui::TextBox>("txtMagnification");
  ui::SelectAllText(box, false);
  box.SetText(platform::FormatNumber(host::SharedScanSettings().magnification,
                                     agent_ ? agent_->LinearFormat() : ToleranceFormat()));
  DrawPlot();
}

void FrmTargetScanReport::OnViewClick() {
  const int index = Get<ui::ComboBox>("cboViewNo").ListIndex();
  // A ListIndex below 0 means nothing is selected. Index 0 stands for view 1.
  if (index < 0) return;
  view_no_ = index + 1;
  DrawPlot();
}

void FrmTargetScanReport::OnUnitsClick(int index) {
  const bool inch = index == 0;
  // Both option buttons fire clicks. Only the button that is now selected acts, and only when the
  // units really change and an agent exists.
  if (!Get<ui::OptionButton>("optUnits", index).Value() || inch == file_inch_ || !agent_) return;
  file_inch_ = inch;
  ReadFiles();
  if (target_failed_) return;
  // The files were re-read in the new units, so Plot is passed false for plot_data_loaded.
  host::SharedScanSettings().plot_data_loaded = false;
  DrawPlot();
}

// The column headings and the deviation plot are options of the value report. Clearing that option
// also clears and disables both of them.
void FrmTargetScanReport::OnShowValuesClick() {
  const bool checked = Get<ui::CheckBox>("chkShowValues").Checked();
  EnableCheck(Get<ui::CheckBox>("chkColHead"), checked);
  EnableCheck(Get<ui::CheckBox>("chkShowForm"), checked);
}

void FrmTargetScanReport::OnTolerancesSet() {
  const Tolerances tolerances = BoxTolerances();
  agent_->SetsPlusTol(platform::RealText(tolerances.plus));
  agent_->SetsMinusTol(platform::RealText(tolerances.minus));
  // The tolerances go to the agent as text, then the list is recompared and OK is enabled.
  Compute();
  Get<ui::CommandButton>("cmdOK").SetEnabled(true);
}

void FrmTargetScanReport::OnOk() {
  result_ = kResultOk;
  const Tolerances tolerances = BoxTolerances();
  agent_->SetDisplayHeader(Get<ui::CheckBox>("chkColHead").Checked());
  agent_->SetGenerateReport(Get<ui::CheckBox>("chkShowValues").Checked());
  agent_->SetGenerateTargetPlot(Get<ui::CheckBox>("chkShowForm").Checked());
  agent_->SetsPlusTol(platform::RealText(tolerances.plus));
  agent_->SetsMinusTol(platform::RealText(tolerances.minus));
  agent_->SetViewNo(view_no_);
  // The accepted pairs and ID are kept before the dialog hides. It hides instead of unloading, and
  // Invoke then reads the result.
  KeepAccepted(tolerances);
  Hide();
}

void FrmTargetScanReport::OnCancel() {
  result_ = kResultCancel;
  // The pointer is reset because a drawing ended by a rethrown StuckRun leaves the hourglass
  // showing.
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
  Unload();
}

void FrmTargetScanReport::OnHelp() {
  if (help_available_) {
    platform::ShowHelpContext(this, kHelpTopic);
  } else {
    i18n::ShowMessage(i18n::ResMessage(i18n::kStrHelpNotAvailable),
                      i18n::message_options::kCritical);
  }
}

}  // namespace kenvar::report
