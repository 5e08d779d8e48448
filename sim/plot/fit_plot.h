#pragma once
// The pictures of the best-fit plot servers: the scanned points against the
// fitted feature, their deviations scaled by the magnification. Round
// features (circle, sphere, cylinder, ellipse) are drawn as a polar form plot
// around the centre or axis; planes, lines and cones as a profile along the
// feature. A PNG file written atomically; failures raise kenvar::Error.

#include <filesystem>

#include "sim/fit/best_fit.h"
#include "sim/output/scan_point.h"
#include "sim/plot/canvas.h"

namespace kenvar::sim::plot {

struct FitPlotRequest {
  output::ScanPoints points;
  fit::FitResult result;     // the fit of `points` (fit::Fit)
  double magnification = 0;  // 0 asks for one to be chosen
  PictureSize size;
};

// Returns the magnification used.
double DrawFitPlot(const std::filesystem::path& picture, const FitPlotRequest& request);

}  // namespace kenvar::sim::plot
