/*
 * Tests fitting planes, circles, spheres, cylinders, cones, ellipses and lines to noisy points
 * sampled from shapes of known size and placement. Sampler produces the points from a parametric
 * surface, and Frame supplies a tilted orthonormal basis to place most of the shapes in. Each test
 * compares the FitResult fields against the known geometry, with tolerances given as multiples of
 * the sampling noise. Further tests cover probe-radius compensation, the Error thrown on
 * degenerate input, and the lookups from codes and texts to kinds and types.
 */
#include "sim/fit/best_fit.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/error.h"

namespace kenvar::sim::fit {
namespace {

using output::ScanPoint;
using output::ScanPoints;
constexpr double kPi = std::numbers::pi;
// Most tolerances below are multiples of this value, so changing it loosens or tightens every fit
// check together.
constexpr double kNoise = 0.002;  // standard deviation of the sampled points

// Converts a fit result vector so it can use Eigen's dot, norm and normalized.
Eigen::Vector3d E(const Vec3& v) {
  return {v.x, v.y, v.z};
}

// Points p(s, t) on a surface with Gaussian noise along every axis.
class Sampler {
 public:
  // Takes one point at the centre of each cell of a count_s by count_t grid over the unit square,
  // never on its edges: count_s = 10 gives s = 0.05, 0.15, … 0.95.
  template <class Surface>
  ScanPoints Sample(int count_s, int count_t, Surface surface) {
    ScanPoints points;
    std::normal_distribution<double> noise(0, kNoise);
    for (int a = 0; a < count_s; ++a) {
      for (int b = 0; b < count_t; ++b) {
        const Eigen::Vector3d p = surface((a + 0.5) / count_s, (b + 0.5) / count_t);
        points.push_back({p.x() + noise(rng_), p.y() + noise(rng_), p.z() + noise(rng_)});
      }
    }
    return points;
  }

