// Circles and spheres: an algebraic (Kasa) solution refined by
// Levenberg-Marquardt on the radial distances.

#include "sim/fit/fit_features.h"

namespace kenvar::sim::fit {

FitResult FitCircle(const Points& points) {
  RequirePoints(points.size(), 3, "circle");
  const PrincipalAxes pa = PrincipalAxesOf(points);
  // A second spread near zero next to the largest means collinear points. The 1e-300 term lets
  // coincident points, where every spread is 0, fail as well.
  if (pa.spread[1] <= 1e-12 * (pa.spread[2] + 1e-300))
    FailFit("the points of a circle lie on a line");
  const Eigen::Vector3d u = pa.axes.col(2);
  const Eigen::Vector3d v = pa.axes.col(1);
  const auto flat = InPlane(points, pa.centroid, u, v);
  const Eigen::Vector3d start = AlgebraicCircle(flat);
  // The parameters are the centre (relative to the centroid, in the u, v plane) and the radius;
  // each residual is a point's distance from that centre minus the radius.
  Eigen::VectorXd params = start;
  const auto count = static_cast<Eigen::Index>(flat.size());
  LevenbergMarquardt(
      [&](const Eigen::VectorXd& q, Eigen::VectorXd& r) {
        for (Eigen::Index n = 0; n < count; ++n) {
          r[n] = (flat[static_cast<size_t>(n)] - Eigen::Vector2d(q[0], q[1])).norm() - q[2];
        }
      },
      count, params);
  FitResult result;
  result.kind = FitKind::Circle;
  result.position = ToVec(pa.centroid + params[0] * u + params[1] * v);
  // Column 0 is used as the plane's normal, while columns 2 and 1 span the plane.
  result.direction = ToVec(Canonical(pa.axes.col(0)));
  result.diameter = 2 * params[2];
  for (const auto& p : flat) result.residuals.push_back((p - params.head<2>()).norm() - params[2]);
  return result;
}

FitResult FitSphere(const Points& points) {
  RequirePoints(points.size(), 4, "sphere");
  const PrincipalAxes pa = PrincipalAxesOf(points);
  // A smallest spread near zero means the points are coplanar, and a plane does not fix a sphere.
  if (pa.spread[0] <= 1e-12 * (pa.spread[2] + 1e-300))
    FailFit("the points of a sphere lie in a plane");
  // |p|² + D·p + G = 0 around the centroid, for conditioning.
  const auto count = static_cast<Eigen::Index>(points.size());
  Eigen::MatrixXd a(count, 4);
  Eigen::VectorXd b(count);
  for (Eigen::Index n = 0; n < count; ++n) {
    const Eigen::Vector3d p = points[static_cast<size_t>(n)] - pa.centroid;
    a.row(n) << p.x(), p.y(), p.z(), 1.0;
    b[n] = -p.squaredNorm();
  }
  const Eigen::Vector4d s = a.colPivHouseholderQr().solve(b);
  // Here D = -2c and G = |c|² - r², so r² = |c|² - G. Example: points at radius 2 around the
  // centroid give D = 0 and G = -4, so r is 2.
  const Eigen::Vector3d centre = -s.head<3>() / 2;
  Eigen::VectorXd params(4);
  // Clamped at zero for the case where noise makes |c|² - G negative.
  params << centre, std::sqrt(std::max(centre.squaredNorm() - s[3], 0.0));
  LevenbergMarquardt(
      [&](const Eigen::VectorXd& q, Eigen::VectorXd& r) {
        for (Eigen::Index n = 0; n < count; ++n) {
          r[n] = (points[static_cast<size_t>(n)] - pa.centroid - q.head<3>()).norm() - q[3];
        }
      },
      count, params);
  FitResult result;
  result.kind = FitKind::Sphere;
  const Eigen::Vector3d fitted = pa.centroid + params.head<3>();
  result.position = ToVec(fitted);
  result.diameter = 2 * params[3];
  // Residuals are positive outside the sphere.
  for (const auto& p : points) result.residuals.push_back((p - fitted).norm() - params[3]);
  return result;
}

}  // namespace kenvar::sim::fit
