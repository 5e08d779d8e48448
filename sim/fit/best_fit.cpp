/*
 * Fits scanned points to a feature and reports the values the host reads back. Fit rejects
 * non-finite points, dispatches on the kind to one fitter, then applies the probe compensation.
 * Round features get a radial offset and planes and lines a shift along the approach direction.
 * SetFormOf runs only after compensation, so it sees the compensated residuals. ActualRows then
 * lays the result into the host's 18 result rows.
 */
#include "sim/fit/best_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "sim/fit/fit_features.h"
#include "sim/output/name_table.h"

namespace kenvar::sim::fit {
namespace {

Eigen::Vector3d ToEigen(const Vec3& v) {
  return {v.x, v.y, v.z};
}

// The unit axis a probe moved along for the axis compensations; zero otherwise.
Eigen::Vector3d ApproachAxis(Compensation compensation) {
  switch (compensation) {
    case Compensation::PlusX:
      return Eigen::Vector3d::UnitX();
    case Compensation::MinusX:
      return -Eigen::Vector3d::UnitX();
    case Compensation::PlusY:
      return Eigen::Vector3d::UnitY();
    case Compensation::MinusY:
      return -Eigen::Vector3d::UnitY();
    case Compensation::PlusZ:
      return Eigen::Vector3d::UnitZ();
    case Compensation::MinusZ:
      return -Eigen::Vector3d::UnitZ();
    default:
      return Eigen::Vector3d::Zero();
  }
}

// The probe centre lies one probe radius off the surface: inside a bore the
// surface is farther out, around a shaft nearer in.
double RadialOffset(const FitOptions& options) {
  switch (options.compensation) {
    case Compensation::Inside:
      return options.probe_radius;
    case Compensation::Outside:
      return -options.probe_radius;
    default:
      return 0;
  }
}

void CompensateRound(FitResult& result, const FitOptions& options) {
  const double offset = RadialOffset(options);
  if (offset == 0) return;
  // A cone's surface moves by the offset across it, its radius by more.
  const double radial = result.kind == FitKind::Cone
                            ? offset / std::cos(result.angle / 2 * std::acos(-1.0) / 180)
                            : offset;
  result.diameter += 2 * radial;
  if (result.kind == FitKind::Cone || result.kind == FitKind::Ellipse ||
      result.kind == FitKind::Cylinder) {
    result.diameter2 += 2 * radial;
  }
  // Each point keeps its place while the surface moves out by the offset, so its signed distance
  // drops by that offset.
  for (double& r : result.residuals) r -= offset;
}

// Planes and lines move towards the material, the way the probe travelled;
// the reported direction then points out of the material.
void CompensateFlat(FitResult& result, const Points& points, const FitOptions& options) {
  const Eigen::Vector3d axis = ApproachAxis(options.compensation);
  if (axis.isZero()) return;
  Eigen::Vector3d shift;
  if (result.kind == FitKind::Plane) {
    const Eigen::Vector3d n = ToEigen(result.direction);
    // The normal is turned to point along the travel. Example: a MinusZ touch with normal (0,0,1)
    // gives a shift of (0,0,-1), and the reported direction is (0,0,1).
    shift = n.dot(axis) >= 0 ? n : Eigen::Vector3d(-n);
  } else {
    const Eigen::Vector3d d = ToEigen(result.direction);
    // Only the part of the approach across the line moves it. Example: a line along X touched with
    // PlusY gives a shift of (0,1,0).
    shift = axis - axis.dot(d) * d;
    if (shift.norm() < 1e-9) return;  // moving along the line itself
    shift.normalize();
  }
  const Eigen::Vector3d position = ToEigen(result.position) + options.probe_radius * shift;
  result.position = ToVec(position);
  if (result.kind == FitKind::Line) {
    result.position2 = ToVec(ToEigen(result.position2) + options.probe_radius * shift);
    // The line's direction stays its own, so the side out of the material goes in major_axis.
    result.major_axis = ToVec(-shift);
  } else {
    result.direction = ToVec(-shift);
  }
  // Residuals are recomputed as distances along the outward side from the shifted position,
  // positive out of the material.
  for (size_t n = 0; n < points.size(); ++n)
    result.residuals[n] = (points[n] - position).dot(-shift);
}

}  // namespace

std::optional<FitKind> FitKindFromCode(std::string_view code) {
  static constexpr std::array<std::pair<const char*, FitKind>, 7> kCodes{{
      {"bp", FitKind::Plane},
      {"b2", FitKind::Line},
      {"bc", FitKind::Circle},
      {"bs", FitKind::Sphere},
      {"bi", FitKind::Cylinder},
      {"bk", FitKind::Cone},
      {"bd", FitKind::Ellipse},
  }};
  return output::LookupNoCase(kCodes, code);
}

int FeatureTypeOf(FitKind kind) {
  // Indexed by the enumerator's value, so this order must follow FitKind: Plane gives 2 and
  // Ellipse gives 17.
  static constexpr std::array<int, 7> kTypes{2, 3, 5, 8, 11, 14, 17};
  return kTypes[static_cast<size_t>(kind)];
}

std::optional<Compensation> CompensationFromText(std::string_view text) {
  static constexpr std::array<std::pair<const char*, Compensation>, 9> kTexts{{
      {"off", Compensation::Off},
      {"int", Compensation::Inside},
      {"ext", Compensation::Outside},
      {"+x", Compensation::PlusX},
      {"-x", Compensation::MinusX},
      {"+y", Compensation::PlusY},
      {"-y", Compensation::MinusY},
      {"+z", Compensation::PlusZ},
      {"-z", Compensation::MinusZ},
  }};
  return output::LookupNoCase(kTexts, text);
}

FitResult Fit(FitKind kind, std::span<const output::ScanPoint> input, const FitOptions& options) {
  const Points points = ToEigen(input);
  for (const auto& p : points) {
    if (!p.allFinite()) FailFit("a point has a value that is not a number");
  }
  FitResult result;
  // There is no default case; each of the seven kinds has its case.
  switch (kind) {
    case FitKind::Plane:
      result = FitPlane(points);
      break;
    case FitKind::Line:
      result = FitLine(points);
      break;
    case FitKind::Circle:
      result = FitCircle(points);
      break;
    case FitKind::Sphere:
      result = FitSphere(points);
      break;
    case FitKind::Cylinder:
      result = FitCylinder(points);
      break;
    case FitKind::Cone:
      result = FitCone(points);
      break;
    case FitKind::Ellipse:
      result = FitEllipse(points);
      break;
  }
  // A mismatched compensation does nothing: an axis text on a round feature gives a zero offset,
  // and "int" or "ext" on a plane gives a zero axis.
  if (kind == FitKind::Plane || kind == FitKind::Line) {
    CompensateFlat(result, points, options);
  } else {
    CompensateRound(result, options);
  }
  SetFormOf(result);
  return result;
}

std::array<double, 18> ActualRows(const FitResult& result) {
  // Rows the result does not fill stay 0.
  std::array<double, 18> rows{};
  rows[2] = result.position.x;
  rows[3] = result.position.y;
  rows[4] = result.position.z;
  // Example: an ellipse of diameters 10 and 6 gives DI 6, RD 3 and MR 5.
  if (result.kind == FitKind::Ellipse) {
    rows[5] = result.diameter2;
    rows[6] = result.diameter2 / 2;
    rows[7] = result.angle;
    rows[17] = result.diameter / 2;
  } else {
    rows[5] = result.diameter;
    rows[6] = result.diameter / 2;
    rows[7] = result.angle;
  }
  rows[13] = result.form_error;
  rows[14] = result.direction.x;
  rows[15] = result.direction.y;
  rows[16] = result.direction.z;
  return rows;
}

}  // namespace kenvar::sim::fit
