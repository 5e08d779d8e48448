#pragma once
// Least-squares best fit of scanned points to the features the host fits
// after a scan ("bp" plane, "b2" line, "bc" circle, "bs" sphere, "bi"
// cylinder, "bk" cone, "bd" ellipse). Each fit starts from a linear
// (algebraic or principal-axis) solution and refines it by Levenberg-Marquardt
// on the orthogonal distances, then applies the probe compensation and
// reports the values the host reads back.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sim/output/scan_point.h"

namespace kenvar::sim::fit {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

enum class FitKind { Plane, Line, Circle, Sphere, Cylinder, Cone, Ellipse };

// The feature library's best-fit codes ("bp", "b2", "bc", "bs", "bi", "bk", "bd").
std::optional<FitKind> FitKindFromCode(std::string_view code);
// The host feature type code of a fitted feature: 2, 3, 5, 8, 11, 14, 17.
int FeatureTypeOf(FitKind kind);

// Probe compensation: the probe centre was inside ("int") or outside ("ext")
// the feature, or, for lines and planes, touched moving along an axis ("+x"..).
enum class Compensation { Off, Inside, Outside, PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ };
// The wizards' texts, in any case; an unknown text gives std::nullopt.
std::optional<Compensation> CompensationFromText(std::string_view text);

struct FitOptions {
  Compensation compensation = Compensation::Off;
  double probe_radius = 0;
};

struct [[nodiscard]] FitResult {
  FitKind kind = FitKind::Plane;
  // Centre (circle, sphere, ellipse), the centroid's foot on a plane or line,
  // the axis point level with the first end of the points (cylinder, cone).
  Vec3 position;
  // The axis point level with the other end (cylinder, cone); the line's end.
  Vec3 position2;
  // Unit normal (plane, circle, ellipse) or axis / line direction.
  Vec3 direction;
  Vec3 major_axis;        // ellipse: unit direction of the major axis
  double diameter = 0;    // circle, sphere, cylinder; cone at `position`; ellipse major
  double diameter2 = 0;   // ellipse minor; cone at `position2`
  double angle = 0;       // cone: included angle in degrees; ellipse: major axis angle
  double form_error = 0;  // largest minus smallest residual
  double rms = 0;
  // Signed distance of each point from the fitted (compensated) feature,
  // positive away from the material side of the fit: outward for round
  // features, along `direction` for planes.
  std::vector<double> residuals;
};

// Raises kenvar::Error when there are too few points for the feature or they
// do not define it (all on one line for a plane, for instance).
FitResult Fit(FitKind kind, std::span<const output::ScanPoint> points,
              const FitOptions& options = {});

// The actual values (column 0) of the host result rows, by DA index:
// 2..4 X, Y, Z; 5 DI; 6 RD; 7 AN; 13 FM; 14..16 I, J, K; 17 MR (ellipse:
// DI and RD the minor, MR the major radius, AN the major axis angle).
std::array<double, 18> ActualRows(const FitResult& result);

}  // namespace kenvar::sim::fit

namespace kenvar::sim::fit {

// A cylinder of two diameters on one axis: the points split by their
// distance from the common axis into the step measured first and the other.
struct StepCylinderFit {
  FitResult first;   // the step the first point lies on
  FitResult second;  // the other step
  // The host's feature type: 10 when the cylinder narrows after its first
  // step (reported from the second step), 12 when it widens (reported from
  // the first step, looking back along the axis).
  int feature_type = 10;
};

// The two steps when a cylinder fit of `points` leaves two clearly separate
// groups of residuals with enough points each; std::nullopt otherwise.
std::optional<StepCylinderFit> FitStepCylinder(std::span<const output::ScanPoint> points,
                                               const FitOptions& options = {});

// The actual values of a stepped cylinder's result rows (see ActualRows).
std::array<double, 18> StepActualRows(const StepCylinderFit& step);

}  // namespace kenvar::sim::fit
