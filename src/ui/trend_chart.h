#pragma once
// The individuals chart of a characteristic over runs, as PNG or PDF (by
// the file's extension): each run's value in the order the runs finished,
// joined by a line, a value outside the tolerance drawn red; the mean, the
// control limits (dashed) and the tolerance limits across, each labelled
// with its value. Drawn by `kenvar results trend --plot` into a file and by
// kenvar-gui's Results window on screen.

#include <optional>
#include <string>
#include <vector>

namespace kenvar::ui {

struct TrendChart {
  std::string title;
  std::vector<double> values;
  std::vector<bool> pass;
  double lower = 0;  // tolerance limits
  double upper = 0;
  double mean = 0;
  std::optional<double> lower_control_limit;  // none below two values
  std::optional<double> upper_control_limit;
};

enum class ChartFormat { kPng, kPdf };

// The chart as the bytes of a PNG or PDF file; nothing when cairo fails.
std::optional<std::string> RenderTrendChart(const TrendChart& chart, ChartFormat format);

// Written whole or not at all (a temporary file renamed); "" or why not.
std::string WriteTrendChart(const std::string& path, const TrendChart& chart);

}  // namespace kenvar::ui
