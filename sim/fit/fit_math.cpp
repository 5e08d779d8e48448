/*
 * Shared numerics of the feature fits: scan points become Eigen vectors, the centroid and the
 * eigenvectors of the scatter matrix give principal axes, a direction is completed to a frame, and
 * a Levenberg-Marquardt loop minimises squared residuals with a forward-difference Jacobian. The
 * loop calls the residual function many times with parameter vectors of one fixed size and reuses
 * the current residuals as the Jacobian's base. A fit fills its residuals first and then calls
 * SetFormOf; RequirePoints and FailFit raise the errors a fit reports.
 */
#include "sim/fit/fit_math.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"

namespace kenvar::sim::fit {

Points ToEigen(std::span<const output::ScanPoint> points) {
  Points result;
  result.reserve(points.size());
  for (const auto& p : points) result.emplace_back(p.x, p.y, p.z);
  return result;
}

Vec3 ToVec(const Eigen::Vector3d& v) {
  return {v.x(), v.y(), v.z()};
}

Eigen::Vector3d Centroid(const Points& points) {
  Eigen::Vector3d sum = Eigen::Vector3d::Zero();
  for (const auto& p : points) sum += p;
  // With no points this divides zero by zero and every component is NaN, so the fits check the
  // count first.
  return sum / static_cast<double>(points.size());
}

PrincipalAxes PrincipalAxesOf(const Points& points) {
  PrincipalAxes result;
  result.centroid = Centroid(points);
  Eigen::Matrix3d scatter = Eigen::Matrix3d::Zero();
  for (const auto& p : points) {
    const Eigen::Vector3d d = p - result.centroid;
    scatter += d * d.transpose();
  }
  // Eigen returns the eigenvalues ascending, so column 0 is the direction of least spread (a
  // plane's normal) and column 2 the direction of most spread (a line's direction).
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(scatter);
  result.axes = solver.eigenvectors();
  result.spread = solver.eigenvalues();
  return result;
}

void Perpendiculars(const Eigen::Vector3d& direction, Eigen::Vector3d& u, Eigen::Vector3d& v) {
  const Eigen::Vector3d d = direction.normalized();
  // The helper axis must not be nearly parallel to d. For d = (1,0,0), |x| is not below 0.9, so Y
  // is used: u = X×Y = (0,0,1) and v = d×u = (0,-1,0).
  const Eigen::Vector3d helper =
      std::fabs(d.x()) < 0.9 ? Eigen::Vector3d::UnitX() : Eigen::Vector3d::UnitY();
  u = d.cross(helper).normalized();
  v = d.cross(u);
}

namespace {

Eigen::MatrixXd NumericJacobian(const ResidualFn& fn, const Eigen::VectorXd& params,
                                const Eigen::VectorXd& base) {
  Eigen::MatrixXd jacobian(base.size(), params.size());
  Eigen::VectorXd shifted = params;
  Eigen::VectorXd value(base.size());
  for (Eigen::Index k = 0; k < params.size(); ++k) {
    // The step scales with the parameter, with a floor of 1: a parameter of 250 is stepped by
    // 2.5e-5, and a parameter near zero by 1e-7.
    const double step = 1e-7 * std::max(1.0, std::fabs(params[k]));
    shifted[k] = params[k] + step;
    fn(shifted, value);
    jacobian.col(k) = (value - base) / step;
    // Restoring the entry keeps each column the effect of one parameter alone.
    shifted[k] = params[k];
  }
  return jacobian;
}

}  // namespace

void LevenbergMarquardt(const ResidualFn& fn, Eigen::Index residual_count, Eigen::VectorXd& params,
                        int max_iterations) {
  Eigen::VectorXd residuals(residual_count);
  Eigen::VectorXd trial_residuals(residual_count);
  fn(params, residuals);
  double cost = residuals.squaredNorm();
  // Lambda persists across outer iterations. It falls tenfold after each accepted step (floor
  // 1e-12) and rises tenfold after each rejected one, for at most 20 tries per Jacobian.
  double lambda = 1e-3;
  for (int iteration = 0; iteration < max_iterations; ++iteration) {
    const Eigen::MatrixXd jacobian = NumericJacobian(fn, params, residuals);
    const Eigen::MatrixXd normal = jacobian.transpose() * jacobian;
    const Eigen::VectorXd gradient = jacobian.transpose() * residuals;
    bool improved = false;
    for (int attempt = 0; attempt < 20 && !improved; ++attempt) {
      Eigen::MatrixXd damped = normal;
      // The damping scales the diagonal rather than adding a constant. The 1e-12 keeps a parameter
      // whose Jacobian column is zero from making the system singular.
      damped.diagonal() += lambda * (normal.diagonal().array() + 1e-12).matrix();
      const Eigen::VectorXd step = damped.ldlt().solve(-gradient);
      const Eigen::VectorXd trial = params + step;
      fn(trial, trial_residuals);
      const double trial_cost = trial_residuals.squaredNorm();
      // A NaN or infinite trial cost counts as no improvement, so it only raises lambda.
      if (std::isfinite(trial_cost) && trial_cost < cost) {
        // Convergence is tested against the old parameters and cost, before they are replaced.
        // Either a relative cost drop below 1e-14 or a relative step below 1e-13 ends the solve.
        const bool converged = cost - trial_cost < 1e-14 * (cost + 1e-30) ||
                               step.norm() < 1e-13 * (params.norm() + 1e-13);
        params = trial;
        residuals = trial_residuals;
        cost = trial_cost;
        lambda = std::max(lambda / 10, 1e-12);
        improved = true;
        if (converged) return;
      } else {
        lambda *= 10;
      }
    }
    // Twenty rejected tries in a row end the solve with the last accepted parameters.
    if (!improved) return;
  }
}

Eigen::Vector3d AlgebraicCircle(const std::vector<Eigen::Vector2d>& points) {
  // x² + y² + D x + E y + F = 0, least squares in D, E, F.
  Eigen::MatrixXd a(points.size(), 3);
  Eigen::VectorXd b(points.size());
  for (size_t n = 0; n < points.size(); ++n) {
    const auto& p = points[n];
    a.row(static_cast<Eigen::Index>(n)) << p.x(), p.y(), 1.0;
    b[static_cast<Eigen::Index>(n)] = -(p.squaredNorm());
  }
  // Worked example: points on the unit circle centred at (1,0) satisfy x²+y²−2x = 0, so D = −2, E
  // = 0, F = 0, giving centre (1,0) and r² = 1 − 0 = 1.
  const Eigen::Vector3d s = a.colPivHouseholderQr().solve(b);
  const Eigen::Vector2d centre(-s[0] / 2, -s[1] / 2);
  const double r2 = centre.squaredNorm() - s[2];
  // A negative r² from noisy or degenerate points is clamped to radius 0. The result packs the
  // centre x, the centre y and the radius.
  return {centre.x(), centre.y(), std::sqrt(std::max(r2, 0.0))};
}

void FailFit(const std::string& why) {
  throw Error(5, "BestFit", why);
}

void RequirePoints(size_t count, size_t needed, const char* feature) {
  if (count < needed) {
    FailFit(std::string("a ") + feature + " needs at least " + std::to_string(needed) +
            " points, " + std::to_string(count) + " given");
  }
}

// Empty residuals leave form_error and rms untouched. For residuals −0.01, 0.02 and 0.005, form is
// 0.03 (high minus low) and rms is √(5.25e-4/3) ≈ 0.0132.
void SetFormOf(FitResult& result) {
  if (result.residuals.empty()) return;
  const auto [low, high] = std::minmax_element(result.residuals.begin(), result.residuals.end());
  result.form_error = *high - *low;
  double sum = 0;
  for (double r : result.residuals) sum += r * r;
  result.rms = std::sqrt(sum / static_cast<double>(result.residuals.size()));
}

}  // namespace kenvar::sim::fit
