/*
 * Draws the target-scan deviation picture. Each actual point is reduced to its signed deviation
 * along its target's direction. The plot shows the nominal profile, the tolerance band and the
 * actual profile, all offset along those directions and scaled by one magnification. PairsOf
 * builds the shared list of nominal, direction and deviation. The magnification is settled before
 * the canvas is fitted, because the fitted box must hold the magnified tips. One OffsetProfile
 * call makes each polyline, differing only in the offset function, and the legend counts each
 * tolerance class.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/plot/magnification.h"
#include "sim/plot/scan_plots.h"
#include "sim/plot/view.h"

namespace kenvar::sim::plot {
namespace {

Eigen::Vector3d PositionOf(const output::ScanPoint& p) {
  return {p.x, p.y, p.z};
}
Eigen::Vector3d DirectionOf(const output::ScanPoint& p) {
  return {p.i, p.j, p.k};
}

enum class ToleranceClass { Within, Over, Under };

// Plus and minus are both sizes: with plus 0.1 and minus 0.05, a deviation of -0.06 is Under while
// exactly 0.1 is still Within.
ToleranceClass ClassOf(double deviation, double plus, double minus) {
  if (deviation > plus) return ToleranceClass::Over;
  if (deviation < -minus) return ToleranceClass::Under;
  return ToleranceClass::Within;
}

Rgb ColorOf(ToleranceClass c) {
  switch (c) {
    case ToleranceClass::Over:
      return colors::kOver;
    case ToleranceClass::Under:
      return colors::kUnder;
    default:
      return colors::kWithin;
  }
}

struct Pair {
  Eigen::Vector3d nominal;
  Eigen::Vector3d direction;
  double deviation;
};

std::vector<Pair> PairsOf(const TargetPlotRequest& request) {
  std::vector<Pair> pairs;
  // Targets and actuals pair by index; surplus entries on the longer list are ignored.
  const size_t count = std::min(request.targets.size(), request.actuals.size());
  for (size_t n = 0; n < count; ++n) {
    const auto& t = request.targets[n];
    Pair pair{PositionOf(t), DirectionOf(t), TargetDeviation(t, request.actuals[n])};
    // A value that is not a number cannot be placed; the others still show.
    if (pair.nominal.allFinite() && pair.direction.allFinite() && std::isfinite(pair.deviation)) {
      pairs.push_back(pair);
    }
  }
  return pairs;
}

double ModelExtent(const std::vector<Pair>& pairs, const View& view) {
  Eigen::AlignedBox2d box;
  for (const auto& p : pairs) box.extend(view.Project(p.nominal));
  // The larger projected side of the nominals' box; 0 with no pairs, which makes
  // ChooseMagnification return 1.
  return box.isEmpty() ? 0 : box.sizes().maxCoeff();
}

// The polyline of the nominals moved by `offset(pair)` along their directions.
std::vector<Eigen::Vector2d> OffsetProfile(const Canvas& canvas, const View& view,
                                           const std::vector<Pair>& pairs, double magnification,
                                           double (*offset)(const Pair&, double, double),
                                           double plus, double minus) {
  std::vector<Eigen::Vector2d> line;
  for (const auto& p : pairs) {
    // The offset is in model units and is magnified here, so the band lines sit plus and minus
    // times the magnification away from the nominal. The captureless lambdas of DrawTargetPlot
    // convert to this plain function pointer.
    const double along = offset(p, plus, minus) * magnification;
    line.push_back(canvas.ToPage(view.Project(p.nominal + along * p.direction)));
  }
  return line;
}

void DrawLegend(const Canvas& canvas, const std::vector<Pair>& pairs, const TargetPlotRequest& r,
                double magnification) {
  int counts[3] = {0, 0, 0};
  for (const auto& p : pairs) {
    // The enumerators run Within, Over, Under, so the class cast to int indexes counts in the
    // order of legend rows 1 to 3.
    ++counts[static_cast<int>(ClassOf(p.deviation, r.plus_tolerance, r.minus_tolerance))];
  }
  canvas.Legend(0, "Points " + std::to_string(pairs.size()) + "    Magnification " +
                       ShortNumber(magnification) + "    Tolerance +" +
                       ShortNumber(r.plus_tolerance) + " / -" + ShortNumber(r.minus_tolerance));
  const Rgb within = colors::kWithin, over = colors::kOver, under = colors::kUnder;
  canvas.Legend(1, "Within tolerance: " + std::to_string(counts[0]), &within);
  canvas.Legend(2, "Above the plus tolerance: " + std::to_string(counts[1]), &over);
  canvas.Legend(3, "Below the minus tolerance: " + std::to_string(counts[2]), &under);
}

}  // namespace

double TargetDeviation(const output::ScanPoint& target, const output::ScanPoint& actual) {
  return target.i * (actual.x - target.x) + target.j * (actual.y - target.y) +
         target.k * (actual.z - target.z);
}

PlotOutcome DrawTargetPlot(const std::filesystem::path& picture, const TargetPlotRequest& request) {
  const View view = ViewOf(request.view);
  const auto pairs = PairsOf(request);
  double largest = 0;
  for (const auto& p : pairs) largest = std::max(largest, std::fabs(p.deviation));
  // A positive requested magnification wins; otherwise the largest deviation is drawn about 12% of
  // the model extent long.
  const double magnification = request.magnification > 0
                                   ? request.magnification
                                   : ChooseMagnification(largest, ModelExtent(pairs, view), 0.12);
  Canvas canvas(request.size);
  Eigen::AlignedBox2d box;
  // The box takes both nominals and magnified tips so that neither falls outside the fitted page
  // area.
  for (const auto& p : pairs) {
    box.extend(view.Project(p.nominal));
    box.extend(view.Project(p.nominal + magnification * p.deviation * p.direction));
  }
  canvas.FitToBox(box);
  canvas.Title("Target scan deviations - view " + std::to_string(view.number) + " (" + view.name +
               ")");
  const double plus = request.plus_tolerance, minus = request.minus_tolerance;
  auto band_plus = [](const Pair&, double p, double) { return p; };
  auto band_minus = [](const Pair&, double, double m) { return -m; };
  auto nominal = [](const Pair&, double, double) { return 0.0; };
  auto actual = [](const Pair& pair, double, double) { return pair.deviation; };
  const Rgb band{0.7, 0.88, 0.72};
  // The band, nominal and actual lines are drawn before the per-point marks, so the rings, needles
  // and dots are painted over them.
  canvas.Polyline(OffsetProfile(canvas, view, pairs, magnification, band_plus, plus, minus), band,
                  1);
  canvas.Polyline(OffsetProfile(canvas, view, pairs, magnification, band_minus, plus, minus), band,
                  1);
  canvas.Polyline(OffsetProfile(canvas, view, pairs, magnification, nominal, plus, minus),
                  colors::kGrey, 1.2);
  // Kept because each needle below ends at the same page point as the actual profile.
  const auto tips = OffsetProfile(canvas, view, pairs, magnification, actual, plus, minus);
  canvas.Polyline(tips, colors::kPoint, 1);
  // tips[n] belongs to pairs[n]: both come from the one pairs list in the same order.
  for (size_t n = 0; n < pairs.size(); ++n) {
    const Rgb color = ColorOf(ClassOf(pairs[n].deviation, plus, minus));
    const Eigen::Vector2d from = canvas.ToPage(view.Project(pairs[n].nominal));
    canvas.Ring(from, 2.5, colors::kGrey);
    canvas.Line(from, tips[n], color, 2);
    canvas.Dot(tips[n], 2.5, color);
  }
  // The legend and triad are still drawn, so an empty request still writes a picture.
  if (pairs.empty()) canvas.Text(60, 120, "No points to plot", 14, colors::kGrey);
  DrawLegend(canvas, pairs, request, magnification);
  canvas.AxisTriad(view);
  canvas.SavePng(picture);
  // Returns the magnification actually used, so a caller that asked for 0 learns the chosen one.
  return {magnification, view.number};
}

}  // namespace kenvar::sim::plot
