/*
 * Resets the shared scan store's counters, runs one reader, and reports the rows that read
 * completed, capped by the rows its table holds. It also computes an actual point's deviation
 * along a target's direction.
 */
#include "pointfiles/point_rows.h"

#include <algorithm>

#include "pointfiles/scan_point_store.h"

namespace kenvar::pointfiles {
namespace {

// PointCount and CompleteRows are reset before the file is opened, so a file that fails to open
// still reports 0 rows.
void StartRead() {
  ScanPoints().ClearBeforeRead = true;
  ScanPoints().PointCount = 0;
  ScanPoints().CompleteRows = 0;
}

template <std::size_t Columns>
RowsRead Finish(bool failed, const PointTable<Columns>& table) {
  // CompleteRows is capped at the table's upper row; for example, 5 completed rows in a table
  // whose upper row is 4 reports 4.
  return {std::min(ScanPoints().CompleteRows, table.UpperRow()), failed};
}

}  // namespace

RowsRead ReadTargetRows(const std::string& path, bool want_inch) {
  StartRead();
  const bool failed = ReadTARGET(path, want_inch);
  return Finish(failed, ScanPoints().TargetPoints);
}

RowsRead ReadActualRows(PointFormat format, const std::string& path, bool want_inch,
                        bool file_inch) {
  StartRead();
  const bool failed = ReadPointFile(format, path, want_inch, file_inch);
  return Finish(failed, ScanPoints().ActualPoints);
}

double DeviationAlongTarget(const std::array<double, 6>& target,
                            const std::array<double, 3>& actual) {
  // For target (0,0,0, 0,0,1) and actual (3,4,2), the result is 0·3 + 0·4 + 1·2 = 2.
  return target[kI] * (actual[kX] - target[kX]) + target[kJ] * (actual[kY] - target[kY]) +
         target[kK] * (actual[kZ] - target[kZ]);
}

}  // namespace kenvar::pointfiles
