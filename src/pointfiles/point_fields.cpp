#include "pointfiles/point_fields.h"

#include <array>
#include <span>
#include <string>

#include "platform/text_util.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles {

namespace {

struct CommaSplit {
  int commas = 0;  // -1: more commas than fields to hold them
  int filled = 0;
  std::string_view rest;  // trimmed text after the last comma
};

// Fields before each comma, as they stand; the rest after a comma is trimmed
// before the next search (blanks at its end only matter for the last rest).
// One pass over the characters: these lines are short and there are millions.
CommaSplit FillCommaFields(std::string_view text, std::span<std::string_view> fields) {
  CommaSplit split;
  const char* start = text.data();
  const char* const end = start + text.size();
  for (const char* at = start; at != end; ++at) {
    if (*at != ',') continue;
    if (static_cast<std::size_t>(split.commas) == fields.size()) return {-1, 0, {}};
    fields[static_cast<std::size_t>(split.commas++)] =
        std::string_view(start, static_cast<std::size_t>(at - start));
    while (at + 1 != end && at[1] == ' ') ++at;
    start = at + 1;
  }
  split.rest =
      split.commas == 0
          ? text
          : platform::TrimSpaces(std::string_view(start, static_cast<std::size_t>(end - start)));
  split.filled = split.commas;
  return split;
}

// Field `index` as a number: 0 when it was not filled.
NumberStatus FieldNumber(std::span<const std::string_view> fields, int filled, int index,
                         double& value) {
  value = 0;
  if (index >= filled) return NumberStatus::kOk;
  return ParseFileNumber(fields[static_cast<std::size_t>(index)], value);
}

NumberStatus ThreeNumbers(std::span<const std::string_view> fields, int filled, double& x,
                          double& y, double& z) {
  NumberStatus status = FieldNumber(fields, filled, 0, x);
  if (status == NumberStatus::kOk) status = FieldNumber(fields, filled, 1, y);
  if (status == NumberStatus::kOk) status = FieldNumber(fields, filled, 2, z);
  return status;
}

constexpr int kXyzFields = 4;
constexpr int kCadlFields = 9;
constexpr int kCadlCommas = 7;
constexpr std::size_t kCadlPrefix = 6;

}  // namespace

void ParseXYZ(std::string_view text, double& x, double& y, double& z) {
  static const std::string kRoutine = "ParseXYZ";
  std::array<std::string_view, kXyzFields> fields;
  CommaSplit split = FillCommaFields(text, fields);
  if (split.commas < 0) throw FileError(kErrSubscript, kRoutine);
  if (split.commas == 2 && !split.rest.empty()) {
    fields[2] = split.rest.substr(0, split.rest.find(';'));
    split.filled = 3;
  }
  const NumberStatus status = ThreeNumbers(fields, split.filled, x, y, z);
  if (status != NumberStatus::kOk) throw NumberError(status, kRoutine);
}

bool ParseCadlPoint(std::string_view line, double& x, double& y, double& z) {
  if (line.size() < kCadlPrefix) return false;
  std::array<std::string_view, kCadlFields> fields;
  CommaSplit split = FillCommaFields(line.substr(kCadlPrefix), fields);
  if (split.commas < 0) return false;
  if (split.commas == kCadlCommas && !split.rest.empty()) {
    fields[kCadlCommas] = split.rest;
    split.filled = kCadlCommas + 1;
  }
  double values[3];
  if (ThreeNumbers(fields, split.filled, values[0], values[1], values[2]) != NumberStatus::kOk) {
    return false;
  }
  x = values[0];
  y = values[1];
  z = values[2];
  return true;
}

}  // namespace kenvar::pointfiles
