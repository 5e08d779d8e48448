#include "sim/host/report_log.h"

#include <fmt/format.h>

#include <cmath>

namespace kenvar::sim {
namespace {

constexpr int kValueWidth = 12;

std::string ColumnTitle(char letter) {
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

std::string Value(double value, long decimals) {
  if (value == 0) value = 0;  // never print "-0.000"
  const auto text = fmt::format("{:.{}f}", value, std::max(0L, std::min(decimals, 10L)));
  // A value that rounds to zero prints as zero.
  return text.find_first_of("123456789") == std::string::npos && text[0] == '-' ? text.substr(1)
                                                                                : text;
}

}  // namespace

void ReportLog::SetFeature(std::string name, int char_class) {
  feature_name_ = std::move(name);
  char_class_ = char_class;
}

void ReportLog::Preview(const ReportFormat& format, const Registers& registers) {
  preview_ = Render(format, registers);
}

void ReportLog::Print(const ReportFormat& format, Registers& registers) {
  for (auto& line : Render(format, registers)) lines_.push_back(std::move(line));
  if (format.has_rows) {
    ++registers.S6A[0];
    feature_name_.clear();
    identification_.clear();
    char_class_ = 2;
  }
}

std::vector<std::string> ReportLog::Render(const ReportFormat& format,
                                           const Registers& registers) const {
  std::vector<std::string> lines;
  if (!format.has_rows) {
    lines.push_back(ColumnHeadingLine(format.columns));
    return lines;
  }
  const std::string heading = HeadingLine(format, registers);
  if (!heading.empty()) lines.push_back(heading);
  if (format.column_headings) lines.push_back(ColumnHeadingLine(format.columns));
  for (const auto& row : format.rows) lines.push_back(RowLine(row, format.columns, registers));
  if (format.graph) lines.push_back("      [tolerance graph]");
  return lines;
}

std::string ReportLog::HeadingLine(const ReportFormat& format, const Registers& registers) const {
  std::string line;
  auto add = [&line](const std::string& item) {
    if (!line.empty()) line += "  ";
    line += item;
  };
  if (format.feature_name && !feature_name_.empty()) add(feature_name_);
  if (format.feature_type) add("Type " + std::to_string(registers.S4));
  if (format.sequence_number) add("Seq " + std::to_string(registers.S6A[0] + 1));
  if (format.char_class) add("Class " + std::to_string(char_class_));
  if (!identification_.empty()) add("ID " + identification_);
  return line;
}

std::string ReportLog::ColumnHeadingLine(const std::string& columns) const {
  std::string line = fmt::format("{:<6}", "");
  for (const char c : columns) line += fmt::format("{:>{}}", ColumnTitle(c), kValueWidth);
  return line;
}

std::string ReportLog::RowLine(const std::string& row, const std::string& columns,
                               const Registers& registers) const {
  const int da = RowDaIndex(row);
  const long decimals = (da == 1 || da == 7) ? registers.S6A[2] : registers.S6A[1];
  std::string line = fmt::format("{:<6}", row);
  for (const char c : columns) {
    const int column = ColumnIndex(c);
    const std::string text = column < 0 ? "" : Value(registers.s[da][column], decimals);
    line += fmt::format("{:>{}}", text, kValueWidth);
  }
  return line;
}

}  // namespace kenvar::sim
