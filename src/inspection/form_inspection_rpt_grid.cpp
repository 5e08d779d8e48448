// The report grid: four rows of the report from the scroll position, six
// cells each following its column title box, the tolerance graph below, and
// the keys that move through the grid.
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/report_graphics.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "inspection/report_format.h"
#include "inspection/result_tables.h"
#include "platform/number_format.h"
#include "ui/controls/check_box.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_box.h"
#include "ui/keys.h"

namespace kenvar::inspection {

namespace {

// Page Up and Page Down move the scroll position by one screen of grid rows, four per the header
// above.
constexpr int kPageRows = kGridRows;

// kEditable cells are unlocked, white and in the tab order. kValue cells show a number but stay
// locked and grey. kBlank cells show no text and are styled like kValue.
enum class CellKind { kValue, kEditable, kBlank };

// What a cell shows for a column of the host array (or the blank column).
CellKind KindOf(std::int16_t column, bool tolerance_only) {
  // A tolerance-only row keeps just the plus tolerance editable, plus the deviation and
  // out-of-tolerance values. For example, kMinusTolColumn gives kEditable on a normal row but
  // kBlank on a tolerance-only row. Any column not listed gives kBlank.
  switch (column) {
    case kActualColumn:
      return tolerance_only ? CellKind::kBlank : CellKind::kValue;
    case kNominalColumn:
    case kMinusTolColumn:
      return tolerance_only ? CellKind::kBlank : CellKind::kEditable;
    case kPlusTolColumn:
      return CellKind::kEditable;
    case kDeviationColumn:
    case kOutOfTolColumn:
      return CellKind::kValue;
    default:
      return CellKind::kBlank;
  }
}

// Read-only cells are locked and removed from the tab order, so Tab skips computed values. The
// grey back colour marks them.
void StyleCell(ui::TextBox& cell, bool editable) {
  cell.SetLocked(!editable);
  cell.SetTabStop(editable);
  cell.SetBackColor(editable ? ui::colors::kWhite : ui::colors::kLightGrey);
}

}  // namespace

// Does nothing while there is no agent, so commands sent before one is attached are dropped.
void FormInspectionRpt::SendCommand(const std::string& text) {
  if (agent_) agent_->InternalSendCommand(host::Command(text), true);
}

// "DT n": true when the host recomputed the row.
bool FormInspectionRpt::Recompute(int da_index) {
  // Success is read from mlb_'s S0 after the command: zero means recomputed. Without mlb_ the
  // result is false.
  SendCommand("DT " + std::to_string(da_index));
  return mlb_ && mlb_->S0() == 0;
}

// The scroll value is the row order shown in grid row 0.
int FormInspectionRpt::ScrollPosition() const {
  return Get<ui::ScrollBar>("vsResults").Value();
}

// Adds the grid row to the scroll position to get a row order, then maps that order to a results
// index. For example, position 2 and grid row 1 give order 3. An unselected row yields -1, which
// ShowGridRow draws as a blank row.
std::int16_t FormInspectionRpt::RowAtGridRow(int grid_row) const {
  const std::int16_t index =
      layout_.results.RowOrderToIndex(static_cast<std::int16_t>(ScrollPosition() + grid_row));
  return layout_.results.GetRowSelected(index) ? index : std::int16_t{-1};
}

// Angular DA indexes use angular_decimals_, all others linear_decimals_. With 3 decimals the
// pattern is "##0.000". A negative count is clamped to 0, which gives "##0.".
std::string FormInspectionRpt::FormatValue(double value, int da_index) const {
  const std::int16_t decimals = IsAngularDAIndex(da_index) ? angular_decimals_ : linear_decimals_;
  std::string pattern = "##0.";
  pattern.append(static_cast<std::size_t>(std::max<std::int16_t>(decimals, 0)), '0');
  return platform::FormatNumber(value, pattern);
}

// The heading items of the report format follow the check boxes.
void FormInspectionRpt::SyncHeadings() {
  // Runs before each full redraw, so the FM command carries the current boxes. chkShowForm is not
  // copied here; OnShowFormClick stores it in the shared scan settings instead.
  ReportHeadings& headings = layout_.headings;
  headings.feature_name = Check("chkFeatureName").Checked();
  headings.feature_type = Check("chkFeatureType").Checked();
  headings.seq_num = Check("chkSeqNum").Checked();
  headings.id_data = Check("chkIDData").Checked();
  headings.char_class = Check("chkCharClass").Checked();
  headings.display_values = Check("chkShowValues").Checked();
  headings.column_titles = Check("chkColHead").Checked();
  headings.feature_graph = Check("chkShowGraph").Checked();
}

// The top row order can go up to three below the selected count. For example, 5 selected rows
// allow positions 0 to 2, and 2 or fewer keep the range at 0..0. OnGridKeyDown uses the same
// bound.
void FormInspectionRpt::UpdateScrollRange() {
  const int selected = layout_.results.RowsSelected();
  auto& scroll = Get<ui::ScrollBar>("vsResults");
  scroll.SetMin(0);
  scroll.SetMax(selected > 2 ? selected - 3 : 0);
}

// The "FM 0," command waits for the host, and the operator may act in the
// meantime: a redraw asked for then runs once the current one is done.
void FormInspectionRpt::RedrawGrid(bool scrolling) {
  // Nothing is drawn before the form is opened.
  if (!opened_) return;
  if (redrawing_) {
    redraw_again_ = true;
    // A full request wins over a scroll-only one that is pending in the same wait.
    redraw_full_ = redraw_full_ || !scrolling;
    return;
  }
  redrawing_ = true;
  redraw_full_ = !scrolling;
  do {
    // Cleared before the pass, so a request arriving during it triggers one more pass.
    redraw_again_ = false;
    const bool full = redraw_full_;
    // Taken and reset here, so a full request made during this pass forces another full pass
    // rather than being lost.
    redraw_full_ = false;
    if (full) {
      SyncHeadings();
      // Only full passes resend the format. A scroll only changes which rows are shown.
      SendCommand("FM 0," + ReportFormatText(layout_));
    }
    for (int grid_row = 0; grid_row < kGridRows; ++grid_row) ShowGridRow(grid_row);
    // The graph depends on the format sent, not on the scroll position, so scroll-only passes
    // leave it as drawn.
    if (full) DrawGraph();
  } while (redraw_again_);
  redrawing_ = false;
}

void FormInspectionRpt::ShowGridRow(int grid_row) {
  const std::int16_t row = RowAtGridRow(grid_row);
  // Records which results index each grid row shows, with -1 for a blank row.
  row_tags_[grid_row] = row;
  if (row < 0) {
    ShowBlankRow(grid_row);
    return;
  }
  RowTitle(grid_row).SetText(std::string(kRowTitleMark) + layout_.results.GetRowMnemonic(row));
  const int da = layout_.results.GetDAIndex(row);
  // Any nonzero out-of-tolerance value turns the row title and all six cells red.
  const bool out_of_tolerance = working_[da][kOutOfTolColumn] != 0;
  RowTitle(grid_row).SetForeColor(out_of_tolerance ? ui::colors::kRed : ui::colors::kBlack);
  for (int box = 0; box < kGridColumns; ++box) ShowCell(grid_row, box, row, out_of_tolerance);
}

void FormInspectionRpt::ShowBlankRow(int grid_row) {
  // Rows past the selected set show the unused title, with empty, locked and grey cells.
  RowTitle(grid_row).SetText(std::string(kRowTitleMark) + i18n::LoadResText(i18n::kStrUnusedTitle));
  RowTitle(grid_row).SetForeColor(ui::colors::kBlack);
  for (int box = 0; box < kGridColumns; ++box) {
    auto& cell = Cell(grid_row, box);
    cell.SetText("");
    StyleCell(cell, false);
  }
}

void FormInspectionRpt::ShowCell(int grid_row, int box, std::int16_t row, bool out_of_tolerance) {
  auto& cell = Cell(grid_row, box);
  // layout_.columns maps each of the six boxes to a host array column.
  const std::int16_t column = layout_.columns[box];
  const bool tolerance_only = IsToleranceOnlyRow(layout_.results.GetRowMnemonic(row));
  const CellKind kind =
      column == RptResults::kBlankColumn ? CellKind::kBlank : KindOf(column, tolerance_only);
  StyleCell(cell, kind == CellKind::kEditable);
  cell.SetForeColor(out_of_tolerance ? ui::colors::kRed : ui::colors::kBlack);
  const int da = layout_.results.GetDAIndex(row);
  // Blank cells get empty text and never index working_ with the blank column.
  cell.SetText(kind == CellKind::kBlank ? std::string() : FormatValue(working_[da][column], da));
}

void FormInspectionRpt::DrawGraph() {
  auto& picture = Get<ui::PictureBox>("picGraphic");
  // The picture is cleared first, so a failed render leaves it empty. Refresh runs on both paths.
  picture.Cls();
  try {
    auto graphics = host::Factory().CreateAs<host::ReportGraphics>(host::progid::kReportGraphics);
    // A graphics object is created for each draw. It renders at (0,0) from mlb_'s data address.
    graphics->RendolDrawGraphic(picture, 0, 0, mlb_->DataAddress());
  } catch (const Error&) {
    // Without the graphics library the report simply shows no graph.
  }
  picture.Refresh();
}

void FormInspectionRpt::ScrollTo(int position) {
  auto& scroll = Get<ui::ScrollBar>("vsResults");
  // Keeps the value inside the bar's range. For example, with min 0 and max 2, a request for 5
  // sets 2.
  scroll.SetValue(std::clamp(position, scroll.Min(), scroll.Max()));
}

// Up, Down, Page Up and Page Down move through the grid and scroll it; they
// never reach the cell's text.
void FormInspectionRpt::OnGridKeyDown(int& key, int grid_row, int box) {
  const int position = ScrollPosition();
  const int selected = layout_.results.RowsSelected();
  switch (key) {
    case ui::key::kUp:
      // Inside the grid the key moves focus one row. On the top row it scrolls up one position
      // instead.
      if (grid_row > 0) {
        FocusOn(Cell(grid_row - 1, box));
      } else if (position > 0) {
        ScrollTo(position - 1);
      }
      break;
    case ui::key::kDown:
      if (grid_row < kGridRows - 1) {
        FocusOn(Cell(grid_row + 1, box));
      } else if (position < selected - 3) {
        ScrollTo(position + 1);
      }
      break;
    case ui::key::kPageUp:
      ScrollTo(std::max(position - kPageRows, 0));
      break;
    case ui::key::kPageDown:
      // For example, position 1 with 10 selected rows and four-row pages gives min(5, 7) = 5.
      ScrollTo(std::min(position + kPageRows, std::max(selected - 3, 0)));
      break;
    default:
      // Other keys return untouched, so they still reach the text box.
      return;
  }
  // Zeroing the key consumes it, so the cell never sees the navigation key.
  key = 0;
}

}  // namespace kenvar::inspection
