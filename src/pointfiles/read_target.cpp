// Target files: "IN" or "MM" unit lines and X,Y,Z,I,J,K point lines.
#include <algorithm>
#include <cstddef>

#include "i18n/string_numbers.h"
#include "platform/text_util.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/format_bodies.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles {

namespace {

constexpr std::ptrdiff_t kPointCommas = 5;  // six fields: X, Y, Z, I, J, K

// The six fields of a point line, each converted as it comes. A trailing ","
// after five values leaves the last field empty: that is not a number.
void StorePoint(ReaderFrame& frame, std::string_view line) {
  auto& row = frame.NewTargetRow();
  std::string_view rest = line;
  for (std::size_t column = 0; column < row.size(); ++column) {
    const auto comma = rest.find(',');
    const double value = FieldValue(rest.substr(0, comma), frame.Routine());
    row[column] = column <= kZ ? frame.Scale(value) : value;  // directions are not scaled
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
}

}  // namespace

// Each line is a units line (no ",") or a point (six fields); the field
// count is the number of commas plus one, as SplitFields counts it.
ReadOutcome ReadTargetRecords(ReaderFrame& frame) {
  LineCursor lines(frame.Text(), frame.Start());
  std::string_view line;
  while (lines.Next(line)) {
    const auto commas = std::count(line.begin(), line.end(), ',');
    if (commas == 0) {
      // Anything but "IN" (an empty line too) means millimetres.
      frame.SetFileUnits(platform::EqualsIgnoreCase(platform::TrimSpaces(line), "IN"));
    } else if (commas == kPointCommas) {
      StorePoint(frame, line);
    } else {
      throw ReadError(Error::FromString(0, frame.Routine(), i18n::kStrBadTargetFileLine));
    }
    frame.AfterRecord(lines.Position());
  }
  return ReadOutcome::kComplete;
}

}  // namespace kenvar::pointfiles