 private:
  // The fixed seed makes every run draw the same noise, and each test builds a new Sampler, so
  // each test's noise sequence starts from the same state.
  std::mt19937 rng_{42};
};

// A frame around a tilted axis, to keep the fits away from the easy cases.
struct Frame {
  Eigen::Vector3d origin{12.5, -40.25, 7.75};
  Eigen::Vector3d axis = Eigen::Vector3d(0.2, -0.3, 0.93).normalized();
  // unitOrthogonal gives a unit vector perpendicular to the axis, and the cross product below
  // completes a right-handed orthonormal basis.
  Eigen::Vector3d u = axis.unitOrthogonal();
  Eigen::Vector3d v = axis.cross(u);
};

// The absolute value accepts a fitted direction of either sign. Because 1 − |cos θ| ≈ θ²/2, a
// tolerance of 1e-5 allows about 0.0045 rad between the directions.
void ExpectParallel(const Vec3& got, const Eigen::Vector3d& want, double tolerance) {
  EXPECT_NEAR(std::fabs(E(got).normalized().dot(want.normalized())), 1.0, tolerance);
}

TEST(BestFit, PlaneThroughNoisyPoints) {
  Frame f;
  const auto points = Sampler().Sample(10, 10, [&](double s, double t) {
    // A 50 by 30 patch centred on the origin and spanned by u and v, so the plane's normal is the
    // frame's axis.
    return Eigen::Vector3d(f.origin + 50 * (s - 0.5) * f.u + 30 * (t - 0.5) * f.v);
  });
  const FitResult r = Fit(FitKind::Plane, points);
  ExpectParallel(r.direction, f.axis, 1e-5);
  // The fitted position may be anywhere in the plane, so only its offset along the normal is
  // checked.
  EXPECT_NEAR((E(r.position) - f.origin).dot(f.axis), 0, 3 * kNoise);
  // The form error must reflect the noise, with a lower and an upper bound, and must not sit at
  // zero.
  EXPECT_GT(r.form_error, 2 * kNoise);
  EXPECT_LT(r.form_error, 12 * kNoise);
  EXPECT_NEAR(r.rms, kNoise, kNoise / 2);
}

TEST(BestFit, CircleOnAPartialArc) {
  Frame f;
  const double radius = 22.5;
  const auto points = Sampler().Sample(60, 1, [&](double s, double) {
    // The 60 cell-centred samples run from 0.3 + 2.2·(0.5/60) to 2.5 − 2.2·(0.5/60) rad. Using
    // only part of the circle makes locating the centre harder than with a full ring.
    const double angle = 0.3 + s * 2.2;  // about 126 degrees of arc
    return Eigen::Vector3d(f.origin + radius * (std::cos(angle) * f.u + std::sin(angle) * f.v));
  });
  const FitResult r = Fit(FitKind::Circle, points);
  EXPECT_NEAR(r.diameter, 2 * radius, 10 * kNoise);
  EXPECT_NEAR((E(r.position) - f.origin).norm(), 0, 10 * kNoise);
  // A single ring constrains the normal less than the plane's patch does, hence the looser 1e-3.
  ExpectParallel(r.direction, f.axis, 1e-3);
}

TEST(BestFit, SphereCap) {
  const Eigen::Vector3d centre(-3, 4, 100);
  const double radius = 12.7;
  const auto points = Sampler().Sample(12, 12, [&](double s, double t) {
    // Polar angles stay below 1.2 rad (at most 1.15 after cell centring), so the sphere is only
    // sampled as a cap around +Z.
    const double polar = s * 1.2, azimuth = t * 2 * kPi;
    return Eigen::Vector3d(centre + radius * Eigen::Vector3d(std::sin(polar) * std::cos(azimuth),
                                                             std::sin(polar) * std::sin(azimuth),
                                                             std::cos(polar)));
  });
  const FitResult r = Fit(FitKind::Sphere, points);
  EXPECT_NEAR(r.diameter, 2 * radius, 6 * kNoise);
  EXPECT_NEAR((E(r.position) - centre).norm(), 0, 6 * kNoise);
}

TEST(BestFit, CylinderAlongATiltedAxis) {
  Frame f;
  const double radius = 8;
  const auto points = Sampler().Sample(24, 8, [&](double s, double t) {
    const double angle = s * 2 * kPi;
    // Eight rings at heights 40·t, with t running from 0.0625 to 0.9375, so the sampled heights
    // range from 2.5 to 37.5.
    return Eigen::Vector3d(f.origin + 40 * t * f.axis +
                           radius * (std::cos(angle) * f.u + std::sin(angle) * f.v));
  });
  const FitResult r = Fit(FitKind::Cylinder, points);
  EXPECT_NEAR(r.diameter, 2 * radius, 6 * kNoise);
  ExpectParallel(r.direction, f.axis, 1e-5);
  const Eigen::Vector3d off_axis = E(r.position) - f.origin;
  // Removes the along-axis part of the offset, since the fitted position only needs to lie on the
  // axis.
  EXPECT_NEAR((off_axis - off_axis.dot(f.axis) * f.axis).norm(), 0, 6 * kNoise);
  // The two positions are expected to bound the sampled length: 37.5 − 2.5 = 35 = 40·(1 − 1/8).
  EXPECT_NEAR((E(r.position2) - E(r.position)).norm(), 40 * (1 - 1.0 / 8), 0.1);
}

// A short wide cylinder: its axis is the smallest principal axis of the points.
TEST(BestFit, ShortCylinderFindsItsAxis) {
  const auto points = Sampler().Sample(36, 3, [&](double s, double t) {
    const double angle = s * 2 * kPi;
    return Eigen::Vector3d(50 * std::cos(angle), 50 * std::sin(angle), 5 * t);
  });
  const FitResult r = Fit(FitKind::Cylinder, points);
  // Radius 50 gives diameter 100, while the height only spans about 0.8 to 4.2.
  EXPECT_NEAR(r.diameter, 100, 6 * kNoise);
  ExpectParallel(r.direction, Eigen::Vector3d::UnitZ(), 1e-5);
}

TEST(BestFit, ConeAngleAndDiameters) {
  Frame f;
  const double half_angle = 15 * kPi / 180;
  const auto points = Sampler().Sample(24, 10, [&](double s, double t) {
    const double angle = s * 2 * kPi, h = 30 * t;
    // The radius grows by tan(15°) per unit of height, starting at 10 where h = 0.
    const double radius = 10 + h * std::tan(half_angle);
    return Eigen::Vector3d(f.origin + h * f.axis +
                           radius * (std::cos(angle) * f.u + std::sin(angle) * f.v));
  });
  const FitResult r = Fit(FitKind::Cone, points);
  // A half angle of 15° is expected back as 30, so r.angle holds the full included angle in
  // degrees.
  EXPECT_NEAR(r.angle, 30, 0.05);
  ExpectParallel(r.direction, f.axis, 1e-4);
  // The test does not fix which diameter field holds which end, so it sorts them.
  const double smaller = std::min(r.diameter, r.diameter2);
  const double larger = std::max(r.diameter, r.diameter2);
  // The heights run from 1.5 to 28.5 (t from 0.05 to 0.95), which gives the two expected end
  // diameters.
  EXPECT_NEAR(smaller, 2 * (10 + 1.5 * std::tan(half_angle)), 0.02);
  EXPECT_NEAR(larger, 2 * (10 + 28.5 * std::tan(half_angle)), 0.02);
}

TEST(BestFit, EllipseAxesAndAngleInItsPlane) {
  const Eigen::Vector3d centre(5, 6, 2);
  // Semi-axes 30 and 18, rotated 25° about Z, lying in the plane z = 2.
  const double a = 30, b = 18, theta = 25 * kPi / 180;
  const auto points = Sampler().Sample(90, 1, [&](double s, double) {
    const double t = s * 2 * kPi;
    const double x = a * std::cos(t), y = b * std::sin(t);
    return Eigen::Vector3d(centre + Eigen::Vector3d(x * std::cos(theta) - y * std::sin(theta),
                                                    x * std::sin(theta) + y * std::cos(theta), 0));
  });
  const FitResult r = Fit(FitKind::Ellipse, points);
  EXPECT_NEAR(r.diameter, 2 * a, 8 * kNoise);
  EXPECT_NEAR(r.diameter2, 2 * b, 8 * kNoise);
  EXPECT_NEAR(r.angle, 25, 0.05);
  EXPECT_NEAR((E(r.position) - centre).norm(), 0, 8 * kNoise);
  const auto rows = ActualRows(r);
  // These checks tie ActualRows entries 17 and 5 to the fitted diameters exactly as computed.
  EXPECT_DOUBLE_EQ(rows[17], r.diameter / 2);
  EXPECT_DOUBLE_EQ(rows[5], r.diameter2);
}

TEST(BestFit, LineEndsAndStraightness) {
  const auto points = Sampler().Sample(
      50, 1, [&](double s, double) { return Eigen::Vector3d(10 + 80 * s, 5 + 40 * s, 3); });
  const FitResult r = Fit(FitKind::Line, points);
  ExpectParallel(r.direction, Eigen::Vector3d(2, 1, 0), 1e-5);
  EXPECT_LT(r.form_error, 12 * kNoise);
}

struct CompensationCase {
  const char* text;
  // The expected diameter after compensation minus the diameter without it.
  double diameter_change;  // for a circle fitted with probe radius 1
};

class ProbeCompensation : public ::testing::TestWithParam<CompensationCase> {};

TEST_P(ProbeCompensation, CircleDiameterMovesByTheProbe) {
  // A full circle of radius 20 in the XY plane.
  const auto points = Sampler().Sample(40, 1, [&](double s, double) {
    return Eigen::Vector3d(20 * std::cos(s * 2 * kPi), 20 * std::sin(s * 2 * kPi), 0);
  });
  const FitResult plain = Fit(FitKind::Circle, points);
  const FitResult compensated =
      Fit(FitKind::Circle, points, {*CompensationFromText(GetParam().text), 1.0});
  // "int" grows the diameter by twice the probe radius of 1, "EXT" shrinks it by the same, and
  // "off" leaves it unchanged. The lower-case and upper-case texts are both accepted.
  EXPECT_NEAR(compensated.diameter - plain.diameter, GetParam().diameter_change, 1e-9);
  // Compensation offsets every point by the same radius, so the form error must not change.
  EXPECT_NEAR(compensated.form_error, plain.form_error, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BestFit, ProbeCompensation,
                         ::testing::Values(CompensationCase{"int", 2}, CompensationCase{"EXT", -2},
                                           CompensationCase{"off", 0}));

TEST(BestFit, PlaneCompensationMovesTowardsTheMaterial) {
  const auto points = Sampler().Sample(
      5, 5, [&](double s, double t) { return Eigen::Vector3d(10 * s, 10 * t, 4); });
  // The probe came down (-Z) onto the top face: the surface is one radius below.
  const FitResult r = Fit(FitKind::Plane, points, {Compensation::MinusZ, 0.5});
  // Points at z = 4 with probe radius 0.5 give a surface at 3.5.
  EXPECT_NEAR(r.position.z, 3.5, 3 * kNoise);
  EXPECT_NEAR(r.direction.z, 1, 1e-6);
  // ActualRows entry 4 is expected to carry the same compensated height.
  EXPECT_NEAR(ActualRows(r)[4], 3.5, 3 * kNoise);
}

TEST(BestFit, DegenerateInputIsReported) {
  // Four points on one line define no single plane or circle.
  const ScanPoints collinear{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  EXPECT_THROW(Fit(FitKind::Plane, collinear), Error);
  EXPECT_THROW(Fit(FitKind::Circle, collinear), Error);
  // Too few points for a sphere (two) or a cone (three), and a NaN coordinate, must also raise
  // Error rather than return a result.
  EXPECT_THROW(Fit(FitKind::Sphere, ScanPoints{{0, 0, 0}, {1, 0, 0}}), Error);
  EXPECT_THROW(Fit(FitKind::Cone, ScanPoints{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), Error);
  EXPECT_THROW(Fit(FitKind::Plane, ScanPoints{{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}}), Error);
}

TEST(BestFit, CodesAndFeatureTypes) {
  EXPECT_EQ(FitKindFromCode("bk"), FitKind::Cone);
  EXPECT_EQ(FitKindFromCode("B2"), FitKind::Line);
  // Unknown codes and texts give nullopt rather than throwing.
  EXPECT_EQ(FitKindFromCode("bx"), std::nullopt);
  EXPECT_EQ(FeatureTypeOf(FitKind::Ellipse), 17);
  EXPECT_EQ(FeatureTypeOf(FitKind::Plane), 2);
  EXPECT_EQ(CompensationFromText("+Y"), Compensation::PlusY);
  EXPECT_EQ(CompensationFromText("sideways"), std::nullopt);
}

}  // namespace
}  // namespace kenvar::sim::fit
