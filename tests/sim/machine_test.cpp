/*
 * Tests the simulated measuring machine built from a text part spec: touches on spheres, planes,
 * cylinders and cones, seeded noise and form error, missed and failed touches, undo of recorded
 * takes, and the spec parser's rejections and defaults. Every machine comes from MachineWith with
 * a tip diameter of 2. The probe centre therefore sits one tip radius (1 mm) off the contact along
 * the normal, and several assertions subtract or add that 1.
 */
#include "sim/machine/machine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/common_data.h"
#include "platform/error.h"

namespace kenvar::sim {
namespace {

// ParsePart throws Error on a spec it rejects, so a bad spec fails here before any Machine exists.
Machine MachineWith(const std::string& spec) {
  MachineSettings settings;
  settings.tip_diameter = 2.0;
  return Machine(settings, ParsePart(spec));
}

TEST(MachineTouch, FindsASphereFromEverySideWithinTheNoise) {
  // Sphere radius 25 at (100, 100, 25); noise sigma 0.001 mm.
  Machine machine = MachineWith("sphere:100,100,25,25;noise:0.001;seed:7");
  const Vec3 centre{100, 100, 25};
  // The diagonal direction is not unit length, but Unit() normalises it. Each start is then 60
  // from the centre, 35 outside the surface, well inside the travel of 100.
  for (const Vec3 direction : {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{-1, -1, -1}}) {
    const Vec3 start = centre - direction.Unit() * 60;
    const TouchResult touch = machine.Touch(start, direction, 100);
    ASSERT_EQ(0, touch.status);
    // The contact faces the approach. For direction (0,0,-1) it is centre - (0,0,-1)*25 =
    // (100,100,50).
    const Vec3 expected_contact = centre - direction.Unit() * 25;
    EXPECT_NEAR(0, (touch.point.contact - expected_contact).Length(), 0.01);
    // The probe centre stays one tip radius outside the surface: 25 + 1 = 26 from the sphere
    // centre.
    EXPECT_NEAR(26, (touch.point.centre - centre).Length(), 0.01);
    EXPECT_NEAR(1, touch.point.normal.Dot(-direction.Unit()), 1e-6);
    // Backed off along the approach by the backoff distance.
    EXPECT_NEAR(1.0, (touch.point.centre - machine.Position()).Length(), 0.01);
  }
}

TEST(MachineTouch, NoiseIsSeededAndStaysWithinItsSpread) {
  // Both machines share spec and seed, so their noise must match touch for touch.
  Machine a = MachineWith("plane:0,0,0,0,0,1;noise:0.002;seed:3");
  Machine b = MachineWith("plane:0,0,0,0,0,1;noise:0.002;seed:3");
  for (int i = 0; i < 20; ++i) {
    const Vec3 start{i * 1.0, 0, 10};
    const auto ta = a.Touch(start, {0, 0, -1}, 20);
    const auto tb = b.Touch(start, {0, 0, -1}, 20);
    EXPECT_EQ(ta.point.contact, tb.point.contact);
    // The bound is six sigma: 6 * 0.002 = 0.012 around the plane at z 0.
    EXPECT_NEAR(0, ta.point.contact.z, 0.002 * 6);
  }
}

TEST(MachineTouch, MissedAndFailedTouches) {
  Machine machine = MachineWith("sphere:0,0,0,10;noise:0");
  // Moving up (+z) from z 50 leads away from the sphere.
  EXPECT_EQ(host::kStatusMissedSurface, machine.Touch({0, 0, 50}, {0, 0, 1}, 100).status);
  // Moving down, the tip centre must reach z 11 (sphere top 10 plus radius 1), which takes 39 of
  // travel. A travel of 30 stops short, so the touch misses.
  EXPECT_EQ(host::kStatusMissedSurface, machine.Touch({0, 0, 50}, {0, 0, -1}, 30).status);
  // Starting at z 5 is inside the sphere of radius 10, which fails the touch rather than missing.
  EXPECT_EQ(host::kStatusTouchFailed, machine.Touch({0, 0, 5}, {0, 0, -1}, 30).status);
  // A zero direction cannot be normalised and also fails.
  EXPECT_EQ(host::kStatusTouchFailed, machine.Touch({0, 0, 50}, {0, 0, 0}, 30).status);
}

TEST(MachineTouch, FormErrorStaysWithinItsAmplitude) {
  Machine machine = MachineWith("plane:0,0,0,0,0,1;noise:0;form:0.05");
  double lowest = 1, highest = -1;
  for (int i = 0; i < 40; ++i) {
    const auto touch = machine.Touch({i * 0.9, i * 0.4, 10}, {0, 0, -1}, 20);
    ASSERT_EQ(0, touch.status);
    // Subtracting the tip radius from the centre height leaves the surface deviation at that x, y.
    lowest = std::min(lowest, touch.point.centre.z - 1);
    highest = std::max(highest, touch.point.centre.z - 1);
  }
  EXPECT_LE(highest, 0.05 + 1e-6);
  EXPECT_GE(lowest, -0.05 - 1e-6);
  EXPECT_GT(highest - lowest, 0.01);  // the form error is really there
}

TEST(MachineTouch, CylinderAndConeSides) {
  Machine machine = MachineWith("cylinder:0,0,0,0,0,1,20,40;cone:100,0,60,0,0,-1,45,60;noise:0");
  // The approach is along -x at z 20 from x 50, so the contact is on the side at x = 20.
  const auto side = machine.Touch({50, 0, 20}, {-1, 0, 0}, 100);
  ASSERT_EQ(0, side.status);
  EXPECT_NEAR(20, side.point.contact.x, 1e-5);
  // 45 degree cone opening down from z 60: the contact lies on the side
  // (radius = 60 - z), below the probe centre along the slanted normal.
  const auto cone = machine.Touch({100 + 60, 0, 30}, {-1, 0, 0}, 100);
  ASSERT_EQ(0, cone.status);
  // On a 45 degree side the radius equals 60 - z, so the contact's distance from the axis at x 100
  // equals 60 minus its height.
  EXPECT_NEAR(60 - cone.point.contact.z, cone.point.contact.x - 100, 1e-5);
  // The probe centre is at z 30. The contact lies one tip radius away along the normal tilted 45
  // degrees, which puts it 1 * sin 45 = sqrt(0.5) lower.
  EXPECT_NEAR(30 - std::sqrt(0.5), cone.point.contact.z, 1e-5);
}

TEST(MachineTakes, UnmeasureUndoesTheLastTakeOnly) {
  Machine machine = MachineWith("plane:0,0,0,0,0,1;noise:0");
  machine.RecordTake(machine.Touch({0, 0, 10}, {0, 0, -1}, 20).point);
  machine.RecordTake(std::nullopt);  // a failed touch
  // The last take was the failed one. Unmeasure drops it but returns false because it removed no
  // point, and the earlier point stays.
  EXPECT_FALSE(machine.Unmeasure());
  EXPECT_EQ(1u, machine.Points().size());
  EXPECT_TRUE(machine.Unmeasure());
  EXPECT_TRUE(machine.Points().empty());
  EXPECT_FALSE(machine.Unmeasure());
}

TEST(PartSpec, RejectsWhatItDoesNotUnderstand) {
  for (const char* spec :
       {"sphere:1,2,3", "sphere:0,0,0,-1", "plane:0,0,0,0,0,0", "box:1,2,3", "sphere",
        "cone:0,0,0,0,0,1,95,10", "seed:1.5", "noise:-1", "sphere:a,b,c,d"}) {
    // The specs cover a short argument list, a negative radius, a zero normal, an unknown solid, a
    // name without arguments, a cone angle of 95, a fractional seed, negative noise and
    // non-numbers.
    EXPECT_THROW(ParsePart(spec), Error) << spec;
  }
  // Spaces around items and a trailing semicolon are accepted.
  const Part part = ParsePart(" sphere:0,0,0,5 ; noise:0.01;seed:9 ;");
  EXPECT_EQ(1u, part.Solids().size());
  EXPECT_DOUBLE_EQ(0.01, part.noise_sigma);
  EXPECT_EQ(9u, part.seed);
  EXPECT_EQ(4u, DefaultPart().Solids().size());
}

}  // namespace
}  // namespace kenvar::sim
