/*
 * Turns scan data text into points and an optional unit. The file is read whole and split into
 * lines, and each non-blank line must be either a units line or three or six comma-separated
 * numbers. Each field is parsed on its own through fast_float. A line that fits neither form stops
 * the parse with an error naming the source and the line number.
 */
#include "sim/output/scan_data_reader.h"

#include <fast_float/fast_float.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/error.h"
#include "platform/text_util.h"

namespace kenvar::sim::output {
namespace {

constexpr const char* kRoutine = "ReadScanData";

bool ParseNumber(std::string_view field, double& value) {
  field = platform::TrimWhitespace(field);
  // A leading '+' is dropped, so "+1.5" reads like "1.5".
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  auto [end, ec] = fast_float::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used and the value must be finite, so "1.5x", "nan" and "inf" are all
  // refused.
  return ec == std::errc{} && end == field.data() + field.size() && std::isfinite(value);
}

// Up to six comma-separated numbers; returns how many, or 0 when one is bad.
size_t ParseValues(std::string_view line, std::array<double, 6>& values) {
  size_t count = 0;
  while (true) {
    const auto comma = line.find(',');
    // This check comes before parsing, so a seventh field returns 0 even when it is a valid
    // number: "1,2,3,4,5,6,7" fails.
    if (count == values.size()) return 0;
    if (!ParseNumber(line.substr(0, comma), values[count++])) return 0;
    // For "1, 2, 3" the fields "1", " 2" and " 3" are parsed in turn and 3 is returned. A trailing
    // comma leaves an empty last field, which fails.
    if (comma == std::string_view::npos) return count;
    line.remove_prefix(comma + 1);
  }
}

[[noreturn]] void FailLine(std::string_view name, size_t line_number) {
  throw Error(13, kRoutine,
              std::string(name) + ", line " + std::to_string(line_number) +
                  ": expected three or six numbers separated by commas");
}

}  // namespace

ScanData ParseScanData(std::string_view text, std::string_view name) {
  ScanData data;
  size_t line_number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = platform::TrimWhitespace(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The counter advances before the blank-line skip, so the number in an error matches the line
    // in the file.
    ++line_number;
    if (line.empty()) continue;
    // A units line may appear anywhere and in any case; a later one replaces an earlier one.
    if (platform::EqualsIgnoreCase(line, "MM") || platform::EqualsIgnoreCase(line, "IN")) {
      data.unit =
          platform::EqualsIgnoreCase(line, "IN") ? LengthUnit::Inch : LengthUnit::Millimetre;
      continue;
    }
    std::array<double, 6> v{};
    const size_t count = ParseValues(line, v);
    if (count == 3) {
      data.points.push_back({v[0], v[1], v[2]});
    } else if (count == 6) {
      data.points.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    } else {
      // Counts of 1, 2, 4 or 5, and the 0 returned for a bad field, all end the parse here.
      FailLine(name, line_number);
    }
  }
  return data;
}

ScanData ReadScanData(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw Error(53, kRoutine, path.string() + ": cannot open (" + std::strerror(errno) + ")");
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // bad() marks a read failure; reaching the end of the file is not one.
  if (file.bad()) throw Error(57, kRoutine, path.string() + ": cannot read");
  return ParseScanData(text, path.string());
}

}  // namespace kenvar::sim::output
