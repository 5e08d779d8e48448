/*
 * Turns the stored "Columns" and "Rows" lists into table indices and applies them to a
 * ReportLayout. SplitLayoutList cuts the text into trimmed, non-empty items. ParseColumnList and
 * ParseRowList look each item up in a fresh RptResults table, drop repeats and raise
 * kErrorBadLayout through ThrowBadList when the list cannot be shown. ApplyColumns and ApplyRows
 * then write the indices into the layout's boxes and into the model's row selection and order.
 */
#include "inspection/layout_lists.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/text_util.h"

namespace kenvar::inspection {

namespace {

constexpr std::string_view kSource = "RptResults.ReadLayout";
constexpr int kFirstAxisRegister = 2;  // X; Y is 3 and Z is 4
constexpr std::string_view kAxisRows[] = {"X", "Y", "Z"};

[[noreturn]] void ThrowBadList(std::string_view where, const std::string& what) {
  throw Error(kErrorBadLayout, std::string(kSource),
              "The report layout \"" + std::string(where) + "\" " + what);
}

// "1", "2", "3" name the working plane's axes; anything else names itself.
std::string_view ResolveAxisItem(std::string_view item, int first_axis, std::string_view where) {
  if (item != "1" && item != "2" && item != "3") return item;
  // Maps the register onto a position in kAxisRows: 2 gives 0 (X), 3 gives 1 (Y) and 4 gives 2
  // (Z); any other register has no working plane axis.
  const int first = first_axis - kFirstAxisRegister;
  if (first < 0 || first > 2) {
    ThrowBadList(where, "uses the working plane axis \"" + std::string(item) +
                            "\", but the host's first axis register is " +
                            std::to_string(first_axis) + " instead of 2, 3 or 4.");
  }
  // Counts on from the first axis and wraps. With first_axis 3, "1" is (1+0)%3 = Y, "2" is (1+1)%3
  // = Z and "3" is (1+2)%3 = X.
  return kAxisRows[(first + (item[0] - '1')) % 3];
}

}  // namespace

std::vector<std::string> SplitLayoutList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // The "<=" reads the item after the last comma, or the whole text when there is no comma. Empty
  // text runs once with an empty item, which is skipped, so it gives no items.
  while (start <= text.size()) {
    // find returns npos when no comma is left, and the min clamps that to the end of the text. "A,
    // N,,B" gives "A", "N" and "B".
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = platform::TrimBlanks(text.substr(start, comma - start));
    if (!item.empty()) items.emplace_back(item);
    // After the last item this is size + 1, which ends the loop.
    start = comma + 1;
  }
  return items;
}

std::vector<std::int16_t> ParseColumnList(std::string_view text, std::string_view where) {
  const RptResults table;
  std::vector<std::int16_t> columns;
  for (const std::string& item : SplitLayoutList(text)) {
    const std::int16_t index = table.ColMnemonicToIndex(item);
    // ColMnemonicToIndex returns -1 for a name the table does not have.
    if (index < 0) ThrowBadList(where, "names the unknown column \"" + item + "\".");
    // A column named again is already shown, where it first appears.
    if (index != RptResults::kBlankColumn &&
        std::find(columns.begin(), columns.end(), index) != columns.end()) {
      continue;
    }
    columns.push_back(index);
  }
  // The count is taken after repeats are dropped, so only distinct columns and each blank count
  // toward the six boxes.
  if (columns.size() > kColumnBoxCount) {
    ThrowBadList(where, "lists " + std::to_string(columns.size()) + " columns; a report has " +
                            std::to_string(kColumnBoxCount) + ".");
  }
  return columns;
}

std::vector<std::int16_t> ParseRowList(std::string_view text, int first_axis,
                                       std::string_view where) {
  const RptResults table;
  std::vector<std::int16_t> rows;
  for (const std::string& item : SplitLayoutList(text)) {
    const std::int16_t index = table.RowMnemonicToIndex(ResolveAxisItem(item, first_axis, where));
    // The error quotes the item as written, so a plane axis shows as "1", "2" or "3" and not as
    // its resolved row.
    if (index < 0) ThrowBadList(where, "names the unknown row \"" + item + "\".");
    // Items that resolve to the same row count as repeats. With first_axis 2, "X,1" gives X only
    // once.
    if (std::find(rows.begin(), rows.end(), index) == rows.end()) rows.push_back(index);
  }
  return rows;
}

void ApplyColumns(const std::vector<std::int16_t>& columns, ReportLayout& layout) {
  // Extra indices are ignored. Boxes past `count` keep whatever they already held.
  const std::size_t count = std::min<std::size_t>(columns.size(), kColumnBoxCount);
  for (std::size_t box = 0; box < count; ++box) {
    const bool known = !layout.results.GetColMnemonic(columns[box]).empty();
    layout.columns[box] = known ? columns[box] : kUnusedBox;
    // SetColSelected ignores indices outside the table and the blank column, so those boxes mark
    // no column.
    layout.results.SetColSelected(columns[box], true);
  }
}

void ApplyRows(const std::vector<std::int16_t>& rows, RptResults& results) {
  // Rows placed so far hold orders 0 to placed-1, so moving the next one to
  // `placed` leaves them where they are. A saved collection may hold an
  // index twice or out of range: skipping it keeps the selected rows first.
  std::int16_t placed = 0;
  for (const std::int16_t row : rows) {
    if (results.GetDAIndex(row) < 0 || results.GetRowSelected(row)) continue;
    results.SetRowSelected(row, true);
    // For rows {5, 3}, row 5 is moved to order 0 and row 3 to order 1. SetRowOrder shifts the
    // unselected rows behind them.
    results.SetRowOrder(row, placed++);
  }
}

}  // namespace kenvar::inspection
