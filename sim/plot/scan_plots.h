#pragma once
// The pictures of the scan plot servers: the points of an unknown-contour
// scan, and the deviations of a target scan (each actual point against its
// nominal target, along the target's direction, scaled by the magnification
// and coloured by tolerance class). Both are PNG files written atomically;
// failures raise kenvar::Error.

#include <filesystem>

#include "sim/output/scan_point.h"
#include "sim/plot/canvas.h"

namespace kenvar::sim::plot {

struct PlotOutcome {
  double magnification = 1;
  int view = 1;
};

struct TargetPlotRequest {
  output::ScanPoints targets;  // nominal points with their directions I, J, K
  output::ScanPoints actuals;  // paired with the targets in order
  double plus_tolerance = 0;
  double minus_tolerance = 0;
  double magnification = 0;  // 0 asks for one to be chosen
  int view = 1;              // 1..8; others draw the isometric view
  PictureSize size;
};

PlotOutcome DrawTargetPlot(const std::filesystem::path& picture, const TargetPlotRequest& request);

PlotOutcome DrawScanPlot(const std::filesystem::path& picture, const output::ScanPoints& points,
                         int view, PictureSize size = {});

// The deviation of an actual point along its target's direction.
double TargetDeviation(const output::ScanPoint& target, const output::ScanPoint& actual);

}  // namespace kenvar::sim::plot
