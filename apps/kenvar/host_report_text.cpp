#include "host_report_text.h"

#include <sstream>

namespace kenvar::app {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// One compared point, from the host's lines: "Seq n", "X a n", "Y a n",
// "Z a n", then "DS dev 0 +tol -tol ...".
struct PointLine {
  std::string index;
  std::string actual[3];
  std::string nominal[3];
  std::string deviation;
};

struct HostReport {
  std::vector<PointLine> points;
  std::string plus_tolerance;
  std::string minus_tolerance;
};

HostReport ReadHostReport(const std::vector<std::string>& lines) {
  HostReport report;
  PointLine point;
  for (const auto& line : lines) {
    const auto words = Words(line);
    if (words.size() >= 2 && words[0] == "Seq") {  // "Seq n" and an identification
      point = PointLine{words[1], {}, {}, {}};
    } else if (words.size() >= 3 && (words[0] == "X" || words[0] == "Y" || words[0] == "Z")) {
      const int axis = words[0][0] - 'X';
      point.actual[axis] = words[1];
      point.nominal[axis] = words[2];
    } else if (words.size() >= 5 && words[0] == "DS") {
      point.deviation = words[1];
      report.plus_tolerance = words[3];
      report.minus_tolerance = words[4];
      report.points.push_back(point);
    }
  }
  return report;
}

void PrintReport(const HostReport& report, std::FILE* out) {
  std::fprintf(out, "%6s %12s %12s %12s %12s %12s %12s %12s\n", "Point", "X", "Y", "Z", "Nominal X",
               "Nominal Y", "Nominal Z", "Deviation");
  for (const auto& p : report.points) {
    std::fprintf(out, "%6s %12s %12s %12s %12s %12s %12s %12s\n", p.index.c_str(),
                 p.actual[0].c_str(), p.actual[1].c_str(), p.actual[2].c_str(),
                 p.nominal[0].c_str(), p.nominal[1].c_str(), p.nominal[2].c_str(),
                 p.deviation.c_str());
  }
  if (report.points.empty()) {
    std::fprintf(out, "no points compared\n");
  } else {
    std::fprintf(out, "Tolerance +%s / %s\n", report.plus_tolerance.c_str(),
                 report.minus_tolerance.c_str());
  }
}

}  // namespace

void PrintHostReport(const std::vector<std::string>& report_lines, std::FILE* out) {
  PrintReport(ReadHostReport(report_lines), out);
}

void PrintAnyHostReport(const std::vector<std::string>& report_lines, std::FILE* out) {
  const HostReport report = ReadHostReport(report_lines);
  if (!report.points.empty()) {
    PrintReport(report, out);
    return;
  }
  for (const auto& line : report_lines) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace kenvar::app
