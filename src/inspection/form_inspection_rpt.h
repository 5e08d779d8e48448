#pragma once
// FormInspectionRpt: the inspection report of one measured feature. The
// operator names the feature, picks the heading items, the result rows and
// columns of its report, enters nominals and tolerances (the host
// recomputes deviations after each entry), sees the tolerance graph and,
// for features with a form, a form plot; then ends with OK, Repeat,
// Remeasure or Cancel. OK and Repeat append the report records ("DV", "SF",
// "ID", "RP") to the feature's command record.
//
// The grid shows four rows of the report at a time, with a scroll bar that
// reaches one blank row below the last. The dialog is built in
// form_inspection_rpt_layout.cpp; the grid, the editing of cells, the tabs
// and the closing each have a source of their own.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/scan_agent.h"
#include "inspection/report_layout.h"
#include "inspection/result_copy.h"
#include "results/run_results.h"
#include "ui/form.h"

namespace kenvar::ui {
class CheckBox;
class ComboBox;
class PictureBox;
class ScrollBar;
class TabStrip;
class TextBox;
}  // namespace kenvar::ui

namespace kenvar::inspection {

inline constexpr const char* kFormInspectionRptName = "FormInspectionRpt";

// Result codes of Invoke.
namespace report_result {
constexpr std::int16_t kOk = 1;
constexpr std::int16_t kCancel = 2;
constexpr std::int16_t kRepeat = 4;
constexpr std::int16_t kRemeasure = 5;
}  // namespace report_result

// Saved layouts the agents keep between reports: row indices in report
// order, and the column index of each box (-1 unused).
using SavedRows = std::vector<std::int16_t>;
using SavedColumns = std::vector<std::int16_t>;

inline constexpr int kGridRows = 4;
// What a row title shows before its row's mnemonic (or the unused text).
inline constexpr const char* kRowTitleMark = ":";
inline constexpr int kGridColumns = kColumnBoxCount;

class FormInspectionRpt : public ui::Form {
 public:
  FormInspectionRpt();

  // Shows the report of the agent's current feature modally and returns the
  // result code. On OK and Repeat `feature_name` receives the accepted name;
  // on Repeat and Remeasure both collections are refilled from the layout.
  std::int16_t Invoke(int mode, const std::shared_ptr<host::ScanAgent>& agent,
                      std::string& feature_name, bool touch_screen, bool large_font,
                      SavedRows& save_rows, SavedColumns& save_columns);
  // The agent ends while the report is open: result 2, host values restored.
  void Terminate();
  std::int16_t Result() const { return result_; }
  // After OK or Repeat: the feature with the report's rows as it showed
  // them, and the identification entered ("" when none).
  const std::optional<results::InspectedFeature>& AcceptedFeature() const {
    return accepted_feature_;
  }
  const std::string& AcceptedId() const { return accepted_id_; }

 protected:
  void ReleaseReferences() override;

 private:
  // --- layout (form_inspection_rpt_layout.cpp) ---
  void BuildControls();
  void BuildHeadingControls(ui::Control& panel);
  void BuildGrid(ui::Control& panel);
  void BuildPanelsAndButtons();
  void PlaceOnLoad(bool large_font);
  void WireEvents();
  void WireGridEvents();
  ui::TextBox& Cell(int grid_row, int column) const;
  ui::TextBox& ColumnTitle(int box) const;
  ui::TextBox& RowTitle(int grid_row) const;
  ui::CheckBox& Check(const char* name) const;
  // Moves the focus there while the report shows and the control can take
  // it: the operator may have ended the report while the host worked.
  void FocusOn(ui::Control& control);

  // --- opening and closing (form_inspection_rpt.cpp) ---
  void Open(int mode, const std::shared_ptr<host::ScanAgent>& agent, bool large_font,
            const SavedRows& save_rows, const SavedColumns& save_columns);
  void LoadLayout(const SavedRows& save_rows, const SavedColumns& save_columns);
  void ApplyAutomaticNominals();
  void RecomputeAllRows();
  void FillIdHistory();
  void OnFirstActivate();
  void OnOk();
  void OnRepeat();
  void OnRemeasure();
  void OnCancel();
  bool NameAccepted();
  void AppendReportRecords();
  void AppendRecord(const std::string& command);
  void RecordIdText();
  void KeepAccepted(const std::string& feature_name);
  void RefillCollections(SavedRows& save_rows, SavedColumns& save_columns) const;
  void RestoreHostValues();

  // --- the grid (form_inspection_rpt_grid.cpp) ---
  void SendCommand(const std::string& text);
  bool Recompute(int da_index);
  void RedrawGrid(bool scrolling = false);
  void ShowGridRow(int grid_row);
  void ShowBlankRow(int grid_row);
  void ShowCell(int grid_row, int box, std::int16_t row, bool out_of_tolerance);
  void DrawGraph();
  void UpdateScrollRange();
  int ScrollPosition() const;
  std::int16_t RowAtGridRow(int grid_row) const;
  std::string FormatValue(double value, int da_index) const;
  void OnGridKeyDown(int& key, int grid_row, int box);
  void ScrollTo(int position);

  // --- editing (form_inspection_rpt_edit.cpp) ---
  void OnCellLostFocus(int cell);
  void EnterValue(int da_index, std::int16_t column, double value);
  void RecomputePosition();
  void OnColumnTitleFocus(int box);
  void OnColumnChosen();
  void OnRowTitleFocus(int grid_row);
  void OnRowChosen();
  void OnChooserKeyDown(int& key, bool column_list);

  // --- tabs and headings (form_inspection_rpt_tabs.cpp) ---
  void OnTabClick();
  void ShowPanel(int panel);
  void ShowFormatTab();
  void ShowNominalTab();
  void ShowFormPlotTab();
  void MoveGridTo(int panel, int pointer);
  void SaveFormatLayout();
  void RestoreFormatLayout();
  void PlotFormView();
  void OnShowValuesClick();
  void OnShowFormClick();
  void OnIdDataClick();
  void OnIdTextChange();
  void OnMagnificationLeft();
  bool HasFormPlot() const;
  void SyncHeadings();

  std::shared_ptr<host::ScanAgent> agent_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::shared_ptr<host::Context> context_;

  std::int16_t result_ = report_result::kCancel;
  long feature_type_ = 1;
  long sequence_ = 1;
  std::string default_name_;
  std::int16_t linear_decimals_ = 4;
  std::int16_t angular_decimals_ = 4;
  std::string information_file_;
  std::string user_key_;
  ResultCopy initial_{};
  ResultCopy working_{};
  bool host_values_restored_ = false;

  ReportLayout layout_;
  std::array<std::int16_t, kGridRows> row_tags_{-1, -1, -1, -1};
  std::optional<ReportLayout> saved_format_;
  int current_panel_ = 0;
  int chooser_box_ = -1;  // the title box whose list is open
  bool cancelling_ = false;
  bool opened_ = false;
  bool activated_once_ = false;
  bool form_plot_tab_ = false;
  bool redrawing_ = false;
  bool redraw_again_ = false;
  bool redraw_full_ = false;
  std::vector<std::string> id_history_;
  std::optional<results::InspectedFeature> accepted_feature_;
  std::string accepted_id_;
};

}  // namespace kenvar::inspection
