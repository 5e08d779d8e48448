// DXF files: the X, Y, Z groups (10, 20, 30) of every POINT entity.
#include <array>

#include "platform/number_text.h"
#include "platform/text_util.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/format_bodies.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles {

namespace {

// The coordinate a group code line names: 0, 1, 2 for 10, 20, 30; else -1.
int CoordinateOfGroup(std::string_view line) {
  const std::string_view code = platform::TrimSpaces(line);
  if (code.size() != 2 || code[1] != '0') return -1;
  if (code[0] >= '1' && code[0] <= '3') return code[0] - '1';
  return -1;
}

}  // namespace

ReadOutcome ReadDxfRecords(ReaderFrame& frame) {
  LineCursor lines(frame.Text(), frame.Start());
  std::array<double, 3> point{};  // a coordinate not yet seen keeps its last value
  std::string_view line;
  while (lines.Next(line)) {
    // Any line reading POINT starts an entity, whatever section it is in.
    if (!platform::EqualsIgnoreCase(platform::TrimSpaces(line), "POINT")) continue;
    std::array<bool, 3> seen{};
    while (!(seen[0] && seen[1] && seen[2])) {
      if (!lines.Next(line)) return ReadOutcome::kIncomplete;
      const int axis = CoordinateOfGroup(line);
      if (axis < 0) continue;
      if (!lines.Next(line)) throw FileError(kErrInputPastEnd, frame.Routine());
      const auto value = platform::ScanNumberInRange(line);
      if (!value) throw FileError(kErrOverflow, frame.Routine());
      point[static_cast<std::size_t>(axis)] = *value;
      seen[static_cast<std::size_t>(axis)] = true;
    }
    auto& row = frame.NewActualRow();
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = frame.Scale(point[i]);
    frame.AfterRecord(lines.Position());
  }
  return ReadOutcome::kComplete;
}

}  // namespace kenvar::pointfiles
