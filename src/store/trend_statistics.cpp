/*
 * Computes trend statistics in two passes over the values: one for the mean, one for the squared
 * deviations and moving ranges. Optional fields stay empty when there are too few values or no
 * spread.
 */
#include "store/trend_statistics.h"

#include <algorithm>
#include <cmath>

namespace kenvar::store {

TrendStatistics ComputeTrendStatistics(std::span<const double> values, double lower, double upper) {
  TrendStatistics statistics;
  statistics.count = values.size();
  if (values.empty()) return statistics;
  const double n = static_cast<double>(values.size());
  // Sums of the values less the first (shifted data): equal values give a
  // spread of exactly 0, and small deviations of large values keep their digits.
  const double shift = values.front();
  double sum = 0;
  for (const double value : values) sum += value - shift;
  const double shifted_mean = sum / n;
  statistics.mean = shift + shifted_mean;
  // A single value has a mean but no spread, ranges or limits.
  if (values.size() < 2) return statistics;
  double squares = 0;
  double ranges = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double off = values[i] - shift - shifted_mean;
    squares += off * off;
    if (i > 0) ranges += std::abs(values[i] - values[i - 1]);
  }
  // This is the sample deviation (n - 1). For 10, 12, 11: the shift is 10, the mean is 11, the
  // squares sum to 2 so s = 1, and the mean moving range is (2 + 1) / 2 = 1.5.
  const double s = std::sqrt(squares / (n - 1));
  statistics.standard_deviation = s;
  statistics.mean_moving_range = ranges / (n - 1);
  statistics.lower_control_limit =
      statistics.mean - kIndividualsLimitFactor * *statistics.mean_moving_range;
  statistics.upper_control_limit =
      statistics.mean + kIndividualsLimitFactor * *statistics.mean_moving_range;
  // With no spread, Cp and Cpk stay empty rather than dividing by zero.
  if (s > 0) {
    statistics.cp = (upper - lower) / (6 * s);
    statistics.cpk = std::min(upper - statistics.mean, statistics.mean - lower) / (3 * s);
  }
  return statistics;
}

}  // namespace kenvar::store
