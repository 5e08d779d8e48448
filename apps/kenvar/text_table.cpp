/*
 * Prints rows as aligned text columns: a first pass finds each column's widest cell in UTF-8
 * characters, and a second pass pads every cell to that width, right-aligning the flagged columns.
 */
#include "text_table.h"

#include <algorithm>

namespace kenvar::app {
namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é" (two bytes) counts as
// 1.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

void TextTable::Print(std::FILE* out) const {
  // Only as many columns as there are alignment flags get a width; cells past them are printed
  // unpadded.
  std::vector<std::size_t> widths(right_.size(), 0);
  for (const auto& row : rows_) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      widths[i] = std::max(widths[i], Characters(row[i]));
    }
  }
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const bool last = i + 1 == row.size();
      const std::string pad(i < widths.size() ? widths[i] - Characters(row[i]) : 0, ' ');
      if (i > 0) line += "  ";
      const bool right = i < right_.size() && right_[i];
      // A left-aligned last cell gets no trailing pad.
      line += right ? pad + row[i] : (last ? row[i] : row[i] + pad);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();  // an empty last cell
    std::fprintf(out, "%s\n", line.c_str());
  }
}

}  // namespace kenvar::app
