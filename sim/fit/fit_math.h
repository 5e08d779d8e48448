#pragma once
// Shared numerics of the fits: Eigen conversions, principal axes, a frame
// around a direction and a small Levenberg-Marquardt solver.

#include <Eigen/Dense>
#include <functional>
#include <span>
#include <string>

#include "sim/fit/best_fit.h"

namespace kenvar::sim::fit {

using Points = std::vector<Eigen::Vector3d>;

Points ToEigen(std::span<const output::ScanPoint> points);
Vec3 ToVec(const Eigen::Vector3d& v);
Eigen::Vector3d Centroid(const Points& points);

// Eigenvectors of the scatter matrix, columns sorted by ascending eigenvalue.
struct PrincipalAxes {
  Eigen::Vector3d centroid;
  Eigen::Matrix3d axes;
  Eigen::Vector3d spread;  // eigenvalues, ascending
};
PrincipalAxes PrincipalAxesOf(const Points& points);

// Two unit vectors that complete `direction` to a right-handed frame.
void Perpendiculars(const Eigen::Vector3d& direction, Eigen::Vector3d& u, Eigen::Vector3d& v);

// Minimises the sum of squared residuals over `params`. The residual function
// fills a vector of the fixed size it was given.
using ResidualFn = std::function<void(const Eigen::VectorXd& params, Eigen::VectorXd& residuals)>;
void LevenbergMarquardt(const ResidualFn& fn, Eigen::Index residual_count, Eigen::VectorXd& params,
                        int max_iterations = 100);

// A circle through 2-D points, algebraic (Kasa) solution: centre and radius.
Eigen::Vector3d AlgebraicCircle(const std::vector<Eigen::Vector2d>& points);

[[noreturn]] void FailFit(const std::string& why);
void RequirePoints(size_t count, size_t needed, const char* feature);

// Form error and rms of the residuals, stored into the result.
void SetFormOf(FitResult& result);

}  // namespace kenvar::sim::fit
