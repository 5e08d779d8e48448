#pragma once
// The point record every companion component of the simulated host passes
// around: a position and, for target points, the nominal direction.

#include <vector>

namespace kenvar::sim::output {

struct ScanPoint {
  double x = 0, y = 0, z = 0;
  // Nominal direction; only target files carry it, the other formats ignore it.
  double i = 0, j = 0, k = 0;
};

using ScanPoints = std::vector<ScanPoint>;

enum class LengthUnit { Millimetre, Inch };

}  // namespace kenvar::sim::output
