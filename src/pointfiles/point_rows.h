#pragma once
// Reading a point file for a comparison of actual against nominal points:
// only rows this read completed count. The count starts at 0 even when the
// file cannot be opened, so rows of an earlier read never count; a failed
// read keeps the rows before the failure but not the one it was filling.

#include <array>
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

// The deviation of an actual point (X, Y, Z) from its target (X, Y, Z, I,
// J, K) along the target's direction: I·(Ax − Nx) + J·(Ay − Ny) + K·(Az − Nz).
double DeviationAlongTarget(const std::array<double, 6>& target,
                            const std::array<double, 3>& actual);

}  // namespace kenvar::pointfiles
