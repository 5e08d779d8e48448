/*
 * Builds the format text in three parts. The heading flags come first, then the mnemonics of the
 * six boxes run together in box order, then a colon. After the colon come the selected rows,
 * comma-separated, in report order.
 */
#include "inspection/report_format.h"

namespace kenvar::inspection {

namespace {

std::string HeadingFlags(const ReportHeadings& headings) {
  std::string flags;
  if (headings.feature_name) flags += '%';
  if (headings.feature_type) flags += '?';
  if (headings.seq_num) flags += '#';
  if (!headings.column_titles) flags += '&';  // the host's flag means "no titles"
  if (headings.feature_graph) flags += '!';
  if (headings.char_class) flags += '^';
  return flags;
}

std::string ColumnMnemonics(const ReportLayout& layout) {
  std::string columns;
  // The boxes are joined without separators. Each box showing the blank column adds its own "B".
  for (const std::int16_t column : layout.columns) {
    columns += layout.results.GetColMnemonic(column);  // unused boxes add nothing
  }
  return columns;
}

// The host knows the position row as TP.
std::string RowFormatName(const RptResults& results, std::int16_t index) {
  std::string mnemonic = results.GetRowMnemonic(index);
  return mnemonic == "PS" ? "TP" : mnemonic;
}

std::string RowMnemonics(const RptResults& results) {
  std::string rows;
  // Walking the orders from 0 rather than the indices puts the rows in report order.
  // RowOrderToIndex maps each position back to its table row.
  for (std::int16_t order = 0; order < results.RowCount(); ++order) {
    const std::int16_t index = results.RowOrderToIndex(order);
    if (!results.GetRowSelected(index)) continue;
    // The comma goes between selected rows only, so skipped rows leave no empty items.
    if (!rows.empty()) rows += ',';
    rows += RowFormatName(results, index);
  }
  return rows;
}

}  // namespace

std::string ReportFormatText(const ReportLayout& layout) {
  return HeadingFlags(layout.headings) + ColumnMnemonics(layout) + ":" +
         RowMnemonics(layout.results);
}

}  // namespace kenvar::inspection
