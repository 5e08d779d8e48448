#include "host_report_text.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kenvar::app {
namespace {

// The first words of a line (as many as a report line's reading needs),
// separated by white space.
struct Words {
  static constexpr std::size_t kMost = 5;
  std::array<std::string_view, kMost> word;
  std::size_t count = 0;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

Words FirstWords(std::string_view line) {
  Words words;
  std::size_t at = 0;
  while (words.count < Words::kMost) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t start = at;
    while (at < line.size() && !IsSpace(line[at])) ++at;
    words.word[words.count++] = line.substr(start, at - start);
  }
  return words;
}

// One compared point, from the host's lines: "Seq n", "X a n", "Y a n",
// "Z a n", then "DS dev 0 +tol -tol ...". The texts are the lines' own.
struct PointLine {
  std::string_view index;
  std::array<std::string_view, 3> actual;
  std::array<std::string_view, 3> nominal;
  std::string_view deviation;
};

constexpr int kIndexWidth = 6;
constexpr int kValueWidth = 12;

void AppendRight(std::string& row, std::string_view text, int width) {
  if (text.size() < static_cast<std::size_t>(width)) row.append(width - text.size(), ' ');
  row += text;
}

// A table row: the index, then each value in its column.
void PrintRow(std::string& row, std::string_view index,
              const std::array<std::string_view, 7>& values, std::FILE* out) {
  row.clear();
  AppendRight(row, index, kIndexWidth);
  for (const auto value : values) {
    row += ' ';
    AppendRight(row, value, kValueWidth);
  }
  row += '\n';
  std::fwrite(row.data(), 1, row.size(), out);
}

// Prints the table of compared points, each as it is read. Without
// `always`, a report that compares none prints nothing and gives false.
bool PrintPointTable(const std::vector<std::string>& lines, bool always, std::FILE* out) {
  std::string row;
  const auto heading = [&] {
    PrintRow(row, "Point", {"X", "Y", "Z", "Nominal X", "Nominal Y", "Nominal Z", "Deviation"},
             out);
  };
  if (always) heading();
  PointLine point;
  std::string_view plus_tolerance;
  std::string_view minus_tolerance;
  bool any = false;
  for (const auto& line : lines) {
    const Words words = FirstWords(line);
    const auto& w = words.word;
    if (words.count >= 2 && w[0] == "Seq") {  // "Seq n" and an identification
      point = PointLine{w[1], {}, {}, {}};
    } else if (words.count >= 3 && (w[0] == "X" || w[0] == "Y" || w[0] == "Z")) {
      const int axis = w[0][0] - 'X';
      point.actual[axis] = w[1];
      point.nominal[axis] = w[2];
    } else if (words.count >= 5 && w[0] == "DS") {
      point.deviation = w[1];
      plus_tolerance = w[3];
      minus_tolerance = w[4];
      if (!any && !always) heading();
      any = true;
      PrintRow(row, point.index,
               {point.actual[0], point.actual[1], point.actual[2], point.nominal[0],
                point.nominal[1], point.nominal[2], point.deviation},
               out);
    }
  }
  if (any) {
    std::fprintf(out, "Tolerance +%.*s / %.*s\n", static_cast<int>(plus_tolerance.size()),
                 plus_tolerance.data(), static_cast<int>(minus_tolerance.size()),
                 minus_tolerance.data());
  } else if (always) {
    std::fprintf(out, "no points compared\n");
  }
  return any || always;
}

}  // namespace

void PrintHostReport(const std::vector<std::string>& report_lines, std::FILE* out) {
  PrintPointTable(report_lines, true, out);
}

void PrintAnyHostReport(const std::vector<std::string>& report_lines, std::FILE* out) {
  if (PrintPointTable(report_lines, false, out)) return;
  for (const auto& line : report_lines) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace kenvar::app
