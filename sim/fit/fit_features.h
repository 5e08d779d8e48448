#pragma once
// The uncompensated fit of each feature; best_fit.cpp picks one and applies
// the probe compensation. Residuals are signed orthogonal distances.

#include "sim/fit/fit_math.h"

namespace kenvar::sim::fit {

FitResult FitPlane(const Points& points);
FitResult FitLine(const Points& points);
FitResult FitCircle(const Points& points);
FitResult FitSphere(const Points& points);
FitResult FitCylinder(const Points& points);
FitResult FitCone(const Points& points);
FitResult FitEllipse(const Points& points);

// A direction turned so that its largest component is positive, so repeated
// fits of the same feature report the same vector.
Eigen::Vector3d Canonical(const Eigen::Vector3d& direction);

// Points in the plane through `origin` spanned by u and v, as 2-D coordinates.
std::vector<Eigen::Vector2d> InPlane(const Points& points, const Eigen::Vector3d& origin,
                                     const Eigen::Vector3d& u, const Eigen::Vector3d& v);

}  // namespace kenvar::sim::fit
