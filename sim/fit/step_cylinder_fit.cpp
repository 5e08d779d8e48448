// Stepped cylinders: a plain cylinder fit through both steps leaves the
// points of the wider step outside and those of the narrower inside; the
// largest gap in the sorted residuals splits them, and each step is fitted
// on its own.
#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "sim/fit/best_fit.h"

namespace kenvar::sim::fit {
namespace {

// Smallest gap between the two steps' residuals, and the least points a
// step needs to be fitted on its own.
constexpr double kMinimumStep = 0.05;
constexpr std::size_t kMinimumPoints = 8;
constexpr int kNarrowing = 10;
constexpr int kWidening = 12;
constexpr int kX = 2, kDiameter = 5, kRadius = 6, kI = 14;

}  // namespace

std::optional<StepCylinderFit> FitStepCylinder(std::span<const output::ScanPoint> points,
                                               const FitOptions& options) {
  if (points.size() < 2 * kMinimumPoints) return std::nullopt;
  const FitResult whole = Fit(FitKind::Cylinder, points, options);
  std::vector<double> sorted = whole.residuals;
  std::sort(sorted.begin(), sorted.end());
  std::size_t split = 0;
  double gap = 0;
  for (std::size_t n = 1; n < sorted.size(); ++n) {
    if (sorted[n] - sorted[n - 1] > gap) {
      gap = sorted[n] - sorted[n - 1];
      split = n;
    }
  }
  if (gap < kMinimumStep || split < kMinimumPoints || sorted.size() - split < kMinimumPoints) {
    return std::nullopt;
  }
  const double threshold = (sorted[split - 1] + sorted[split]) / 2;
  const bool first_outside = whole.residuals.front() > threshold;
  std::vector<output::ScanPoint> first, second;
  for (std::size_t n = 0; n < points.size(); ++n) {
    const bool outside = whole.residuals[n] > threshold;
    (outside == first_outside ? first : second).push_back(points[n]);
  }
  try {
    StepCylinderFit step{Fit(FitKind::Cylinder, first, options),
                         Fit(FitKind::Cylinder, second, options), kNarrowing};
    step.feature_type = step.second.diameter < step.first.diameter ? kNarrowing : kWidening;
    return step;
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::array<double, 18> StepActualRows(const StepCylinderFit& step) {
  const bool from_first = step.feature_type == kWidening;
  const FitResult& reported = from_first ? step.first : step.second;
  std::array<double, 18> rows = ActualRows(reported);
  const double sign = from_first ? -1.0 : 1.0;
  rows[kX] = reported.position.x;
  rows[kX + 1] = reported.position.y;
  rows[kX + 2] = reported.position.z;
  rows[kDiameter] = reported.diameter;
  rows[kRadius] = reported.diameter / 2;
  rows[kI] = sign * step.first.direction.x;
  rows[kI + 1] = sign * step.first.direction.y;
  rows[kI + 2] = sign * step.first.direction.z;
  return rows;
}

}  // namespace kenvar::sim::fit
