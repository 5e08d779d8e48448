#pragma once
// A characteristic's values over runs as process statistics: mean, sample
// standard deviation, process capability against the tolerance band
// (Cp = band / 6s, Cpk = distance of the mean to the nearer limit / 3s) and
// the individuals chart's control limits (mean ± 2.66 × the mean moving
// range, the I-MR chart's constant 3/d2 for ranges of two).

#include <cstddef>
#include <optional>
#include <span>

namespace kenvar::store {

inline constexpr double kIndividualsLimitFactor = 2.66;

struct TrendStatistics {
  std::size_t count = 0;
  double mean = 0;
  // The statistics below need two values or more; Cp and Cpk also a
  // standard deviation above 0.
  std::optional<double> standard_deviation;
  std::optional<double> cp;
  std::optional<double> cpk;
  std::optional<double> mean_moving_range;
  std::optional<double> lower_control_limit;
  std::optional<double> upper_control_limit;
};

// `lower` and `upper` are the tolerance limits the values are judged by.
TrendStatistics ComputeTrendStatistics(std::span<const double> values, double lower, double upper);

}  // namespace kenvar::store
