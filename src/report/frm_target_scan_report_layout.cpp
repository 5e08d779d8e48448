// The target scan report's controls, their texts and the window's layout.
#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "report/frm_target_scan_report.h"
#include "report/result_list.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/screen_res.h"

namespace kenvar::report {
namespace {

// This is the same topic number the events file passes to ShowHelpContext.
constexpr long kHelpTopic = 27021;
// All positions and sizes in this file are in twips.
constexpr int kMargin = 120;  // twips
constexpr int kTabLeft = 120;
constexpr int kTabTop = 120;
constexpr int kTabWidth = 9840;
constexpr int kTabHeight = 6840;
constexpr int kFieldHeight = 315;
constexpr int kLabelHeight = 255;
constexpr int kIdListLeft = 1800;
constexpr int kIdListTop = 1560;
constexpr int kIdListWidth = 4200;
// The ID text box stops this far short of the combo box's right edge, so the drop-down button
// stays uncovered and clickable.
constexpr int kDropButtonWidth = 300;
// Moves the text box inside the combo box's border on both the left and the top.
constexpr int kIdInset = 30;

// Adds a control under its name and index, places it inside the container, and moves it relative
// to that container. Controls that are not indexed pass -1.
template <class T>
T& AddIn(ui::Form& form, ui::Control& container, const char* name, int index, int left, int top,
         int width, int height) {
  auto& control = form.Add<T>(name, index);
  control.SetContainer(&container);
  control.Move(left, top, width, height);
  return control;
}

}  // namespace

// A fixed dialog with no control box, min or max buttons, and no taskbar entry. The controls must
// be built before WireEvents looks them up by name.
FrmTargetScanReport::FrmTargetScanReport() : ui::Form(kTargetScanReportName) {
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetHelpContextID(kHelpTopic);
  BuildControls();
  WireEvents();
  on_load = [this] { OnLoad(); };
  on_activate = [this] { OnActivate(); };
}

// There are two borderless frames, one per tab page, and only the setup frame is visible at first.
// Esc triggers the Cancel button.
void FrmTargetScanReport::BuildControls() {
  Add<ui::TabStrip>("tabReport").Move(kTabLeft, kTabTop, kTabWidth, kTabHeight);
  for (int page = 0; page < 2; ++page) {
    auto& frame = Add<ui::Frame>("fraPage", page);
    frame.SetBorderStyle(0);
    frame.SetVisible(page == 0);
  }
  BuildSetupPage();
  BuildPlotPage();
  for (const char* name : {"cmdOK", "cmdCancel", "cmdHelp"}) Add<ui::CommandButton>(name);
  Get<ui::CommandButton>("cmdCancel").SetCancel(true);
}

void FrmTargetScanReport::BuildSetupPage() {
  auto& page = Get<ui::Frame>("fraPage", 0);
  AddIn<ui::Label>(*this, page, "lblTargetFile", -1, 120, 120, 4500, kLabelHeight);
  AddIn<ui::TextBox>(*this, page, "txtTargetFileSpec", -1, 120, 375, 8160, kFieldHeight);
  AddIn<ui::CommandButton>(*this, page, "cmdBrowse1", -1, 8400, 375, 1200, kFieldHeight);
  AddIn<ui::Label>(*this, page, "lblActualFile", -1, 120, 780, 4500, kLabelHeight);
  AddIn<ui::TextBox>(*this, page, "txtCSVFile", -1, 120, 1035, 8160, kFieldHeight);
  AddIn<ui::CommandButton>(*this, page, "cmdBrowse2", -1, 8400, 1035, 1200, kFieldHeight);
  AddIn<ui::CheckBox>(*this, page, "chkIDData", -1, 120, kIdListTop, 1560, kFieldHeight);
  AddIn<ui::ComboBox>(*this, page, "cboIDData", -1, kIdListLeft, kIdListTop, kIdListWidth,
                      kFieldHeight);
  // The text box covers the list's edit area, so typing goes through its
  // 75-character limit.
  AddIn<ui::TextBox>(*this, page, "txtID", -1, kIdListLeft + kIdInset, kIdListTop + kIdInset,
                     kIdListWidth - kIdInset - kDropButtonWidth, kFieldHeight - 60);
  // The tolerance rows are 420 twips apart, plus at top 1560 and minus at 1980. Each box starts
  // out showing 0.000.
  for (int index = 0; index < 2; ++index) {
    const int top = kIdListTop + index * 420;
    AddIn<ui::Label>(*this, page, "lblTolData", index, 6360, top + 30, 1560, kLabelHeight)
        .SetAlignment(ui::alignment::kRight);
    AddIn<ui::TextBox>(*this, page, "txtTolData", index, 8040, top, 1200, kFieldHeight)
        .SetText("0.000");
  }
  // The button is built and captioned, and its click is wired, but it starts hidden.
  AddIn<ui::CommandButton>(*this, page, "cmdTolerancesSet", -1, 6360, 2400, 1560, kFieldHeight)
      .SetVisible(false);
  auto& list = AddIn<ui::ListView>(*this, page, "lvwOutput", -1, 120, 2460, 9480, 2880);
  list.SetView(ui::list_view_style::kReport);
  list.SetFullRowSelect(true);
  AddIn<ui::CheckBox>(*this, page, "chkShowValues", -1, 120, 5460, 3000, kFieldHeight);
  AddIn<ui::CheckBox>(*this, page, "chkColHead", -1, 120, 5820, 3000, kFieldHeight);
  AddIn<ui::CheckBox>(*this, page, "chkShowForm", -1, 3240, 5460, 3000, kFieldHeight);
  // Option 0 is inches and option 1 millimetres, the same order OnUnitsClick relies on.
  auto& units = AddIn<ui::Frame>(*this, page, "fraActFileUnits", -1, 6360, 5400, 3240, 780);
  AddIn<ui::OptionButton>(*this, units, "optUnits", 0, 120, 300, 1440, kFieldHeight);
  AddIn<ui::OptionButton>(*this, units, "optUnits", 1, 1620, 300, 1500, kFieldHeight);
}

void FrmTargetScanReport::BuildPlotPage() {
  auto& page = Get<ui::Frame>("fraPage", 1);
  auto& picture = AddIn<ui::PictureBox>(*this, page, "picFormPlot", -1, 120, 120, 9480, 5520);
  picture.SetBackColor(ui::colors::kWhite);
  AddIn<ui::Label>(*this, page, "lblMagnification", -1, 120, 5850, 1560, kLabelHeight);
  AddIn<ui::TextBox>(*this, page, "txtMagnification", -1, 1740, 5820, 1200, kFieldHeight);
  // The drop-down list style lets the user pick only the listed view names.
  auto& views = AddIn<ui::ComboBox>(*this, page, "cboViewNo", -1, 6240, 5820, 3360, kFieldHeight);
  views.SetStyle(ui::combo_style::kDropDownList);
}

void FrmTargetScanReport::OnLoad() {
  SetTexts();
  ui::ApplyDialogFont(*this);
  ui::ApplyFixedFont(*this, Get<ui::ListView>("lvwOutput"));
  ui::ScreenRes screen;
  screen.Initialize(ui::Screen().Width(), ui::Screen().TwipsPerPixelX());
  screen.SetTouchScreen(large_font_);
  screen.SetAllLabels(*this);
  screen.SetAllCommands(*this);
  screen.SetLabel(Get<ui::TabStrip>("tabReport"));
  PlaceButtonsAndWindow();

  auto& settings = host::SharedScanSettings();
  // Setting the magnification to 0 marks it unset, so the first tolerance box to lose focus
  // derives it from the tolerances.
  settings.magnification = 0;
  settings.plot_data_loaded = false;
  const bool id_data = Get<ui::CheckBox>("chkIDData").Checked();
  ui::EnableControl(&Get<ui::ComboBox>("cboIDData"), id_data);
  ui::EnableControl(&Get<ui::TextBox>("txtID"), id_data);
  // Without common data the units default to millimetres. file_inch_ is set before the option
  // button, so the click this may fire finds no change in units and returns at once.
  file_inch_ = mlb_ && mlb_->Inches();
  Get<ui::OptionButton>("optUnits", file_inch_ ? 0 : 1).SetValue(true);
}

void FrmTargetScanReport::SetTexts() {
  using i18n::LoadResText;
  SetCaption(LoadResText(i18n::kStrTargetReportCaption));
  auto& tabs = Get<ui::TabStrip>("tabReport");
  tabs.ClearTabs();
  // Tab order fixes the page numbers: Setup is page 1 and Plot is page 2.
  tabs.AddTab("Setup", LoadResText(i18n::kStrTargetSetupTab));
  tabs.AddTab("Plot", LoadResText(i18n::kStrDeviationPlotTab));
  const std::pair<const char*, long> labels[] = {{"lblTargetFile", i18n::kStrReportTargetFile},
                                                 {"lblActualFile", i18n::kStrReportActualFile},
                                                 {"lblMagnification", i18n::kStrMagnification}};
  for (const auto& [name, number] : labels) Get<ui::Label>(name).SetCaption(LoadResText(number));
  Get<ui::Label>("lblTolData", 0).SetCaption(LoadResText(i18n::kStrColumnPlusTol));
  Get<ui::Label>("lblTolData", 1).SetCaption(LoadResText(i18n::kStrColumnMinusTol));
  const std::pair<const char*, long> checks[] = {{"chkIDData", i18n::kStrIdData},
                                                 {"chkShowValues", i18n::kStrIncludeValues},
                                                 {"chkColHead", i18n::kStrIncludeColumnHeadings},
                                                 {"chkShowForm", i18n::kStrIncludeDeviationPlot}};
  for (const auto& [name, number] : checks) {
    Get<ui::CheckBox>(name).SetCaption(LoadResText(number));
  }
  const std::pair<const char*, long> buttons[] = {
      {"cmdOK", i18n::kStrReportOkButton},    {"cmdCancel", i18n::kStrReportCancelButton},
      {"cmdHelp", i18n::kStrHelpButton},      {"cmdTolerancesSet", i18n::kStrTolerancesSetButton},
      {"cmdBrowse1", i18n::kStrBrowseButton}, {"cmdBrowse2", i18n::kStrBrowseButton}};
  for (const auto& [name, number] : buttons) {
    Get<ui::CommandButton>(name).SetCaption(LoadResText(number));
  }
  Get<ui::Frame>("fraActFileUnits").SetCaption(LoadResText(i18n::kStrActualFileUnits));
  Get<ui::OptionButton>("optUnits", 0).SetCaption(LoadResText(i18n::kStrInches));
  Get<ui::OptionButton>("optUnits", 1).SetCaption(LoadResText(i18n::kStrMillimetres));
  SetResultColumns(Get<ui::ListView>("lvwOutput"));
  auto& views = Get<ui::ComboBox>("cboViewNo");
  views.Clear();
  // Views are added in order, so list index i stands for view i + 1.
  for (int view = 1; view <= kViewCount; ++view) views.AddItem(ViewName(view));
}

// Help ends at the tab strip's right edge, 120 twips below it; Cancel and OK
// follow to its left. The window holds the tab strip with equal margins and
// ends 120 twips below the buttons.
void FrmTargetScanReport::PlaceButtonsAndWindow() {
  // The buttons sit 120 twips below the tab strip, at 120 + 6840 + 120 = 7080. Help's right edge
  // is at 120 + 9840 = 9960, and each button to its left ends 120 twips short of the next.
  auto& tabs = Get<ui::TabStrip>("tabReport");
  const int top = tabs.Top() + tabs.Height() + kMargin;
  int right = tabs.Left() + tabs.Width();
  for (const char* name : {"cmdHelp", "cmdCancel", "cmdOK"}) {
    auto& button = Get<ui::CommandButton>(name);
    button.Move(right - button.Width(), top);
    right = button.Left() - kMargin;
  }
  // Both page frames fill the tab strip's client area, so switching pages only changes which frame
  // is visible.
  for (int page = 0; page < 2; ++page) {
    Get<ui::Frame>("fraPage", page)
        .Move(tabs.ClientLeft(), tabs.ClientTop(), tabs.ClientWidth(), tabs.ClientHeight());
  }
  const auto frame = FrameTwips();
  // The client area is 9840 + 2 × 120 = 10080 twips wide. Its height is the buttons' top plus OK's
  // height plus 120. The window frame's border sizes are added to both before the form is centred.
  const int client_width = tabs.Width() + 2 * tabs.Left();
  const int client_height = top + Get<ui::CommandButton>("cmdOK").Height() + kMargin;
  Move(Left(), Top(), client_width + frame.left + frame.right,
       client_height + frame.top + frame.bottom);
  ui::CenterForm(*this);
}

}  // namespace kenvar::report
