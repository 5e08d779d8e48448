// Planes and lines: the principal axes of the points are the least-squares
// solution for orthogonal distances, so no iteration is needed.

#include <algorithm>
#include <limits>

#include "sim/fit/fit_features.h"

namespace kenvar::sim::fit {

// Example: (0.1, −0.9, 0.2) has its largest magnitude at y, which is negative, so the result is
// (−0.1, 0.9, −0.2).
Eigen::Vector3d Canonical(const Eigen::Vector3d& direction) {
  Eigen::Index largest = 0;
  direction.cwiseAbs().maxCoeff(&largest);
  return direction[largest] < 0 ? Eigen::Vector3d(-direction) : direction;
}

// Each coordinate is the projection onto u or v; it is a length only when u and v are unit
// vectors.
std::vector<Eigen::Vector2d> InPlane(const Points& points, const Eigen::Vector3d& origin,
                                     const Eigen::Vector3d& u, const Eigen::Vector3d& v) {
  std::vector<Eigen::Vector2d> result;
  result.reserve(points.size());
  for (const auto& p : points) result.emplace_back((p - origin).dot(u), (p - origin).dot(v));
  return result;
}

FitResult FitPlane(const Points& points) {
  RequirePoints(points.size(), 3, "plane");
  const PrincipalAxes pa = PrincipalAxesOf(points);
  // Rejects points whose middle spread is negligible next to the largest. The 1e-300 keeps the
  // bound positive, so fully coincident points, where all spreads are zero, fail too.
  if (pa.spread[1] <= 1e-12 * (pa.spread[2] + 1e-300))
    FailFit("the points of a plane lie on a line");
  FitResult result;
  result.kind = FitKind::Plane;
  const Eigen::Vector3d normal = Canonical(pa.axes.col(0));
  result.position = ToVec(pa.centroid);
  result.direction = ToVec(normal);
  // Residuals are signed along the canonical normal, so points on the side the normal points to
  // are positive.
  for (const auto& p : points) result.residuals.push_back((p - pa.centroid).dot(normal));
  return result;
}

FitResult FitLine(const Points& points) {
  RequirePoints(points.size(), 2, "line");
  const PrincipalAxes pa = PrincipalAxesOf(points);
  // The largest eigenvalue is zero only when every point is the same.
  if (pa.spread[2] <= 0) FailFit("the points of a line coincide");
  const Eigen::Vector3d direction = Canonical(pa.axes.col(2));
  // Straightness is measured across the line within the plane of the scan.
  const Eigen::Vector3d across = pa.axes.col(1);
  // The extreme projections along the direction give the line's two end positions, position and
  // position2.
  double first = std::numeric_limits<double>::max();
  double last = std::numeric_limits<double>::lowest();
  FitResult result;
  result.kind = FitKind::Line;
  for (const auto& p : points) {
    const double t = (p - pa.centroid).dot(direction);
    first = std::min(first, t);
    last = std::max(last, t);
    result.residuals.push_back((p - pa.centroid).dot(across));
  }
  result.position = ToVec(pa.centroid + first * direction);
  result.position2 = ToVec(pa.centroid + last * direction);
  result.direction = ToVec(direction);
  result.major_axis = ToVec(across);
  return result;
}

}  // namespace kenvar::sim::fit
