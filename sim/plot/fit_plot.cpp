/*
 * Draws the form deviations of a best-fit result into a PNG and returns the magnification it used.
 * Round features (circle, sphere, cylinder, ellipse) get a polar plot. It shows the fitted
 * outline, with each point at its angle around the centre and at the outline radius plus its
 * magnified residual. Planes, lines and cones get a profile along the feature, with each residual
 * drawn as a stem from the nominal line. A magnification above zero in the request is used as
 * given; otherwise ChooseMagnification picks one from the largest residual and the feature's
 * extent.
 */
#include "sim/plot/fit_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sim/fit/fit_math.h"
#include "sim/plot/magnification.h"

namespace kenvar::sim::plot {
namespace {

using fit::FitKind;
using fit::FitResult;

constexpr double kPi = std::numbers::pi;

Eigen::Vector3d E(const fit::Vec3& v) {
  return {v.x, v.y, v.z};
}

const char* NameOf(FitKind kind) {
  static constexpr const char* kNames[] = {"Plane",    "Line", "Circle", "Sphere",
                                           "Cylinder", "Cone", "Ellipse"};
  // The table is indexed by the enumerator's value, so it has to list the names in FitKind's
  // order.
  return kNames[static_cast<int>(kind)];
}

double LargestResidual(const FitResult& r) {
  // Returns the largest absolute residual, or 0 when there are none.
  double largest = 0;
  for (double d : r.residuals) largest = std::max(largest, std::fabs(d));
  return largest;
}

bool IsPolar(FitKind kind) {
  return kind == FitKind::Circle || kind == FitKind::Sphere || kind == FitKind::Cylinder ||
         kind == FitKind::Ellipse;
}

// The drawing plane of a polar plot: across the axis, or for a sphere the
// plane the points spread most in.
struct PolarFrame {
  Eigen::Vector3d centre, u, v;
};

PolarFrame PolarFrameOf(const FitPlotRequest& request) {
  const FitResult& r = request.result;
  PolarFrame f{E(r.position), {}, {}};
  // For a sphere, u and v come from the principal axes of the points rather than from a fitted
  // direction.
  if (r.kind == FitKind::Sphere) {
    const auto pa = fit::PrincipalAxesOf(fit::ToEigen(request.points));
    f.u = pa.axes.col(2);
    f.v = pa.axes.col(0).cross(f.u);
  } else if (r.kind == FitKind::Ellipse) {
    f.u = E(r.major_axis);
    // Angle 0 then lies on the major axis, which OutlineRadius relies on when it puts the a
    // semi-axis along u.
    f.v = E(r.direction).cross(f.u);
  } else {
    // Any two directions perpendicular to the axis will do here, because the outline is a circle.
    fit::Perpendiculars(E(r.direction), f.u, f.v);
  }
  return f;
}

// Radius of the fitted outline at polar angle phi (the ellipse's a axis is u).
double OutlineRadius(const FitResult& r, double phi) {
  if (r.kind != FitKind::Ellipse) return r.diameter / 2;
  const double a = r.diameter / 2, b = r.diameter2 / 2;
  // This is the polar form of an ellipse about its centre. With a = 5 and b = 3, phi 0 gives 15/3
  // = 5 and phi 90 degrees gives 15/5 = 3.
  return a * b / std::hypot(b * std::cos(phi), a * std::sin(phi));
}

void DrawPolar(Canvas& canvas, const FitPlotRequest& request, double magnification) {
  const FitResult& r = request.result;
  const PolarFrame f = PolarFrameOf(request);
  // The box must hold the outline plus the furthest magnified point. It is symmetric about 0, so
  // the plot centre is the feature centre.
  const double outer = r.diameter / 2 + magnification * LargestResidual(r);
  canvas.FitToBox(
      Eigen::AlignedBox2d(Eigen::Vector2d::Constant(-outer), Eigen::Vector2d::Constant(outer)));
  std::vector<Eigen::Vector2d> outline;
  // The outline is 360 one-degree steps, closed by Polyline.
  for (int n = 0; n < 360; ++n) {
    const double phi = n * kPi / 180;
    outline.push_back(
        canvas.ToPage(OutlineRadius(r, phi) * Eigen::Vector2d(std::cos(phi), std::sin(phi))));
  }
  canvas.Polyline(outline, colors::kFeature, 1.5, true);
  const Eigen::Vector2d centre = canvas.ToPage(Eigen::Vector2d::Zero());
  canvas.Line(centre - Eigen::Vector2d(6, 0), centre + Eigen::Vector2d(6, 0), colors::kGrey, 1);
  canvas.Line(centre - Eigen::Vector2d(0, 6), centre + Eigen::Vector2d(0, 6), colors::kGrey, 1);
  // Points and residuals are paired by index; any extra entries in either are left out.
  for (size_t n = 0; n < request.points.size() && n < r.residuals.size(); ++n) {
    const auto& p = request.points[n];
    const Eigen::Vector3d w = Eigen::Vector3d(p.x, p.y, p.z) - f.centre;
    const double phi = std::atan2(w.dot(f.v), w.dot(f.u));
    // For a circle of diameter 20 at magnification 1000, a residual of 0.002 gives a radius of 10
    // + 2 = 12 model units.
    const double radius = OutlineRadius(r, phi) + magnification * r.residuals[n];
    const Eigen::Vector2d at =
        canvas.ToPage(radius * Eigen::Vector2d(std::cos(phi), std::sin(phi)));
    // A zero residual is drawn in the outside colour.
    canvas.Dot(at, 2.5, r.residuals[n] >= 0 ? colors::kOver : colors::kUnder);
  }
}

// Position along the feature for a profile plot.
std::vector<double> AlongFeature(const FitPlotRequest& request) {
  const FitResult& r = request.result;
  Eigen::Vector3d along = E(r.direction);
  if (r.kind == FitKind::Plane) {
    // For a plane, the profile runs along a principal axis of its points instead of r.direction.
    along = fit::PrincipalAxesOf(fit::ToEigen(request.points)).axes.col(2);
  }
  std::vector<double> s;
  for (const auto& p : request.points) {
    // The signed distance from r.position along the chosen direction.
    s.push_back((Eigen::Vector3d(p.x, p.y, p.z) - E(r.position)).dot(along));
  }
  return s;
}

// Reference height at s: 0 for planes and lines, the radius for a cone.
double ProfileBase(const FitResult& r, double s, double length) {
  if (r.kind != FitKind::Cone || length <= 0) return 0;
  // The radius is interpolated linearly from diameter/2 at s = 0 to diameter2/2 at s = length.
  // Diameters 10 and 20, length 50 and s = 25 give (10 + 10 * 0.5) / 2 = 7.5.
  return (r.diameter + (r.diameter2 - r.diameter) * s / length) / 2;
}

void DrawProfile(Canvas& canvas, const FitPlotRequest& request, double magnification) {
  const FitResult& r = request.result;
  const auto s = AlongFeature(request);
  const double length = (E(r.position2) - E(r.position)).norm();
  Eigen::AlignedBox2d box;
  for (size_t n = 0; n < s.size() && n < r.residuals.size(); ++n) {
    box.extend(
        Eigen::Vector2d(s[n], ProfileBase(r, s[n], length) + magnification * r.residuals[n]));
    // Both the magnified point and its nominal height go into the box, so every stem fits the
    // page.
    box.extend(Eigen::Vector2d(s[n], ProfileBase(r, s[n], length)));
  }
  // For a cone the box reaches down to 0, so the grey axis line drawn below stays in view.
  if (r.kind == FitKind::Cone) box.extend(Eigen::Vector2d(box.min().x(), 0));
  canvas.FitToBox(box);
  // With no points the box is empty, and the nominal line shrinks to a single spot at 0.
  const double first = box.isEmpty() ? 0 : box.min().x(), last = box.isEmpty() ? 0 : box.max().x();
  canvas.Line(canvas.ToPage({first, ProfileBase(r, first, length)}),
              canvas.ToPage({last, ProfileBase(r, last, length)}), colors::kFeature, 1.5);
  if (r.kind == FitKind::Cone) {
    canvas.Line(canvas.ToPage({first, 0}), canvas.ToPage({last, 0}), colors::kLightGrey, 1);
  }
  for (size_t n = 0; n < s.size() && n < r.residuals.size(); ++n) {
    const double base = ProfileBase(r, s[n], length);
    const Eigen::Vector2d from = canvas.ToPage({s[n], base});
    const Eigen::Vector2d to = canvas.ToPage({s[n], base + magnification * r.residuals[n]});
    const Rgb color = r.residuals[n] >= 0 ? colors::kOver : colors::kUnder;
    canvas.Line(from, to, color, 1);
    canvas.Dot(to, 2.2, color);
  }
}

std::string SizeText(const FitResult& r) {
  switch (r.kind) {
    case FitKind::Circle:
    case FitKind::Sphere:
    case FitKind::Cylinder:
      return "Diameter " + ShortNumber(r.diameter, 7) + "    ";
    case FitKind::Ellipse:
      return "Diameters " + ShortNumber(r.diameter, 7) + " x " + ShortNumber(r.diameter2, 7) +
             "    ";
    case FitKind::Cone:
      return "Angle " + ShortNumber(r.angle, 5) + " deg    ";
    default:
      return {};
  }
}

}  // namespace

double DrawFitPlot(const std::filesystem::path& picture, const FitPlotRequest& request) {
  const FitResult& r = request.result;
  const bool polar = IsPolar(r.kind);
  // The extent is the radius for round features and the distance between the two fitted positions
  // otherwise.
  double extent = polar ? r.diameter / 2 : (E(r.position2) - E(r.position)).norm();
  if (r.kind == FitKind::Plane && !request.points.empty()) {
    const auto s = AlongFeature(request);
    // For a plane, the extent is instead the spread of its points along the profile direction.
    extent = *std::max_element(s.begin(), s.end()) - *std::min_element(s.begin(), s.end());
  }
  const double magnification = request.magnification > 0
                                   ? request.magnification
                                   : ChooseMagnification(LargestResidual(r), extent, 0.15);
  Canvas canvas(request.size);
  canvas.Title(std::string(NameOf(r.kind)) + " best fit - form deviations");
  if (polar) {
    DrawPolar(canvas, request, magnification);
  } else {
    DrawProfile(canvas, request, magnification);
  }
  // SizeText ends in four spaces, or is empty for planes and lines, so "Form" follows with the
  // same spacing either way.
  canvas.Legend(0, "Points " + std::to_string(request.points.size()) + "    " + SizeText(r) +
                       "Form " + ShortNumber(r.form_error, 5) + "    Magnification " +
                       ShortNumber(magnification));
  const Rgb outside = colors::kOver, inside = colors::kUnder;
  canvas.Legend(1, "Outside the fitted feature", &outside);
  canvas.Legend(2, "Inside the fitted feature", &inside);
  canvas.SavePng(picture);
  // The magnification is returned so the caller can report the one actually used, including one
  // that was chosen automatically.
  return magnification;
}

}  // namespace kenvar::sim::plot
