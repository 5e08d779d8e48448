// The three tabs of the inspection report (Format, Nominals/Tolerances and
// the form plot) and the heading check boxes.
#include <string>

#include "host/plot_server.h"
#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "inspection/result_tables.h"
#include "platform/host_directories.h"
#include "platform/number_format.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/screen.h"

namespace kenvar::inspection {

namespace {

// These indexes are the picAgent element indexes created in BuildPanelsAndButtons.
constexpr int kFormatPanel = 0;
constexpr int kNominalPanel = 1;
constexpr int kPlotPanel = 2;
// PlotFormView loads this file from the host temp directory after plotting.
constexpr const char* kPlotPictureFile = "tmpEmfFile.emf";

// The columns the Nominals/Tolerances tab shows: N, P, M and three blanks.
constexpr std::array<std::int16_t, kColumnBoxCount> kNominalColumns{
    kNominalColumn,           kPlusTolColumn,           kMinusTolColumn,
    RptResults::kBlankColumn, RptResults::kBlankColumn, RptResults::kBlankColumn};

// The range is inclusive at both ends.
bool In(long type, long first, long last) {
  return type >= first && type <= last;
}

// The data the form plot draws, from how the feature was measured.
std::string PlotDataSource(const host::FeatureLibrary& fmc) {
  // The order of the tests decides the result. A feature not scanned gives INTERNAL whatever its
  // other flags, and best fit is checked before the filter modes.
  if (!fmc.ScanMode()) return "INTERNAL";
  if (fmc.BestFit()) return "USER";
  if (fmc.FilterModeUnd() || fmc.FilterModeRwc()) return "FLTRDATA";
  return "SCANDATA";
}

}  // namespace

bool FormInspectionRpt::HasFormPlot() const {
  // Types 10 to 12 have a plot only when they are not step cylinders. Types 2 to 9 and 13 to 18
  // always have one, and any other type has none.
  if (In(feature_type_, 10, 12)) return !fmc_->TypeIsStepCylinder();
  return In(feature_type_, 2, 9) || In(feature_type_, 13, 18);
}

void FormInspectionRpt::OnTabClick() {
  // Clicks before the form is opened are ignored. Any key other than NomTol or FormPlot shows the
  // Format tab.
  if (!opened_) return;
  const std::string key =
      Get<ui::TabStrip>("tabReport").TabAt(Get<ui::TabStrip>("tabReport").SelectedIndex()).key;
  if (key == "NomTol") {
    ShowNominalTab();
  } else if (key == "FormPlot") {
    ShowFormPlotTab();
  } else {
    ShowFormatTab();
  }
}

void FormInspectionRpt::ShowPanel(int panel) {
  // Hides the panel named by current_panel_ before switching, so only one panel is ever visible.
  Get<ui::PictureBox>("picAgent", current_panel_).SetVisible(false);
  current_panel_ = panel;
  Get<ui::PictureBox>("picAgent", panel).SetVisible(true);
}

// The grid's controls go onto the panel; the title boxes show `pointer`.
void FormInspectionRpt::MoveGridTo(int panel, int pointer) {
  // The same grid controls are re-parented between the Format and Nominals panels rather than
  // created twice. Data cells keep their own pointer.
  auto& target = Get<ui::PictureBox>("picAgent", panel);
  for (const char* name : {"txtColTitle", "txtRowTitle", "txtData", "vsResults"}) {
    for (const int index : ElementIndices(name)) {
      auto* control = FindControl(name, index);
      control->SetContainer(&target);
      if (std::string(name) != "txtData") control->SetMousePointer(pointer);
    }
  }
  // The scroll bar is in the list above, so its pointer is put back to the default after the loop.
  Get<ui::ScrollBar>("vsResults").SetMousePointer(ui::mouse_pointer::kDefault);
}

void FormInspectionRpt::ShowFormatTab() {
  ShowPanel(kFormatPanel);
  MoveGridTo(kFormatPanel, ui::mouse_pointer::kUpArrow);
  // The saved layout is restored before the scroll range and rows are refreshed. The Nominals tab
  // may have selected extra rows.
  RestoreFormatLayout();
  UpdateScrollRange();
  RedrawGrid();
  auto& name = Get<ui::TextBox>("txtFeatureName");
  FocusOn(name);
}

// The nominal view: N, P, M; with the position row selected, the plane's
// axes (and under MMC the diameter) come on top so that the position can
// be toleranced from them.
void FormInspectionRpt::ShowNominalTab() {
  // Must run before ShowPanel, because it only saves while current_panel_ is still the Format
  // panel.
  SaveFormatLayout();
  ShowPanel(kNominalPanel);
  MoveGridTo(kNominalPanel, ui::mouse_pointer::kArrow);
  // The columns are replaced by the fixed N, P, M and blank set. Column titles come from the
  // results names.
  layout_.columns = kNominalColumns;
  for (int box = 0; box < kGridColumns; ++box) {
    ColumnTitle(box).SetText(layout_.results.GetColName(kNominalColumns[box]));
  }
  RptResults& results = layout_.results;
  if (results.GetRowSelected(results.RowMnemonicToIndex("PS"))) {
    const std::string plane = fmc_->ActivePlane();
    std::vector<std::string> on_top;
    // The plane's second letter comes first, then its first. For example, a plane "XY" gives "Y",
    // then "X".
    if (plane.size() >= 2) on_top = {plane.substr(1, 1), plane.substr(0, 1)};
    if (mlb_->MMCTolerancing()) on_top.emplace_back("DI");
    for (const std::string& mnemonic : on_top) {
      const std::int16_t row = results.RowMnemonicToIndex(mnemonic);
      // Rows that are missing or already selected are left where they are.
      if (row < 0 || results.GetRowSelected(row)) continue;
      results.SetRowSelected(row, true);
      results.SetRowOrder(row, 0);
    }
  }
  UpdateScrollRange();
  // Scrolls back to the top so the rows just given order 0 can be seen.
  ScrollTo(0);
  RedrawGrid();
  FocusOn(Cell(0, 0));
}

void FormInspectionRpt::ShowFormPlotTab() {
  if (current_panel_ == kFormatPanel) SaveFormatLayout();
  ShowPanel(kPlotPanel);
  // The shared magnification is reset to 0 before each plot from this tab.
  host::SharedScanSettings().magnification = 0;
  PlotFormView();
}

void FormInspectionRpt::SaveFormatLayout() {
  // saved_format_ is filled only while the Format panel is current, so switching from Nominals to
  // the plot keeps the earlier copy.
  if (current_panel_ == kFormatPanel) saved_format_ = layout_;
}

void FormInspectionRpt::RestoreFormatLayout() {
  if (!saved_format_) return;
  const ReportHeadings headings = layout_.headings;
  layout_ = *saved_format_;
  // The headings are kept from the current layout, since they follow the check boxes rather than
  // the tab.
  layout_.headings = headings;
  // Cleared, so a second restore without a new save does nothing.
  saved_format_.reset();
  for (int box = 0; box < kGridColumns; ++box) {
    // A negative column shows the unused title.
    ColumnTitle(box).SetText(layout_.columns[box] >= 0
                                 ? layout_.results.GetColName(layout_.columns[box])
                                 : i18n::LoadResText(i18n::kStrUnusedTitle));
  }
}

void FormInspectionRpt::PlotFormView() {
  auto& magnification = Get<ui::TextBox>("txtMagnification");
  // The box is disabled and the hourglass shown while plotting. Both are put back at the end.
  magnification.SetEnabled(false);
  SetMousePointer(ui::mouse_pointer::kHourglass);
  auto& settings = host::SharedScanSettings();
  auto& picture = Get<ui::PictureBox>("picFormPlot");
  if (settings.fit_plot_object) {
    const std::string source = PlotDataSource(*fmc_);
    double& value = settings.plot_value;
    // Type 3 passes the probe compensation type, or "off" when compensation is off. Types 4 to 6
    // pass "PartialArc", and every other type uses the shorter Plot call.
    if (feature_type_ == 3) {
      const std::string comp = fmc_->ProbeCompState() ? fmc_->ProbeCompType() : "off";
      settings.fit_plot_object->Plot(*agent_, picture, settings.plot_data_loaded,
                                     settings.magnification, comp, source, value);
    } else if (In(feature_type_, 4, 6)) {
      settings.fit_plot_object->Plot(*agent_, picture, settings.plot_data_loaded,
                                     settings.magnification, "PartialArc", source, value);
    } else {
      settings.fit_plot_object->Plot(*agent_, picture, settings.plot_data_loaded,
                                     settings.magnification, source, value);
    }
  }
  try {
    // This load runs even when no plot object exists.
    picture.LoadPictureFile(platform::JoinPath(platform::HostTempDirectory(), kPlotPictureFile));
  } catch (const Error&) {
    // A file that cannot be loaded leaves the plot empty.
    picture.SetPicture(nullptr);  // nothing plotted: an empty plot
  }
  // Built the same way as FormatValue's pattern, from linear_decimals_.
  std::string pattern = "##0.";
  pattern.append(static_cast<std::size_t>(std::max<std::int16_t>(linear_decimals_, 0)), '0');
  const double shown = settings.magnification;
  magnification.SetText(platform::FormatNumber(shown, pattern));
  settings.magnification = shown;
  magnification.SetEnabled(true);
  SetMousePointer(ui::mouse_pointer::kDefault);
}

void FormInspectionRpt::OnMagnificationLeft() {
  // Skipped while Cancel is being pressed or when the plot panel is not shown.
  if (cancelling_ || current_panel_ != kPlotPanel) return;
  auto& settings = host::SharedScanSettings();
  const double value = settings.magnification;
  Get<ui::TextBox>("txtMagnification")
      .SetText(platform::FormatNumber(value, agent_ ? agent_->LinearFormat() : "0.0000"));
  settings.magnification = value;
  PlotFormView();
}

void FormInspectionRpt::OnShowValuesClick() {
  const bool values = Check("chkShowValues").Checked();
  auto& titles = Check("chkColHead");
  auto& graph = Check("chkShowGraph");
  auto& form = Check("chkShowForm");
  // With values off, the dependent boxes are cleared and disabled. This matches
  // ReadHeadingDefaults, which leaves titles and graph off without values.
  if (!values) {
    titles.SetValue(0);
    graph.SetValue(0);
    form.SetValue(0);
  }
  titles.SetEnabled(values);
  graph.SetEnabled(values);
  form.SetEnabled(values && form_plot_tab_);
  // The form box is shown only when the form plot tab exists. Without that tab it is forced off.
  form.SetVisible(form_plot_tab_);
  if (!form_plot_tab_) form.SetValue(0);
}

void FormInspectionRpt::OnShowFormClick() {
  host::SharedScanSettings().show_fit_plot = Check("chkShowForm").Checked();
}

void FormInspectionRpt::OnIdDataClick() {
  const bool on = Check("chkIDData").Checked();
  ui::EnableControl(&Get<ui::ComboBox>("cboIDData"), on);
  ui::EnableControl(&Get<ui::TextBox>("txtID"), on);
}

void FormInspectionRpt::OnIdTextChange() {
  // Any text in the I.D. box checks chkIDData; empty text clears it.
  Check("chkIDData").SetValue(Get<ui::TextBox>("txtID").Text().empty() ? 0 : 1);
}

}  // namespace kenvar::inspection
