#pragma once
// Reading a point file for a comparison of actual against nominal points:
// only rows this read completed count. The count starts at 0 even when the
// file cannot be opened, so rows of an earlier read never count; a failed
// read keeps the rows before the failure but not the one it was filling.

#include <cstdint>
#include <string>

#include "pointfiles/point_readers.h"

namespace kenvar::pointfiles {

struct RowsRead {
  std::int32_t rows = 0;
  bool failed = false;  // the reader reported a failure
};

// The target file into ScanPoints().TargetPoints.
RowsRead ReadTargetRows(const std::string& path, bool want_inch);
// An actual point file of `format` into ScanPoints().ActualPoints.
RowsRead ReadActualRows(PointFormat format, const std::string& path, bool want_inch,
                        bool file_inch);

}  // namespace kenvar::pointfiles
