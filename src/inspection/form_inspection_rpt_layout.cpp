// The controls of the inspection report and where they sit.
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/screen.h"
#include "ui/screen_res.h"

namespace kenvar::inspection {

namespace {

using i18n::LoadResText;

constexpr int kMargin = 120;
constexpr int kPanelLeft = 210;
constexpr int kPanelTop = 630;
constexpr int kPanelWidth = 8700;
constexpr int kPanelHeight = 4500;
constexpr int kTabLeft = 120;
constexpr int kTabTop = 120;
// The tab strip is the panel width plus the panel inset on each side: 8700 + 2 * 90 = 8880.
constexpr int kTabWidth = kPanelWidth + 2 * (kPanelLeft - kTabLeft);
// Covers the panel from its top at 630 to its bottom at 5130, plus a margin: 630 - 120 + 4500 +
// 120 = 5130. The strip therefore ends at 5250, 120 below the panel.
constexpr int kTabHeight = kPanelTop - kTabTop + kPanelHeight + kMargin;

constexpr int kCellWidth = 1200;
constexpr int kCellHeight = 450;
constexpr int kTitleHeight = 315;
constexpr int kRowTitleWidth = 900;
constexpr int kGridLeft = kMargin;
constexpr int kGridTop = 1800;
// Data cells start right of the row titles at 120 + 900 = 1020, and below the column titles at
// 1800 + 315 = 2115.
constexpr int kCellsLeft = kGridLeft + kRowTitleWidth;
constexpr int kCellsTop = kGridTop + kTitleHeight;
constexpr int kScrollWidth = 255;

constexpr int kLabelLeft = 2100;
constexpr int kLineHeight = 360;
constexpr int kRightColumn = 4700;
// The Remeasure button is widened by kWideRemeasureExtra when its font size exceeds this value.
constexpr int kWideRemeasureFont = 10;
constexpr int kWideRemeasureExtra = 500;

// Creates the control on the form and puts it inside the given panel, so it is shown and hidden
// with that panel. It is then moved to the given position and size.
template <class T>
T& AddOn(ui::Form& form, ui::Control& panel, const char* name, int left, int top, int width,
         int height, int index = -1) {
  auto& control = form.Add<T>(name, index);
  control.SetContainer(&panel);
  control.Move(left, top, width, height);
  return control;
}

// A caption number of 0 skips the resource lookup. chkCharClass uses this and sets a literal
// caption afterwards.
ui::CheckBox& AddCheck(ui::Form& form, ui::Control& panel, const char* name, long caption, int left,
                       int top, int width = 1900) {
  auto& box = AddOn<ui::CheckBox>(form, panel, name, left, top, width, kTitleHeight);
  if (caption != 0) box.SetCaption(LoadResText(caption));
  return box;
}

// Buttons are only created here; PlaceOnLoad gives them their positions.
ui::CommandButton& AddButton(ui::Form& form, const char* name, long caption) {
  auto& button = form.Add<ui::CommandButton>(name);
  button.SetCaption(LoadResText(caption));
  return button;
}

}  // namespace

// txtData is indexed row by row: grid_row * kGridColumns + column. With six columns, row 2, column
// 3 is element 15, the same index BuildGrid assigns.
ui::TextBox& FormInspectionRpt::Cell(int grid_row, int column) const {
  return Get<ui::TextBox>("txtData", grid_row * kGridColumns + column);
}

ui::TextBox& FormInspectionRpt::ColumnTitle(int box) const {
  return Get<ui::TextBox>("txtColTitle", box);
}

ui::TextBox& FormInspectionRpt::RowTitle(int grid_row) const {
  return Get<ui::TextBox>("txtRowTitle", grid_row);
}

ui::CheckBox& FormInspectionRpt::Check(const char* name) const {
  return Get<ui::CheckBox>(name);
}

// Focus is set only when the form is visible and the control is visible and enabled in effect.
// Calls made during load or aimed at a hidden panel do nothing.
void FormInspectionRpt::FocusOn(ui::Control& control) {
  if (Visible() && control.EffectivelyVisible() && control.EffectivelyEnabled()) {
    control.SetFocus();
  }
}

void FormInspectionRpt::BuildControls() {
  SetCaption(LoadResText(i18n::kStrInspectionReportCaption));
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetHelpContextID(12000);
  // The panels must exist first: picAgent 0 is looked up next to hold the headings and the grid.
  BuildPanelsAndButtons();
  auto& format_panel = Get<ui::PictureBox>("picAgent", 0);
  BuildHeadingControls(format_panel);
  BuildGrid(format_panel);
}

void FormInspectionRpt::BuildPanelsAndButtons() {
  auto& tabs = Add<ui::TabStrip>("tabReport");
  tabs.Move(kTabLeft, kTabTop, kTabWidth, kTabHeight);
  tabs.AddTab("Format", LoadResText(i18n::kStrFormatTab), "Report Format");
  tabs.AddTab("NomTol", LoadResText(i18n::kStrNominalsTab), "Nominals and Tolerences");
  tabs.on_click = [this] { OnTabClick(); };
  // Three panels share one rectangle and all start hidden. ShowPanel makes exactly one of them
  // visible.
  for (int panel = 0; panel < 3; ++panel) {
    auto& picture = Add<ui::PictureBox>("picAgent", panel);
    picture.Move(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    picture.SetBorderStyle(0);
    picture.SetVisible(false);
  }
  auto& nominal_panel = Get<ui::PictureBox>("picAgent", 1);
  auto& heading = AddOn<ui::Label>(*this, nominal_panel, "lblHeading", kMargin, kMargin,
                                   kPanelWidth - 2 * kMargin, 900);
  heading.SetCaption(LoadResText(i18n::kStrNominalsHeading));
  auto& plot_panel = Get<ui::PictureBox>("picAgent", 2);
  // The plot fills the plot panel's height. The magnification label and box sit at 6900, right of
  // the plot's end at 120 + 6600 = 6720.
  auto& plot = AddOn<ui::PictureBox>(*this, plot_panel, "picFormPlot", kMargin, kMargin, 6600,
                                     kPanelHeight - 2 * kMargin);
  plot.SetBackColor(ui::colors::kWhite);
  AddOn<ui::Label>(*this, plot_panel, "lblMagnification", 6900, kMargin, 1700, kTitleHeight)
      .SetCaption(LoadResText(i18n::kStrMagnification));
  AddOn<ui::TextBox>(*this, plot_panel, "txtMagnification", 6900, 480, 1500, kTitleHeight);

  AddButton(*this, "cmdRepeat", i18n::kStrRepeatButton).on_click = [this] { OnRepeat(); };
  AddButton(*this, "cmdRemeasure", i18n::kStrRemeasureButton).on_click = [this] { OnRemeasure(); };
  auto& ok = AddButton(*this, "cmdOK", i18n::kStrReportOkButton);
  ok.SetDefault(true);
  ok.on_click = [this] { OnOk(); };
  auto& cancel = AddButton(*this, "cmdCancel", i18n::kStrReportCancelButton);
  cancel.SetCancel(true);
  // Mouse-down sets cancelling_ before the click. OnMagnificationLeft returns when this flag is
  // set, so pressing Cancel does not start a replot.
  cancel.on_mouse_down = [this](int, int, int, int) { cancelling_ = true; };
  cancel.on_click = [this] { OnCancel(); };
  AddButton(*this, "cmdHelp", i18n::kStrHelpButton);
  auto& features = Add<ui::ComboBox>("cboFeatures");
  // The feature list starts hidden.
  features.SetStyle(ui::combo_style::kDropDownList);
  features.SetVisible(false);
}

void FormInspectionRpt::BuildHeadingControls(ui::Control& panel) {
  AddCheck(*this, panel, "chkFeatureName", i18n::kStrFeatureName, kMargin, kMargin);
  AddOn<ui::TextBox>(*this, panel, "txtFeatureName", kLabelLeft, kMargin, 2400, kTitleHeight);
  // Left-hand lines are 360 apart, with tops at 120, 480, 840 and 1200. Each check box has its
  // value control at kLabelLeft.
  const int type_top = kMargin + kLineHeight;
  AddCheck(*this, panel, "chkFeatureType", i18n::kStrFeatureType, kMargin, type_top);
  AddOn<ui::Label>(*this, panel, "lblFeatureType", kLabelLeft, type_top, 2400, kTitleHeight);
  const int seq_top = type_top + kLineHeight;
  AddCheck(*this, panel, "chkSeqNum", i18n::kStrSequenceNumber, kMargin, seq_top);
  AddOn<ui::Label>(*this, panel, "lblSeqNum", kLabelLeft, seq_top, 2400, kTitleHeight);
  const int class_top = seq_top + kLineHeight;
  auto& char_class = AddCheck(*this, panel, "chkCharClass", 0, kMargin, class_top);
  char_class.SetCaption("Characteristic Class");
  auto& classes =
      AddOn<ui::ComboBox>(*this, panel, "cboCharClass", kLabelLeft, class_top, 2400, kTitleHeight);
  classes.SetStyle(ui::combo_style::kDropDownList);
  // Fills the list with every string number from critical to incidental, so these resource numbers
  // must be consecutive.
  for (long text = i18n::kStrCharClassCritical; text <= i18n::kStrCharClassIncidental; ++text) {
    classes.AddItem(LoadResText(text));
  }
  AddCheck(*this, panel, "chkIDData", i18n::kStrIdData, kRightColumn, kMargin);
  auto& ids = AddOn<ui::ComboBox>(*this, panel, "cboIDData", kRightColumn, kMargin + kLineHeight,
                                  3800, kTitleHeight);
  ids.SetStyle(ui::combo_style::kDropDownList);
  auto& id_text = AddOn<ui::TextBox>(*this, panel, "txtID", kRightColumn, kMargin + kLineHeight,
                                     3500, kTitleHeight);
  id_text.SetMaxLength(75);
  auto& graph = AddOn<ui::PictureBox>(*this, panel, "picGraphic", kRightColumn,
                                      kMargin + 2 * kLineHeight + 60, 3800, 800);
  graph.SetBackColor(ui::colors::kWhite);
}

void FormInspectionRpt::BuildGrid(ui::Control& panel) {
  for (int box = 0; box < kGridColumns; ++box) {
    // Column title boxes are element-indexed by box and locked, so the operator cannot type into
    // them.
    AddOn<ui::TextBox>(*this, panel, "txtColTitle", kCellsLeft + box * kCellWidth, kGridTop,
                       kCellWidth, kTitleHeight, box)
        .SetLocked(true);
  }
  for (int row = 0; row < kGridRows; ++row) {
    AddOn<ui::TextBox>(*this, panel, "txtRowTitle", kGridLeft, kCellsTop + row * kCellHeight,
                       kRowTitleWidth, kCellHeight, row)
        .SetLocked(true);
    for (int column = 0; column < kGridColumns; ++column) {
      // The element index matches Cell's row-major formula.
      AddOn<ui::TextBox>(*this, panel, "txtData", kCellsLeft + column * kCellWidth,
                         kCellsTop + row * kCellHeight, kCellWidth, kCellHeight,
                         row * kGridColumns + column);
    }
  }
  auto& scroll =
      AddOn<ui::ScrollBar>(*this, panel, "vsResults", kCellsLeft + kGridColumns * kCellWidth,
                           kCellsTop, kScrollWidth, kGridRows * kCellHeight);
  scroll.SetMin(0);
  // The range stays 0..0 until UpdateScrollRange sets it from the selected rows.
  scroll.SetMax(0);
  // Both title lists start hidden, one over the first column title and one over the first row
  // title.
  auto& column_list = AddOn<ui::ComboBox>(*this, panel, "cboColTitle", kCellsLeft, kGridTop,
                                          kCellWidth, kTitleHeight);
  column_list.SetStyle(ui::combo_style::kDropDownList);
  column_list.SetVisible(false);
  auto& row_list = AddOn<ui::ComboBox>(*this, panel, "cboRowTitle", kGridLeft, kCellsTop,
                                       kRowTitleWidth + kCellWidth, kTitleHeight);
  row_list.SetStyle(ui::combo_style::kDropDownList);
  row_list.SetVisible(false);
  // With four rows: 2115 + 1800 + 240 = 4155. The 315-high boxes then end at 4470, inside the 4500
  // panel.
  const int checks_top = kCellsTop + kGridRows * kCellHeight + 2 * kMargin;
  AddCheck(*this, panel, "chkShowValues", i18n::kStrIncludeValues, kMargin, checks_top, 2000);
  AddCheck(*this, panel, "chkColHead", i18n::kStrIncludeColumnHeadings, 2200, checks_top, 2300);
  AddCheck(*this, panel, "chkShowGraph", i18n::kStrIncludeGraph, 4600, checks_top, 1800);
  AddCheck(*this, panel, "chkShowForm", i18n::kStrIncludeFeatureForm, 6500, checks_top, 2100);
}

// Fonts and sizes from the screen settings, then the buttons on one line
// below the tab strip and the dialog around it.
void FormInspectionRpt::PlaceOnLoad(bool large_font) {
  ui::ApplyDialogFont(*this);
  ui::ScreenRes res;
  res.SetTouchScreen(large_font);
  res.SetAllLabels(*this);
  res.SetAllCommands(*this);
  auto& tabs = Get<ui::TabStrip>("tabReport");
  res.SetLabel(tabs);
  auto& remeasure = Get<ui::CommandButton>("cmdRemeasure");
  // Widened before placement, so the width used in the line of buttons is the final one.
  if (remeasure.Font().size > kWideRemeasureFont) {
    remeasure.SetWidth(remeasure.Width() + kWideRemeasureExtra);
  }
  const int top = tabs.Top() + tabs.Height() + kMargin;
  auto& help = Get<ui::CommandButton>("cmdHelp");
  // Help, Cancel and OK line up right to left from the tab strip's right edge, kMargin apart.
  // Repeat and Remeasure start from its left edge.
  help.Move(tabs.Left() + tabs.Width() - help.Width(), top);
  auto& cancel = Get<ui::CommandButton>("cmdCancel");
  cancel.Move(help.Left() - kMargin - cancel.Width(), top);
  auto& ok = Get<ui::CommandButton>("cmdOK");
  ok.Move(cancel.Left() - kMargin - ok.Width(), top);
  auto& repeat = Get<ui::CommandButton>("cmdRepeat");
  repeat.Move(tabs.Left(), top);
  remeasure.Move(repeat.Left() + repeat.Width() + kMargin, top);
  // Equal margins on both sides: with a strip 8880 wide at left 120, the client width is 9120.
  const int client_width = tabs.Width() + 2 * tabs.Left();
  const int client_height = top + help.Height() + kMargin;
  // Adds the frame size (outer minus client) so that the client area ends up exactly this size.
  Move(Left(), Top(), client_width + (Width() - ClientWidth()),
       client_height + (Height() - ClientHeight()));
  ui::CenterForm(*this);
}

}  // namespace kenvar::inspection
