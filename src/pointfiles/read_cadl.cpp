// CADL point lists: a header line, then one "POINT x,y,z,..." line a point.
#include "pointfiles/format_bodies.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/point_fields.h"

namespace kenvar::pointfiles {

ReadOutcome ReadCadlRecords(ReaderFrame& frame) {
  LineCursor lines(frame.Text(), frame.Start());
  std::string_view line;
  lines.Next(line);  // the declaration line
  while (lines.Next(line)) {
    double x = 0;
    double y = 0;
    double z = 0;
    // Lines the point parser does not accept are skipped silently.
    if (ParseCadlPoint(line, x, y, z)) {
      auto& row = frame.NewActualRow();
      row = {frame.Scale(x), frame.Scale(y), frame.Scale(z)};
    }
    frame.AfterRecord(lines.Position());
  }
  return ReadOutcome::kComplete;
}

}  // namespace kenvar::pointfiles
