/*
 * Checks a point's values before it is written, so a NaN or an infinity stops the file instead of
 * going into it.
 */
#include "sim/output/point_file.h"

namespace kenvar::sim::output {

void CheckFinite(const AtomicFile& file, const ScanPoint& point, size_t index,
                 bool with_direction) {
  bool finite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
  if (with_direction) {
    finite = finite && std::isfinite(point.i) && std::isfinite(point.j) && std::isfinite(point.k);
  }
  // The message counts from 1: the point at index 0 is reported as point 1.
  if (!finite)
    file.Fail("point " + std::to_string(index + 1) + " has a value that is not a number");
}

}  // namespace kenvar::sim::output
