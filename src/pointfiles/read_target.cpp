// Target files: "IN" or "MM" unit lines and X,Y,Z,I,J,K point lines. One set
// of line rules serves the reader into the point store (ReadTARGET) and the
// target list the host's command list is built from.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "i18n/describe_error.h"
#include "i18n/string_numbers.h"
#include "platform/text_util.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/file_text.h"
#include "pointfiles/format_bodies.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/reader_frame.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/target_list.h"
#include "pointfiles/text_routines.h"
#include "pointfiles/unit_factor.h"

namespace kenvar::pointfiles {

namespace {

constexpr std::ptrdiff_t kPointCommas = 5;  // six fields: X, Y, Z, I, J, K
constexpr const char* kTargetRoutine = "ReadTARGET";

// Deviations and touches go along the direction, so it is kept as a unit
// vector (scaled as the machine scales a direction, so a unit vector written
// to 15 digits reads back the same); a direction of no length, or one whose
// length overflows, is refused.
void MakeUnitDirection(std::array<double, 6>& row, const std::string& routine) {
  const double length = std::sqrt(row[kI] * row[kI] + row[kJ] * row[kJ] + row[kK] * row[kK]);
  if (!(length > 0) || !std::isfinite(length)) {
    throw ReadError(Error::FromString(0, routine, i18n::kStrTargetWithoutDirection));
  }
  const double scale = 1.0 / length;
  for (const int column : {kI, kJ, kK}) row[column] *= scale;
}

// The six fields of a point line, each converted as it comes. A trailing ","
// after five values leaves the last field empty: that is not a number.
template <class Frame>
void StorePoint(Frame& frame, std::string_view line) {
  auto& row = frame.NewTargetRow();
  std::string_view rest = line;
  for (std::size_t column = 0; column < row.size(); ++column) {
    const auto comma = rest.find(',');
    const double value = FieldValue(rest.substr(0, comma), frame.Routine());
    row[column] = column <= kZ ? frame.Scale(value) : value;  // directions are not scaled
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  MakeUnitDirection(row, frame.Routine());
}

// Each line is a units line (no ",") or a point (six fields); the field
// count is the number of commas plus one, as SplitFields counts it.
template <class Frame>
void ReadTargetLine(Frame& frame, std::string_view line) {
  const auto commas = std::count(line.begin(), line.end(), ',');
  if (commas == 0) {
    // Anything but "IN" (an empty line too) means millimetres.
    frame.SetFileUnits(platform::EqualsIgnoreCase(platform::TrimSpaces(line), "IN"));
  } else if (commas == kPointCommas) {
    StorePoint(frame, line);
  } else {
    throw ReadError(Error::FromString(0, frame.Routine(), i18n::kStrBadTargetFileLine));
  }
}

// The error of a line, told with its number: "line 3: Type mismatch".
ReadError AtLine(std::size_t line_number, const ReadError& error) {
  return ReadError(Error::FromString(error.Number(), error.Source(), i18n::kStrFileLineError,
                                     {std::to_string(line_number), i18n::DescribeError(error)}));
}

template <class Frame>
void ReadTargetLines(Frame& frame, std::string_view text, std::size_t start) {
  LineCursor lines(text, start);
  std::string_view line;
  std::size_t line_number = 0;
  while (lines.Next(line)) {
    ++line_number;
    try {
      ReadTargetLine(frame, line);
    } catch (const ReadError& error) {
      throw AtLine(line_number, error);
    }
    frame.AfterRecord(lines.Position());
  }
}

// The frame of a target list: rows into a vector, no status, no events.
class TargetListFrame {
 public:
  explicit TargetListFrame(bool want_inch) : want_inch_(want_inch) {}

  const std::string& Routine() const { return routine_; }
  double Scale(double value) const { return ScaleLength(value, factor_, routine_); }
  void SetFileUnits(bool file_inch) { factor_ = UnitFactor(want_inch_, file_inch); }
  std::array<double, 6>& NewTargetRow() { return rows_.emplace_back(); }
  void AfterRecord(std::size_t /*position*/) {}
  std::vector<std::array<double, 6>> TakeRows() { return std::move(rows_); }

 private:
  std::string routine_ = kTargetRoutine;
  bool want_inch_;
  double factor_ = 1.0;  // before a units line the values stand as they are
  std::vector<std::array<double, 6>> rows_;
};

}  // namespace

ReadOutcome ReadTargetRecords(ReaderFrame& frame) {
  ReadTargetLines(frame, frame.Text(), frame.Start());
  return ReadOutcome::kComplete;
}

std::vector<std::array<double, 6>> ReadTargetList(const std::string& path, bool want_inch) {
  const FileText file = FileText::Read(path, kTargetRoutine);
  TargetListFrame frame(want_inch);
  ReadTargetLines(frame, file.Text(), DataStart(file.Text()));
  return frame.TakeRows();
}

}  // namespace kenvar::pointfiles
