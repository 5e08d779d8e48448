/*
 * Draws the scan-plot picture of an unknown-contour scan: the finite points projected into the
 * chosen view, joined in scan order and dotted. A legend gives the count and the model X, Y and Z
 * range, and an axis triad shows the view's orientation.
 */
#include <cmath>
#include <string>
#include <vector>

#include "sim/plot/scan_plots.h"
#include "sim/plot/view.h"

namespace kenvar::sim::plot {
namespace {

std::string RangeText(const char* axis, double low, double high) {
  return std::string(axis) + " " + ShortNumber(low, 6) + " .. " + ShortNumber(high, 6);
}

}  // namespace

PlotOutcome DrawScanPlot(const std::filesystem::path& picture, const output::ScanPoints& all,
                         int view_number, PictureSize size) {
  output::ScanPoints points;
  // A point with any non-finite coordinate is dropped so it neither stretches the box nor breaks
  // the polyline; the legend counts only the kept points.
  for (const auto& p : all) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) points.push_back(p);
  }
  const View view = ViewOf(view_number);
  Canvas canvas(size);
  Eigen::AlignedBox2d box;
  // The range is kept in model coordinates, not projected ones, so the legend shows all three axes
  // whatever the view.
  Eigen::AlignedBox3d range;
  for (const auto& p : points) {
    box.extend(view.Project({p.x, p.y, p.z}));
    range.extend(Eigen::Vector3d(p.x, p.y, p.z));
  }
  canvas.FitToBox(box);
  canvas.Title("Scan points - view " + std::to_string(view.number) + " (" + view.name + ")");
  std::vector<Eigen::Vector2d> line;
  for (const auto& p : points) line.push_back(canvas.ToPage(view.Project({p.x, p.y, p.z})));
  canvas.Polyline(line, colors::kGrey, 1);
  for (const auto& at : line) canvas.Dot(at, 2.2, colors::kPoint);
  canvas.Legend(0, "Points " + std::to_string(points.size()));
  if (points.empty()) {
    canvas.Text(60, 120, "No points to plot", 14, colors::kGrey);
  } else {
    canvas.Legend(1, RangeText("X", range.min().x(), range.max().x()) + "    " +
                         RangeText("Y", range.min().y(), range.max().y()) + "    " +
                         RangeText("Z", range.min().z(), range.max().z()));
  }
  canvas.AxisTriad(view);
  canvas.SavePng(picture);
  // The magnification is always 1 because no deviation is scaled. The view is the one ViewOf
  // settled on, e.g. 7 for a request of 0.
  return {1, view.number};
}

}  // namespace kenvar::sim::plot
