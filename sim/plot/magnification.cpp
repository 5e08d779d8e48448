/*
 * Rounds a wanted drawing scale down to 5, 2 or 1 times a power of ten.
 */
#include "sim/plot/magnification.h"

#include <cmath>
#include <initializer_list>

namespace kenvar::sim::plot {

double ChooseMagnification(double largest_deviation, double extent, double share) {
  if (!(largest_deviation > 0) || !(extent > 0) || !std::isfinite(largest_deviation)) return 1;
  const double wanted = share * extent / largest_deviation;
  const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
  // E.g. 0.12 * 100 / 0.004 = 3000 gives decade 1000, so 2000.
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * decade <= wanted) return step * decade;
  }
  return decade;
}

}  // namespace kenvar::sim::plot
