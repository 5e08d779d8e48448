#pragma once
// The stored "Columns" and "Rows" lists of the report defaults: comma-separated
// mnemonics, each trimmed of spaces. A list the report cannot show (an
// unknown mnemonic, more columns than boxes) is a kenvar::Error naming the
// list, so the report ends as if cancelled instead of showing half a layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inspection/report_layout.h"

namespace kenvar::inspection {

inline constexpr long kErrorBadLayout = 5020;

// Items of a list; empty items (",," or a trailing ",") are skipped.
std::vector<std::string> SplitLayoutList(std::string_view text);

// Column indices of a "Columns" list, one per box. `where` names the list in
// the error. The blank column "B" may appear any number of times; any other
// column named twice is shown once, where it first appears.
std::vector<std::int16_t> ParseColumnList(std::string_view text, std::string_view where);

// Row indices of a "Rows" list in report order. "1", "2" and "3" are the axes
// of the working plane: `first_axis` is the host's register of its first
// axis (2 X, 3 Y, 4 Z), "2" the next axis and "3" the one after, cyclically.
// A row named twice is shown once, where it first appears.
std::vector<std::int16_t> ParseRowList(std::string_view text, int first_axis,
                                       std::string_view where);

// Box j shows columns[j] and that column is marked shown; an index outside
// the table (a saved unused box is -1) leaves the box unused.
void ApplyColumns(const std::vector<std::int16_t>& columns, ReportLayout& layout);

// Row rows[j] is selected and given order j; the other rows follow. Meant
// for a fresh model (no row selected yet).
void ApplyRows(const std::vector<std::int16_t>& rows, RptResults& results);

}  // namespace kenvar::inspection
