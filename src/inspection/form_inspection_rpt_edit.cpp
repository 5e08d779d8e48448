// What the operator does in the grid: entering nominals and tolerances in
// the cells, and choosing the column of a title box or the row of a grid
// row from the lists that open over the titles.
#include <optional>

#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "inspection/result_tables.h"
#include "platform/number_text.h"
#include "ui/beep.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/keys.h"

namespace kenvar::inspection {

namespace {

// The DA row whose position result is recomputed after leaving any cell of DA rows 2 to 5.
constexpr int kPositionDA = 9;
constexpr int kFirstPositionDA = 2;  // X, Y, Z and DI feed the position
constexpr int kLastPositionDA = 5;
// The row list opens left of and above its row title by these offsets, unlike the column list,
// which opens on its title.
constexpr int kRowListLeftOffset = 15;
constexpr int kRowListTopOffset = 30;

// Only nominal and tolerance cells accept typed values; text typed into other columns is ignored
// when the cell loses focus.
bool TakesEntry(std::int16_t column) {
  return column == kNominalColumn || column == kPlusTolColumn || column == kMinusTolColumn;
}

// Upper-case letters, digits and "_" for feature names; anything else beeps.
void FilterNameKey(int& key) {
  // For example, 'b' becomes 'B'; Backspace passes so the name can still be edited.
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  const bool allowed = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == '_' ||
                       key == ui::key::kBack;
  if (!allowed) {
    key = 0;
    ui::Beep();
  }
}

}  // namespace

// Cells are numbered row by row, so a cell's grid row is its number divided by kGridColumns and
// its box is the remainder.
void FormInspectionRpt::WireGridEvents() {
  for (int cell = 0; cell < kGridRows * kGridColumns; ++cell) {
    auto& box = Get<ui::TextBox>("txtData", cell);
    const int grid_row = cell / kGridColumns;
    const int column = cell % kGridColumns;
    // Selecting the whole text on focus lets typing replace the shown value.
    box.on_got_focus = [this, cell] { ui::SelectAllText(Get<ui::TextBox>("txtData", cell), true); };
    box.on_lost_focus = [this, cell] { OnCellLostFocus(cell); };
    box.on_key_down = [this, grid_row, column](int& key, int) {
      OnGridKeyDown(key, grid_row, column);
    };
    box.on_key_press = [this, cell](int& key) {
      ui::FilterNumericKey(key, Get<ui::TextBox>("txtData", cell), true, true);
    };
  }
  for (int box = 0; box < kGridColumns; ++box) {
    ColumnTitle(box).on_got_focus = [this, box] { OnColumnTitleFocus(box); };
  }
  for (int row = 0; row < kGridRows; ++row) {
    RowTitle(row).on_got_focus = [this, row] { OnRowTitleFocus(row); };
  }
  auto& columns = Get<ui::ComboBox>("cboColTitle");
  columns.on_click = [this] { OnColumnChosen(); };
  columns.on_key_down = [this](int& key, int) { OnChooserKeyDown(key, true); };
  // Each chooser list hides as soon as it loses focus, so an abandoned choice changes nothing.
  columns.on_lost_focus = [this] { Get<ui::ComboBox>("cboColTitle").SetVisible(false); };
  auto& rows = Get<ui::ComboBox>("cboRowTitle");
  rows.on_click = [this] { OnRowChosen(); };
  rows.on_key_down = [this](int& key, int) { OnChooserKeyDown(key, false); };
  rows.on_lost_focus = [this] { Get<ui::ComboBox>("cboRowTitle").SetVisible(false); };
  Get<ui::ScrollBar>("vsResults").on_change = [this] {
    // Scrolling redraws in scrolling mode, except while a cancel is running.
    if (!cancelling_) RedrawGrid(true);
  };
}

void FormInspectionRpt::WireEvents() {
  WireGridEvents();
  auto& name = Get<ui::TextBox>("txtFeatureName");
  name.on_key_press = [](int& key) { FilterNameKey(key); };
  name.on_got_focus = [this] { ui::SelectAllText(Get<ui::TextBox>("txtFeatureName"), true); };
  auto& magnification = Get<ui::TextBox>("txtMagnification");
  magnification.on_key_press = [this](int& key) {
    ui::FilterNumericKey(key, Get<ui::TextBox>("txtMagnification"), false, true);
  };
  magnification.on_got_focus = [this] {
    ui::SelectAllText(Get<ui::TextBox>("txtMagnification"), true);
  };
  // Every change is parsed at once into the shared settings; text that does not parse stores 0.
  magnification.on_change = [this] {
    host::SharedScanSettings().magnification =
        platform::ParseRegionalNumber(Get<ui::TextBox>("txtMagnification").Text()).value_or(0);
  };
  magnification.on_lost_focus = [this] { OnMagnificationLeft(); };
  Check("chkShowValues").on_click = [this] { OnShowValuesClick(); };
  Check("chkShowForm").on_click = [this] { OnShowFormClick(); };
  Check("chkShowGraph").on_click = [this] {
    // The graph is drawn only after Open finished.
    if (opened_) DrawGraph();
  };
  Check("chkIDData").on_click = [this] { OnIdDataClick(); };
  Get<ui::TextBox>("txtID").on_change = [this] { OnIdTextChange(); };
  Get<ui::ComboBox>("cboIDData").on_click = [this] {
    // Picking a history entry copies it into the ID text.
    Get<ui::TextBox>("txtID").SetText(Get<ui::ComboBox>("cboIDData").Text());
  };
}

void FormInspectionRpt::OnCellLostFocus(int cell) {
  // Returns during a cancel, before opening, and for grid rows that show no report row.
  if (cancelling_ || !opened_) return;
  const int grid_row = cell / kGridColumns;
  const std::int16_t row = row_tags_[grid_row];
  if (row < 0) return;
  const int da = layout_.results.GetDAIndex(row);
  const std::int16_t column = layout_.columns[cell % kGridColumns];
  const std::string text = Get<ui::TextBox>("txtData", cell).Text();
  const bool tolerance_only = IsToleranceOnlyRow(layout_.results.GetRowMnemonic(row));
  // A tolerance-only row accepts just the plus tolerance.
  const bool editable = TakesEntry(column) && (!tolerance_only || column == kPlusTolColumn);
  // Text equal to the formatted working value counts as unchanged, so a value with more decimals
  // than shown is not rounded by being entered again; text that does not parse enters 0.
  if (editable && text != FormatValue(working_[da][column], da)) {
    EnterValue(da, column, platform::ParseRegionalNumber(text).value_or(0));
  }
  // Leaving any cell of DA rows 2 to 5 recomputes the position, even without an entry.
  if (da >= kFirstPositionDA && da <= kLastPositionDA) RecomputePosition();
}

// Writes the entry into the host's array and has the host recompute the
// row. A refused recomputation leaves the report's value as it was, and the
// host's too, so the host never keeps a value the report does not show.
void FormInspectionRpt::EnterValue(int da_index, std::int16_t column, double value) {
  std::vector<int> columns{column};
  // Without limit tolerancing a plus tolerance also sets the minus tolerance, so entering 0.05
  // writes 0.05 into both columns.
  if (column == kPlusTolColumn && !mlb_->LimitTolerancing()) columns.push_back(kMinusTolColumn);
  for (const int written : columns) mlb_->SetS(da_index, written, value);
  if (!Recompute(da_index)) {
    for (const int written : columns) mlb_->SetS(da_index, written, working_[da_index][written]);
    return;
  }
  for (const int written : columns) working_[da_index][written] = value;
  // After a successful recomputation, deviation and out-of-tolerance come back from the host.
  working_[da_index][kDeviationColumn] = mlb_->s(da_index, kDeviationColumn);
  working_[da_index][kOutOfTolColumn] = mlb_->s(da_index, kOutOfTolColumn);
  RedrawGrid();
}

void FormInspectionRpt::RecomputePosition() {
  // A refused recomputation leaves the position row as it was and skips the redraw.
  if (!Recompute(kPositionDA)) return;
  for (const int column : {kPlusTolColumn, kDeviationColumn, kOutOfTolColumn}) {
    working_[kPositionDA][column] = mlb_->s(kPositionDA, column);
  }
  RedrawGrid();
}

// Opens only on the first panel. The list offers every column no other box uses, plus this box's
// own, with the unused entry last.
void FormInspectionRpt::OnColumnTitleFocus(int box) {
  if (current_panel_ != 0 || !opened_) return;
  const bool limit = mlb_->LimitTolerancing();
  auto& list = Get<ui::ComboBox>("cboColTitle");
  chooser_box_ = -1;  // filling the list chooses nothing
  list.Clear();
  const std::int16_t own = layout_.columns[box];
  for (std::int16_t column = 0; column < layout_.results.ColCount(); ++column) {
    // Under limit tolerancing the nominal and deviation columns are never offered.
    const bool hidden = limit && (column == kNominalColumn || column == kDeviationColumn);
    if (hidden || (layout_.results.GetColSelected(column) && column != own)) continue;
    list.AddItem(layout_.results.GetColName(column));
  }
  list.AddItem(i18n::LoadResText(i18n::kStrUnusedTitle));
  const auto& title = ColumnTitle(box);
  list.Move(title.Left(), title.Top());
  list.SetVisible(true);
  list.ZOrder(0);
  // Set only after filling, because OnColumnChosen ignores clicks while the box is -1.
  chooser_box_ = box;
  FocusOn(list);
}

void FormInspectionRpt::OnColumnChosen() {
  auto& list = Get<ui::ComboBox>("cboColTitle");
  const int box = chooser_box_;
  if (box < 0 || list.ListIndex() < 0) return;
  const std::string text = list.Text();
  const std::int16_t chosen = layout_.results.ColNameToIndex(text);
  // The old column is deselected first so other boxes' lists offer it again.
  layout_.results.SetColSelected(layout_.columns[box], false);
  layout_.results.SetColSelected(chosen, true);
  layout_.columns[box] = chosen;
  ColumnTitle(box).SetText(text);
  RedrawGrid();
}

// Opens only on the first panel. It lists every report row not shown elsewhere, plus this grid
// row's own, with the unused entry last.
void FormInspectionRpt::OnRowTitleFocus(int grid_row) {
  if (current_panel_ != 0 || !opened_) return;
  auto& list = Get<ui::ComboBox>("cboRowTitle");
  chooser_box_ = -1;
  list.Clear();
  const std::int16_t own = row_tags_[grid_row];
  for (std::int16_t row = 0; row < layout_.results.RowCount(); ++row) {
    if (layout_.results.GetRowSelected(row) && row != own) continue;
    list.AddItem(layout_.results.GetRowMnemonic(row));
  }
  list.AddItem(i18n::LoadResText(i18n::kStrUnusedTitle));
  const auto& title = RowTitle(grid_row);
  list.Move(title.Left() - kRowListLeftOffset, title.Top() - kRowListTopOffset);
  list.SetVisible(true);
  list.ZOrder(0);
  chooser_box_ = grid_row;
  FocusOn(list);
}

// The row of a grid row: the former row leaves the report (its place goes
// to the rows after it) and the chosen row takes the grid row's place.
void FormInspectionRpt::OnRowChosen() {
  auto& list = Get<ui::ComboBox>("cboRowTitle");
  const int grid_row = chooser_box_;
  if (grid_row < 0 || list.ListIndex() < 0) return;
  RptResults& results = layout_.results;
  const std::int16_t former = row_tags_[grid_row];
  const std::int16_t chosen = results.RowMnemonicToIndex(list.Text());
  // The target place is the row's position in the whole report, capped at the selected count; with
  // scroll 2 and grid row 1 it is 3.
  const auto place =
      static_cast<std::int16_t>(std::min<int>(ScrollPosition() + grid_row, results.RowsSelected()));
  if (former >= 0) {
    results.SetRowSelected(former, false);
    // The former row goes to the end of the selected rows when another row replaces it, or to the
    // last order when the grid row becomes unused.
    results.SetRowOrder(former, chosen >= 0 ? results.RowsSelected() : RptResults::kRowCount - 1);
  }
  if (chosen >= 0) {
    results.SetRowSelected(chosen, true);
    // Capped after the chosen row is counted: with 3 rows selected, replacing one and aiming at
    // place 3 gives order 2.
    results.SetRowOrder(chosen, std::min<std::int16_t>(place, results.RowsSelected() - 1));
  }
  // The selected count may have changed, so the scroll range is updated before redrawing.
  UpdateScrollRange();
  RedrawGrid();
}

// Tab leaves a column list for the next title box (after the last, the
// first row title); leaving a row list goes to the first cell of its row.
void FormInspectionRpt::OnChooserKeyDown(int& key, bool column_list) {
  // Only Tab and Return leave a list; other keys act on it normally.
  if (key != ui::key::kTab && key != ui::key::kReturn) return;
  const int box = chooser_box_;
  if (box < 0) return;
  // The key is cleared so the list does not also act on it.
  key = 0;
  Get<ui::ComboBox>(column_list ? "cboColTitle" : "cboRowTitle").SetVisible(false);
  if (!column_list) {
    FocusOn(Cell(box, 0));
  } else if (box + 1 < kGridColumns) {
    FocusOn(ColumnTitle(box + 1));
  } else {
    FocusOn(RowTitle(0));
  }
}

}  // namespace kenvar::inspection
