#pragma once
// The individuals chart of a characteristic over runs, as PNG or PDF (by
// the file's extension): each run's value in the order the runs finished,
// joined by a line, a value outside the tolerance drawn red; the mean, the
// control limits (dashed) and the tolerance limits across, each labelled
// with its value.

#include <string>
#include <vector>

#include "store/trend_statistics.h"

namespace kenvar::app {

struct TrendChart {
  std::string title;
  std::vector<double> values;
  std::vector<bool> pass;
  double lower = 0;  // tolerance limits
  double upper = 0;
  store::TrendStatistics statistics;
};

// Written whole or not at all (a temporary file renamed); "" or why not.
std::string WriteTrendChart(const std::string& path, const TrendChart& chart);

}  // namespace kenvar::app
