// Target files: "IN" or "MM" unit lines and X,Y,Z,I,J,K point lines.
#include <vector>

#include "i18n/string_numbers.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/format_bodies.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles {

namespace {

constexpr int kUnitsLine = 1;
constexpr int kPointLine = 6;

void StorePoint(ReaderFrame& frame, const std::vector<std::string_view>& fields) {
  auto& row = frame.NewTargetRow();
  for (std::size_t column = 0; column < row.size(); ++column) {
    // A trailing "," leaves the last field unstored: it is not a number.
    const std::string_view field = column < fields.size() ? fields[column] : std::string_view();
    const double value = FieldValue(field, frame.Routine());
    row[column] = column <= kZ ? value * frame.Factor() : value;  // directions are not scaled
  }
}

}  // namespace

ReadOutcome ReadTargetRecords(ReaderFrame& frame) {
  LineCursor lines(frame.Text(), frame.Start());
  std::vector<std::string_view> fields;
  std::string_view line;
  while (lines.Next(line)) {
    const int count = SplitFields(line, ",", fields);
    if (count == kUnitsLine) {
      // Anything but "IN" (an empty line too) means millimetres.
      frame.SetFileUnits(!fields.empty() && EqualsUpper(TrimBlanks(fields[0]), "IN"));
    } else if (count == kPointLine) {
      StorePoint(frame, fields);
    } else {
      throw ReadError(Error::FromString(0, frame.Routine(), i18n::kStrBadTargetFileLine));
    }
    frame.AfterRecord(lines.Position());
  }
  return ReadOutcome::kComplete;
}

}  // namespace kenvar::pointfiles
