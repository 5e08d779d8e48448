// Cylinders and cones share one model: an axis (point c, direction d) and a
// radius that grows by k per unit along the axis (k = 0 for a cylinder). The
// axis is moved and tilted in the frame of its starting guess, so the four
// axis parameters are free of the poles of angle coordinates.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "sim/fit/fit_features.h"

namespace kenvar::sim::fit {
namespace {

struct AxisFrame {
  Eigen::Vector3d c0, d0, u, v;

  Eigen::Vector3d Point(const Eigen::VectorXd& q) const { return c0 + q[0] * u + q[1] * v; }
  Eigen::Vector3d Direction(const Eigen::VectorXd& q) const {
    return (d0 + q[2] * u + q[3] * v).normalized();
  }
};

// Axial position h and radial distance rho of a point.
Eigen::Vector2d HeightAndRadius(const Eigen::Vector3d& p, const Eigen::Vector3d& c,
                                const Eigen::Vector3d& d) {
  const Eigen::Vector3d w = p - c;
  const double h = w.dot(d);
  return {h, (w - h * d).norm()};
}

// Orthogonal distance from the surface rho = r0 + k h.
double SurfaceDistance(const Eigen::Vector2d& hr, double r0, double k) {
  return (hr[1] - r0 - k * hr[0]) / std::sqrt(1 + k * k);
}

struct Candidate {
  AxisFrame frame;
  double r0 = 0, k = 0, cost = std::numeric_limits<double>::max();
};

// The circle of the points projected along `axis` gives the axis position;
// a straight line through (h, rho) gives radius and taper.
Candidate Guess(const Points& points, const Eigen::Vector3d& centroid, const Eigen::Vector3d& axis,
                bool cone) {
  Candidate c;
  Perpendiculars(axis, c.frame.u, c.frame.v);
  const Eigen::Vector3d circle = AlgebraicCircle(InPlane(points, centroid, c.frame.u, c.frame.v));
  c.frame.c0 = centroid + circle[0] * c.frame.u + circle[1] * c.frame.v;
  c.frame.d0 = axis.normalized();
  Eigen::MatrixXd a(points.size(), cone ? 2 : 1);
  Eigen::VectorXd b(points.size());
  std::vector<Eigen::Vector2d> hr;
  for (size_t n = 0; n < points.size(); ++n) {
    hr.push_back(HeightAndRadius(points[n], c.frame.c0, c.frame.d0));
    const auto row = static_cast<Eigen::Index>(n);
    a(row, 0) = 1;
    if (cone) a(row, 1) = hr.back()[0];
    b[row] = hr.back()[1];
  }
  const Eigen::VectorXd s = a.colPivHouseholderQr().solve(b);
  c.r0 = s[0];
  c.k = cone ? s[1] : 0;
  c.cost = 0;
  for (const auto& x : hr) c.cost += std::pow(SurfaceDistance(x, c.r0, c.k), 2);
  return c;
}

FitResult FitAxial(const Points& points, bool cone) {
  const PrincipalAxes pa = PrincipalAxesOf(points);
  if (pa.spread[1] <= 1e-12 * (pa.spread[2] + 1e-300)) FailFit("the points lie on a line");
  Candidate best;
  for (int axis = 0; axis < 3; ++axis) {
    Candidate c = Guess(points, pa.centroid, pa.axes.col(axis), cone);
    if (c.cost < best.cost) best = c;
  }
  const AxisFrame& frame = best.frame;
  Eigen::VectorXd params = Eigen::VectorXd::Zero(cone ? 6 : 5);
  params[4] = best.r0;
  if (cone) params[5] = best.k;
  const auto count = static_cast<Eigen::Index>(points.size());
  LevenbergMarquardt(
      [&](const Eigen::VectorXd& q, Eigen::VectorXd& r) {
        const Eigen::Vector3d c = frame.Point(q);
        const Eigen::Vector3d d = frame.Direction(q);
        const double k = cone ? q[5] : 0;
        for (Eigen::Index n = 0; n < count; ++n) {
          r[n] = SurfaceDistance(HeightAndRadius(points[static_cast<size_t>(n)], c, d), q[4], k);
        }
      },
      count, params);

  const Eigen::Vector3d c = frame.Point(params);
  const Eigen::Vector3d fitted = frame.Direction(params);
  const Eigen::Vector3d d = Canonical(fitted);
  const double k = (cone ? params[5] : 0) * (d.dot(fitted) < 0 ? -1 : 1);
  const double r0 = params[4];
  FitResult result;
  result.kind = cone ? FitKind::Cone : FitKind::Cylinder;
  double first = std::numeric_limits<double>::max();
  double last = std::numeric_limits<double>::lowest();
  for (const auto& p : points) {
    const Eigen::Vector2d hr = HeightAndRadius(p, c, d);
    first = std::min(first, hr[0]);
    last = std::max(last, hr[0]);
    result.residuals.push_back(SurfaceDistance(hr, r0, k));
  }
  result.position = ToVec(c + first * d);
  result.position2 = ToVec(c + last * d);
  result.direction = ToVec(d);
  result.diameter = 2 * (r0 + k * first);
  result.diameter2 = cone ? 2 * (r0 + k * last) : result.diameter;
  result.angle = cone ? 2 * std::atan(std::fabs(k)) * 180 / std::numbers::pi : 0;
  return result;
}

}  // namespace

FitResult FitCylinder(const Points& points) {
  RequirePoints(points.size(), 5, "cylinder");
  return FitAxial(points, false);
}

FitResult FitCone(const Points& points) {
  RequirePoints(points.size(), 6, "cone");
  return FitAxial(points, true);
}

}  // namespace kenvar::sim::fit
