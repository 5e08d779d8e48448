/*
 * Parses report format texts into ReportFormat values and keeps the recently parsed ones.
 * ParseReportFormat reads the leading heading flags through SetFlag, then the column letters
 * checked by ColumnIndex, then, after a colon, the row mnemonics checked against kRows.
 * ReportFormats::Parse puts a small cache of parsed texts in front of it.
 */
#include "sim/host/report_format.h"

#include <array>
#include <utility>

#include "sim/host/command_text.h"

namespace kenvar::sim {
namespace {

// Primed spellings share their base row's index.
constexpr std::array<std::pair<std::string_view, int>, 21> kRows{{
    {"R", 0},   {"A", 1},   {"A'", 1},  {"X", 2},  {"Y", 3},  {"Z", 4},  {"DI", 5},
    {"RD", 6},  {"AN", 7},  {"AN'", 7}, {"DS", 8}, {"PS", 9}, {"TP", 9}, {"PE", 10},
    {"PA", 11}, {"RO", 12}, {"FM", 13}, {"I", 14}, {"J", 15}, {"K", 16}, {"MR", 17},
}};

// Returns false for any character that is not a heading flag, which ends the flag prefix.
bool SetFlag(ReportFormat& format, char c) {
  switch (c) {
    case '%':
      format.feature_name = true;
      return true;
    case '?':
      format.feature_type = true;
      return true;
    case '#':
      format.sequence_number = true;
      return true;
    case '&':
      format.column_headings = false;
      return true;
    case '!':
      format.graph = true;
      return true;
    case '^':
      format.char_class = true;
      return true;
    default:
      return false;
  }
}

}  // namespace

int RowDaIndex(std::string_view mnemonic) {
  for (const auto& [name, da] : kRows) {
    if (name == mnemonic) return da;
  }
  return -1;
}

int ColumnIndex(char letter) {
  const std::string_view letters = "ANPMDO";
  const auto at = letters.find(letter);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<ReportFormat> ParseReportFormat(std::string_view text, std::string& error) {
  ReportFormat format;
  const std::string upper = Upper(Trim(text));
  const auto colon = upper.find(':');
  const std::string head = upper.substr(0, colon);
  std::size_t i = 0;
  while (i < head.size() && SetFlag(format, head[i])) ++i;
  // Flags count only before the first column letter: in "%A#" the "#" is refused as an unknown
  // column, as is any space inside the head.
  for (; i < head.size(); ++i) {
    if (head[i] != 'B' && ColumnIndex(head[i]) < 0) {
      error = std::string("unknown report column '") + head[i] + "'";
      return std::nullopt;
    }
    format.columns += head[i];
  }
  if (colon == std::string::npos) return format;
  format.has_rows = true;
  std::size_t start = colon + 1;
  // Every comma-separated item must be a known row, so an empty item is refused too: "A:X," fails
  // on the empty item after the comma, and "A:" fails the same way. Rows are kept upper-cased and
  // trimmed.
  while (start <= upper.size()) {
    const auto comma = std::min(upper.find(',', start), upper.size());
    const std::string row = Trim(std::string_view(upper).substr(start, comma - start));
    if (RowDaIndex(row) < 0) {
      error = "unknown report row '" + row + "'";
      return std::nullopt;
    }
    format.rows.push_back(row);
    start = comma + 1;
  }
  return format;
}

// The lookup uses the text exactly as given, before trimming or upper-casing. A hit neither
// reparses nor reorders, so once 16 texts are kept the oldest is dropped first. A refused text is
// not kept, and growing or erasing the vector moves its entries.
const ReportFormat* ReportFormats::Parse(std::string_view text, std::string& error) {
  for (const auto& [kept_text, format] : kept_) {
    if (kept_text == text) return &format;
  }
  auto format = ParseReportFormat(text, error);
  if (!format) return nullptr;
  if (kept_.size() == kKept) kept_.erase(kept_.begin());
  return &kept_.emplace_back(std::string(text), std::move(*format)).second;
}

}  // namespace kenvar::sim
