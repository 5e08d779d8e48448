// Fixed 80-column IGES: start, global, directory entry, parameter data and
// terminate sections, one type-116 point entity (two directory records, one
// parameter record) per point.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/text_util.h"
#include "sim/output/number_text.h"
#include "sim/output/point_file.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {
namespace {

constexpr size_t kDataColumns = 72;
constexpr size_t kParameterColumns = 64;
// "X,Y,Z;" must fit columns 5 to 63: readers take no more of the record.
constexpr size_t kPointTextColumns = 59;

void AppendPadded(std::string& out, std::string_view text, size_t width, bool right) {
  const size_t pad = width > text.size() ? width - text.size() : 0;
  if (right) out.append(pad, ' ');
  out.append(text.substr(0, width));
  if (!right) out.append(pad, ' ');
}

// A number right-aligned in `width` columns; `fill` '0' gives the sequence form.
void AppendNumber(std::string& out, size_t value, size_t width, char fill = ' ') {
  std::array<char, 24> digits{};
  auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const size_t length = static_cast<size_t>(end - digits.data());
  if (length < width) out.append(width - length, fill);
  out.append(digits.data(), end);
}

void AppendSequence(std::string& out, char letter, size_t sequence) {
  out.push_back(letter);
  AppendNumber(out, sequence, 7, '0');
  out.append(kLineEnd);
}

void AppendRecord(std::string& out, std::string_view data, char letter, size_t sequence) {
  AppendPadded(out, data, kDataColumns, false);
  AppendSequence(out, letter, sequence);
}

std::string Hollerith(std::string_view text) {
  return std::to_string(text.size()) + "H" + std::string(text);
}

// Readers take the units from the first global parameter that names one, so
// a file name such as "MMPART" (giving "6HMMPART"... or "12HINLET...") that
// would look like a unit, or would not fit one record, is left out.
std::string FileNameParameter(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::string parameter = Hollerith(name);
  const std::string upper = platform::ToUpperAscii(parameter);
  const bool unit_like = upper.find("2HMM") != std::string::npos ||
                         upper.find("2HIN") != std::string::npos ||
                         upper.find("4HINCH") != std::string::npos;
  const bool plain = name.find_first_of(",;") == std::string::npos && parameter.size() < 60;
  return unit_like || !plain ? std::string() : parameter;
}

std::string TimeStamp(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d.%H%M%S", &utc);
  return Hollerith(text.data());
}

double LargestCoordinate(std::span<const ScanPoint> points) {
  double largest = 0;
  for (const auto& p : points) {
    largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  }
  return largest;
}

std::vector<std::string> GlobalParameters(const std::filesystem::path& path,
                                          std::span<const ScanPoint> points, LengthUnit unit,
                                          std::time_t when) {
  const bool inch = unit == LengthUnit::Inch;
  std::string largest;
  AppendCompact(largest, LargestCoordinate(points), 15);
  if (largest.find_first_of(".E") == std::string::npos) largest += ".";
  const std::string stamp = TimeStamp(when);
  return {"1H,",
          "1H;",
          "6HKENVAR",
          FileNameParameter(path),
          "6HKENVAR",
          "3H1.0",
          "32",
          "38",
          "6",
          "308",
          "15",
          "6HKENVAR",
          "1.",
          inch ? "1" : "2",
          inch ? "4HINCH" : "2HMM",
          "1",
          "1.",
          stamp,
          "1.E-06",
          largest,
          "",
          "",
          "11",
          "0",
          stamp};
}

// Parameters packed into records of 72 columns, never split (all are short).
std::vector<std::string> GlobalRecords(const std::vector<std::string>& parameters) {
  std::vector<std::string> records(1);
  for (size_t n = 0; n < parameters.size(); ++n) {
    const std::string item = parameters[n] + (n + 1 == parameters.size() ? ";" : ",");
    if (records.back().size() + item.size() > kDataColumns) records.emplace_back();
    records.back() += item;
  }
  return records;
}

// Entity 116 with its parameter record, line font 1, status all zero; the
// second record gives one parameter line, the label "POINT" and a subscript.
void AppendDirectoryEntry(std::string& out, size_t index) {
  const size_t sequence = 2 * index + 1;
  out.append("     116");
  AppendNumber(out, index + 1, 8);
  out.append("       0       1       0       0       0       000000000");
  AppendSequence(out, 'D', sequence);
  out.append("     116       0       0       1       0                   POINT");
  AppendNumber(out, index + 1, 8);
  AppendSequence(out, 'D', sequence + 1);
}

// The coordinates with as many digits (15 at most) as fit the reader's columns.
void AppendPointText(std::string& out, const ScanPoint& p) {
  const size_t start = out.size();
  for (int digits = 15;; --digits) {
    out.resize(start);
    AppendCompact(out, p.x, digits);
    out.push_back(',');
    AppendCompact(out, p.y, digits);
    out.push_back(',');
    AppendCompact(out, p.z, digits);
    out.push_back(';');
    if (out.size() - start <= kPointTextColumns || digits == 6) return;
  }
}

void AppendParameterRecord(std::string& out, const ScanPoint& p, size_t index) {
  const size_t start = out.size();
  out.append("116,");
  AppendPointText(out, p);
  out.append(kParameterColumns - (out.size() - start), ' ');
  AppendNumber(out, 2 * index + 1, kDataColumns - kParameterColumns);
  AppendSequence(out, 'P', index + 1);
}

std::string TerminateData(size_t start, size_t global, size_t directory, size_t parameter) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "S%07zuG%07zuD%07zuP%07zu", start, global, directory,
                parameter);
  return text.data();
}

}  // namespace

void WriteIges(const std::filesystem::path& path, std::span<const ScanPoint> points,
               LengthUnit unit, std::time_t when) {
  AtomicFile file(path, "WriteIGES");
  for (size_t n = 0; n < points.size(); ++n) CheckFinite(file, points[n], n, false);
  std::string& out = file.Buffer();
  AppendRecord(out, "Scan data points written by Kenvar.", 'S', 1);
  const auto globals = GlobalRecords(GlobalParameters(path, points, unit, when));
  for (size_t n = 0; n < globals.size(); ++n) AppendRecord(out, globals[n], 'G', n + 1);
  for (size_t n = 0; n < points.size(); ++n) {
    AppendDirectoryEntry(out, n);
    file.FlushIfFull();
  }
  for (size_t n = 0; n < points.size(); ++n) {
    AppendParameterRecord(out, points[n], n);
    file.FlushIfFull();
  }
  AppendRecord(out, TerminateData(1, globals.size(), 2 * points.size(), points.size()), 'T', 1);
  file.Commit();
}

}  // namespace kenvar::sim::output
