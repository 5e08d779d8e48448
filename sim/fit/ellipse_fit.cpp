// Ellipses: the points' plane by principal axes, the direct least-squares
// ellipse of Fitzgibbon et al. in the numerically stable form of Halir and
// Flusser as the start, then Levenberg-Marquardt on orthogonal distances.

#include <cmath>
#include <numbers>

#include "sim/fit/fit_features.h"

namespace kenvar::sim::fit {
namespace {

struct Ellipse2 {
  Eigen::Vector2d centre;
  double a = 0, b = 0, theta = 0;  // semi-axes and the angle of the a axis
};

// Conic coefficients A..F of A x² + B xy + C y² + D x + E y + F = 0.
Eigen::VectorXd DirectEllipseConic(const std::vector<Eigen::Vector2d>& p) {
  const auto count = static_cast<Eigen::Index>(p.size());
  Eigen::MatrixXd d1(count, 3), d2(count, 3);
  for (Eigen::Index n = 0; n < count; ++n) {
    const auto& q = p[static_cast<size_t>(n)];
    d1.row(n) << q.x() * q.x(), q.x() * q.y(), q.y() * q.y();
    d2.row(n) << q.x(), q.y(), 1.0;
  }
  const Eigen::Matrix3d s1 = d1.transpose() * d1;
  const Eigen::Matrix3d s2 = d1.transpose() * d2;
  const Eigen::Matrix3d s3 = d2.transpose() * d2;
  const Eigen::Matrix3d t = -s3.ldlt().solve(s2.transpose());
  const Eigen::Matrix3d m = s1 + s2 * t;
  Eigen::Matrix3d reduced;
  reduced.row(0) = m.row(2) / 2;
  reduced.row(1) = -m.row(1);
  reduced.row(2) = m.row(0) / 2;
  Eigen::EigenSolver<Eigen::Matrix3d> solver(reduced);
  Eigen::VectorXd conic(6);
  bool found = false;
  for (int n = 0; n < 3 && !found; ++n) {
    const Eigen::Vector3d v = solver.eigenvectors().col(n).real();
    if (4 * v[0] * v[2] - v[1] * v[1] > 0) {
      conic << v, t * v;
      found = true;
    }
  }
  if (!found) FailFit("the points do not describe an ellipse");
  return conic;
}

Ellipse2 FromConic(const Eigen::VectorXd& c) {
  Eigen::Matrix2d quad;
  quad << c[0], c[1] / 2, c[1] / 2, c[2];
  Ellipse2 e;
  e.centre = quad.ldlt().solve(Eigen::Vector2d(-c[3] / 2, -c[4] / 2));
  const double f = c[5] + (c[3] * e.centre.x() + c[4] * e.centre.y()) / 2;
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> solver(quad);
  // The smaller eigenvalue belongs to the longer axis.
  e.a = std::sqrt(std::fabs(f / solver.eigenvalues()[0]));
  e.b = std::sqrt(std::fabs(f / solver.eigenvalues()[1]));
  const Eigen::Vector2d major = solver.eigenvectors().col(0);
  e.theta = std::atan2(major.y(), major.x());
  return e;
}

// Signed distance of a point from the ellipse, by Newton on the parameter
// of the nearest point; positive outside.
double EllipseDistance(const Eigen::Vector2d& p, const Ellipse2& e) {
  const double cs = std::cos(e.theta), sn = std::sin(e.theta);
  const Eigen::Vector2d w = p - e.centre;
  const double x = w.x() * cs + w.y() * sn;
  const double y = -w.x() * sn + w.y() * cs;
  double t = std::atan2(e.a * y, e.b * x);
  for (int n = 0; n < 20; ++n) {
    const double ct = std::cos(t), st = std::sin(t);
    // f(t) = derivative of half the squared distance.
    const double f = (e.a * e.a - e.b * e.b) * st * ct - x * e.a * st + y * e.b * ct;
    const double df = (e.a * e.a - e.b * e.b) * (ct * ct - st * st) - x * e.a * ct - y * e.b * st;
    if (df == 0) break;
    const double step = f / df;
    t -= step;
    if (std::fabs(step) < 1e-15) break;
  }
  const double dist = std::hypot(x - e.a * std::cos(t), y - e.b * std::sin(t));
  const double level = (x / e.a) * (x / e.a) + (y / e.b) * (y / e.b);
  return level >= 1 ? dist : -dist;
}

Ellipse2 FromParams(const Eigen::VectorXd& q) {
  return {{q[0], q[1]}, std::fabs(q[2]), std::fabs(q[3]), q[4]};
}

}  // namespace

FitResult FitEllipse(const Points& points) {
  RequirePoints(points.size(), 5, "ellipse");
  const PrincipalAxes pa = PrincipalAxesOf(points);
  if (pa.spread[1] <= 1e-12 * (pa.spread[2] + 1e-300))
    FailFit("the points of an ellipse lie on a line");
  const Eigen::Vector3d normal = Canonical(pa.axes.col(0));
  // The in-plane frame follows the working plane the normal is closest to,
  // so the angle of the major axis reads as in that plane (XY from X, YZ
  // from Y, ZX from Z).
  Eigen::Index axis = 0;
  normal.cwiseAbs().maxCoeff(&axis);
  const Eigen::Vector3d first = Eigen::Vector3d::Unit((axis + 1) % 3);
  const Eigen::Vector3d u = (first - first.dot(normal) * normal).normalized();
  const Eigen::Vector3d v = normal.cross(u);
  auto flat = InPlane(points, pa.centroid, u, v);
  // Scaled to unit spread so the conic's normal equations are well conditioned.
  const double scale = std::sqrt(pa.spread[2] / static_cast<double>(points.size())) + 1e-300;
  std::vector<Eigen::Vector2d> scaled;
  for (const auto& p : flat) scaled.push_back(p / scale);
  Ellipse2 start = FromConic(DirectEllipseConic(scaled));
  Eigen::VectorXd params(5);
  params << start.centre * scale, start.a * scale, start.b * scale, start.theta;
  const auto count = static_cast<Eigen::Index>(flat.size());
  LevenbergMarquardt(
      [&](const Eigen::VectorXd& q, Eigen::VectorXd& r) {
        const Ellipse2 e = FromParams(q);
        for (Eigen::Index n = 0; n < count; ++n) {
          r[n] = EllipseDistance(flat[static_cast<size_t>(n)], e);
        }
      },
      count, params);
  Ellipse2 e = FromParams(params);
  if (e.b > e.a) {
    std::swap(e.a, e.b);
    e.theta += std::numbers::pi / 2;
  }
  double degrees = std::fmod(e.theta * 180 / std::numbers::pi, 180.0);
  if (degrees < 0) degrees += 180;
  FitResult result;
  result.kind = FitKind::Ellipse;
  result.position = ToVec(pa.centroid + e.centre.x() * u + e.centre.y() * v);
  result.direction = ToVec(normal);
  result.major_axis = ToVec(std::cos(e.theta) * u + std::sin(e.theta) * v);
  result.diameter = 2 * e.a;
  result.diameter2 = 2 * e.b;
  result.angle = degrees;
  for (const auto& p : flat) result.residuals.push_back(EllipseDistance(p, e));
  return result;
}

}  // namespace kenvar::sim::fit
