/*
 * Renders report formats into text lines from the host's registers and keeps the feature identity
 * that the heading shows. Preview replaces the preview lines and Print appends to the printed
 * lines, both through Render, which builds the optional heading line, the column heading and one
 * line per row. Each row line is a six-character left-aligned mnemonic followed by
 * twelve-character right-aligned values taken from the result array.
 */
#include "sim/host/report_log.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kenvar::sim {
namespace {

constexpr std::size_t kRowTitleWidth = 6;
constexpr std::size_t kValueWidth = 12;
constexpr long kMostDecimals = 10;
// Room for any double in fixed notation with the most decimals.
constexpr std::size_t kValueTextSize = 330;

std::string_view ColumnTitle(char letter) {
  switch (letter) {
    case 'A':
      return "Actual";
    case 'N':
      return "Nominal";
    case 'P':
      return "+Tol";
    case 'M':
      return "-Tol";
    case 'D':
      return "Dev";
    case 'O':
      return "OutTol";
    default:
      return "";
  }
}

// Text longer than the width is kept whole and pushes the later columns to the right.
void AppendLeft(std::string& line, std::string_view text, std::size_t width) {
  line += text;
  if (text.size() < width) line.append(width - text.size(), ' ');
}

void AppendRight(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

// The value with `decimals` decimals (0 to 10) in `buffer`. A value that
// rounds to zero prints as zero, never "-0.000".
std::string_view ValueText(char (&buffer)[kValueTextSize], double value, long decimals) {
  // Comparing equal to zero turns -0.0 into +0.0. A value that only rounds to zero, such as
  // -0.0004 at 3 decimals, prints "-0.000" and has its sign removed below.
  if (value == 0) value = 0;
  const int precision = static_cast<int>(std::clamp(decimals, 0L, kMostDecimals));
  const auto written =
      std::to_chars(buffer, buffer + kValueTextSize, value, std::chars_format::fixed, precision);
  std::string_view text(buffer, written.ptr);
  if (text.starts_with('-') && text.find_first_of("123456789") == std::string_view::npos) {
    text.remove_prefix(1);
  }
  return text;
}

}  // namespace

void ReportLog::SetFeature(std::string name, int char_class) {
  feature_name_ = std::move(name);
  char_class_ = char_class;
}

void ReportLog::Preview(const ReportFormat& format, const Registers& registers) {
  preview_.clear();
  Render(format, registers, preview_);
}

// Only a format with rows counts as a feature report; a column-heading-only format prints one line
// and leaves the counter and identity alone. The class goes back to 2, its starting value.
void ReportLog::Print(const ReportFormat& format, Registers& registers) {
  Render(format, registers, lines_);
  if (format.has_rows) {
    ++registers.S6A[0];
    feature_name_.clear();
    identification_.clear();
    char_class_ = 2;
  }
}

void ReportLog::Render(const ReportFormat& format, const Registers& registers,
                       std::vector<std::string>& lines) const {
  if (!format.has_rows) {
    ColumnHeadingLine(format.columns, lines.emplace_back());
    return;
  }
  std::string heading = HeadingLine(format, registers);
  if (!heading.empty()) lines.push_back(std::move(heading));
  if (format.column_headings) ColumnHeadingLine(format.columns, lines.emplace_back());
  for (const auto& row : format.rows) RowLine(row, format.columns, registers, lines.emplace_back());
  if (format.graph) lines.emplace_back("      [tolerance graph]");
}

std::string ReportLog::HeadingLine(const ReportFormat& format, const Registers& registers) const {
  std::string line;
  auto add = [&line](std::string_view label, std::string_view item) {
    if (!line.empty()) line += "  ";
    line += label;
    line += item;
  };
  // The identification is shown whenever one is set, whatever the flags. Seq shows the counter
  // plus one, the number this report will take: with S6A(0) at 4, flags "%#" and feature name C1,
  // the line is "C1  Seq 5".
  if (format.feature_name && !feature_name_.empty()) add("", feature_name_);
  if (format.feature_type) add("Type ", std::to_string(registers.S4));
  if (format.sequence_number) add("Seq ", std::to_string(registers.S6A[0] + 1));
  if (format.char_class) add("Class ", std::to_string(char_class_));
  if (!identification_.empty()) add("ID ", identification_);
  return line;
}

void ReportLog::ColumnHeadingLine(const std::string& columns, std::string& line) {
  line.reserve(kRowTitleWidth + kValueWidth * columns.size());
  line.append(kRowTitleWidth, ' ');
  for (const char c : columns) AppendRight(line, ColumnTitle(c), kValueWidth);
}

void ReportLog::RowLine(const std::string& row, const std::string& columns,
                        const Registers& registers, std::string& line) {
  const int da = RowDaIndex(row);
  // Index 1 also covers A' and index 7 covers AN'. A format from ParseReportFormat holds only
  // known rows, so da is not -1 here.
  const long decimals = (da == 1 || da == 7) ? registers.S6A[2] : registers.S6A[1];
  line.reserve(std::max(kRowTitleWidth, row.size()) + kValueWidth * columns.size());
  AppendLeft(line, row, kRowTitleWidth);
  char buffer[kValueTextSize];
  for (const char c : columns) {
    const int column = ColumnIndex(c);
    // A "B" column gets an empty text, which pads out to twelve spaces.
    const std::string_view text =
        column < 0 ? std::string_view() : ValueText(buffer, registers.s[da][column], decimals);
    AppendRight(line, text, kValueWidth);
  }
}

}  // namespace kenvar::sim
