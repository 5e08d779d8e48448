// The unknown scan's definition rules without a window: values passed by
// tag, the number-of-targets clamp, plane defaults, the normal after Reset
// and the touch probe's direction options per axis pair.
#include "wizard/unknown_scan_definition.h"

#include <gtest/gtest.h>

#include "host/feature_library.h"
#include "platform/number_locale.h"

namespace kenvar::wizard {
namespace {

// A library whose settings stay in the object, readable by the test.
class Library : public host::FeatureLibrary {
 public:
  // Every override is a no-op or returns an empty result, so the only thing a wizard call can
  // change is the settings held in the base class, which Settings below exposes for reading.
  void Initialize() override {}
  void NewFeature(int) override {}
  void ResetCommandList() override {}
  bool GetNextRecord(host::Record&) override { return false; }
  bool GetCurrentRecord(host::Record&) override { return false; }
  bool GetPreviousRecord(host::Record&) override { return false; }
  long AppendRecord(int, const std::string&) override { return 0; }
  long InsertRecordByKey(int, const std::string&, long) override { return 0; }
  void DeleteRecordByKey(const std::string&) override {}
  void UndeleteRecordByKey(const std::string&) override {}
  void GetRecordTarget(const std::string&, double&, double&, double&) override {}
  void SetRecordTarget(const std::string&, double, double, double) override {}
  int MakeCommandList(int) override { return 0; }
  void FinishCommandList() override {}
  void GetBPTolerances(const std::string&, double&, double&) override {}
  void SetBPTolerances(const std::string&, double, double) override {}
  const host::FeatureSettings& Settings() const { return settings_; }
};

TEST(UnknownScanDefinition, EachTagPassesItsValueToTheLibrary) {
  struct Case {
    const char* tag;
    const char* text;
    bool inches;
    // A predicate over the whole settings object lets each case check just the field its tag names
    // and ignore the rest.
    std::function<bool(const host::FeatureSettings&)> holds;
  };
  // The tag and its component letter are matched without regard to case, as "secondposition.Z" and
  // "DIRECTIONVECTOR.I" show. A count of targets is rounded to the nearest whole number, so "12.6"
  // becomes 13, and in inch mode an altitude of 1 becomes 25.4.
  const Case cases[] = {
      {"FirstPosition.y", "-2.5", false,
       [](const auto& s) {
         return s.first_position == host::Vector3{0, -2.5, 0};
       }},
      {"secondposition.Z", "7", false,
       [](const auto& s) {
         return s.second_position == host::Vector3{0, 0, 7};
       }},
      {"SurfaceNormal.k", "1", false,
       [](const auto& s) {
         return s.surface_normal == host::Vector3{0, 0, 1};
       }},
      {"DIRECTIONVECTOR.I", "-1", false,
       [](const auto& s) {
         return s.direction_vector == host::Vector3{-1, 0, 0};
       }},
      {"DistTouch", "0.25", false, [](const auto& s) { return s.dist_touch == 0.25; }},
      {"NoTargets", "12.6", false, [](const auto& s) { return s.no_targets == 13; }},
      {"Altitude", "1", false, [](const auto& s) { return s.altitude == 1; }},
      // The library holds the altitude in millimetres whatever the unit.
      {"Altitude", "1", true, [](const auto& s) { return s.altitude == 25.4; }},
  };
  // Each case gets a fresh library whose normal and direction are set to zero first, so the
  // expected vector holds only the one component the tag sets, whatever the library starts with.
  for (const Case& c : cases) {
    Library fmc;
    fmc.SetInchMode(c.inches);
    fmc.SetSurfaceNormal(0, 0, 0);
    fmc.SetDirectionVector(0, 0, 0);
    ScanDefinition scan;
    // The call returns true once the tag is known and the text reads as a number.
    EXPECT_TRUE(SetValueByTag(scan, fmc, c.tag, c.text)) << c.tag;
    EXPECT_TRUE(c.holds(fmc.Settings())) << c.tag << " " << c.text << " inches " << c.inches;
  }
}

// Each call writes one component and keeps the other two, so x, y and z set in turn end as {1, 2,
// 3}.
TEST(UnknownScanDefinition, AComponentKeepsTheOtherTwoOfItsVector) {
  Library fmc;
  ScanDefinition scan;
  for (const auto& [tag, text] :
       {std::pair{"FirstPosition.x", "1"}, {"FirstPosition.y", "2"}, {"FirstPosition.z", "3"}}) {
    ASSERT_TRUE(SetValueByTag(scan, fmc, tag, text));
  }
  EXPECT_EQ((host::Vector3{1, 2, 3}), fmc.Settings().first_position);
  // The definition keeps its own Vec3 copy of the point alongside the library's host::Vector3.
  EXPECT_EQ((Vec3{1, 2, 3}), scan.first);
}

// "-", "" and "1.2.3" are not numbers. "Clearance" is not a known tag, ".w" is not a component,
// and a vector tag with no component is refused.
TEST(UnknownScanDefinition, TextsThatAreNotNumbersAndUnknownTagsChangeNothing) {
  Library fmc;
  ScanDefinition scan;
  scan.increment = 3;
  for (const auto& [tag, text] : {std::pair{"DistTouch", "-"},
                                  {"DistTouch", ""},
                                  {"DistTouch", "1.2.3"},
                                  {"Clearance", "4"},
                                  {"FirstPosition.w", "4"},
                                  {"FirstPosition", "4"}}) {
    EXPECT_FALSE(SetValueByTag(scan, fmc, tag, text)) << tag << " " << text;
  }
  // A rejected call leaves everything as it was: the increment set above stays 3, and dist_touch
  // keeps the 1.0 the library started with.
  EXPECT_EQ(3, scan.increment);
  EXPECT_EQ(1.0, fmc.Settings().dist_touch);
  EXPECT_EQ((host::Vector3{}), fmc.Settings().first_position);
}

TEST(UnknownScanDefinition, ValuesAreReadWithTheRegionalSeparator) {
  // The guard sets a comma as the decimal separator until `comma` goes out of scope, so "0,5" is
  // read as 0.5.
  const platform::ScopedNumberLocale comma(',');
  Library fmc;
  ScanDefinition scan;
  EXPECT_TRUE(SetValueByTag(scan, fmc, "DistTouch", "0,5"));
  EXPECT_EQ(0.5, fmc.Settings().dist_touch);
}

// Any entry outside 1 to 600, and any empty or non-numeric text, becomes the maximum "600"; this
// includes "0", which is not raised to "1".
TEST(UnknownScanDefinition, TheNumberOfTargetsIsOneToSixHundred) {
  for (const auto& [typed, kept] : {std::pair{"1", "1"},
                                    {"600", "600"},
                                    {"25", "25"},
                                    {"0", "600"},
                                    {"601", "600"},
                                    {"", "600"},
                                    {"-3", "600"},
                                    {"x", "600"}}) {
    EXPECT_EQ(kept, ClampedTargetsText(typed)) << typed;
  }
}

// Axes 2, 3 and 4 give XY, YZ and ZX. The normal is the axis missing from the pair, and the
// direction is the pair's second axis; for YZ that is normal x and direction z. Any other value,
// such as 0, falls back to XY.
TEST(UnknownScanDefinition, EachWorkingPlaneHasItsPairNormalAndDirection) {
  struct Case {
    long first_axis;
    std::string pair;
    Vec3 normal, direction;
  };
  for (const Case& c : {Case{2, "XY", {0, 0, 1}, {0, 1, 0}}, Case{3, "YZ", {1, 0, 0}, {0, 0, 1}},
                        Case{4, "ZX", {0, 1, 0}, {1, 0, 0}}, Case{0, "XY", {0, 0, 1}, {0, 1, 0}}}) {
    const PlaneDefaults defaults = DefaultsForPlane(c.first_axis);
    EXPECT_EQ(c.pair, defaults.axis_pair) << c.first_axis;
    EXPECT_EQ(c.normal, defaults.normal) << c.first_axis;
    EXPECT_EQ(c.direction, defaults.direction) << c.first_axis;
  }
}

// The order and case of the two letters do not matter, so "yx" gives the same normal as "XY". A
// repeated axis, "S " or an empty pair gives no normal.
TEST(UnknownScanDefinition, ResetGivesTheNormalOfThePairsPlane) {
  const std::pair<const char*, std::optional<Vec3>> cases[] = {
      {"XY", Vec3{0, 0, 1}}, {"yx", Vec3{0, 0, 1}}, {"YZ", Vec3{1, 0, 0}},
      {"ZY", Vec3{1, 0, 0}}, {"ZX", Vec3{0, 1, 0}}, {"XZ", Vec3{0, 1, 0}},
      {"S ", std::nullopt},  {"XX", std::nullopt},  {"", std::nullopt}};
  for (const auto& [pair, normal] : cases) EXPECT_EQ(normal, ResetNormalFor(pair)) << pair;
}

// Both signs of the pair's two axes and Other are enabled, and the missing axis is disabled. The
// default is the plus option of the pair's second letter: YX gives 0 (+x), and zy gives 2 (+y).
TEST(UnknownScanDefinition, TheTouchProbesOptionsFollowTheAxisPair) {
  // Enabled options as "+x -x +y -y +z -z Other", and the default.
  struct Case {
    const char* pair;
    std::array<bool, kDirectionOptions> enabled;
    int default_option;
  };
  const Case cases[] = {
      {"XY", {true, true, true, true, false, false, true}, 2},
      {"YX", {true, true, true, true, false, false, true}, 0},
      {"YZ", {false, false, true, true, true, true, true}, 4},
      {"zy", {false, false, true, true, true, true, true}, 2},
      {"ZX", {true, true, false, false, true, true, true}, 0},
      {"XZ", {true, true, false, false, true, true, true}, 4},
  };
  for (const Case& c : cases) {
    const auto directions = TouchDirectionsFor(c.pair);
    ASSERT_TRUE(directions.has_value()) << c.pair;
    EXPECT_EQ(c.enabled, directions->enabled) << c.pair;
    EXPECT_EQ(c.default_option, directions->default_option) << c.pair;
  }
  // "S " has no touch options. TwoCharacterPair upper-cases its input and pads a single letter
  // with a space, so "s" becomes "S ".
  EXPECT_FALSE(TouchDirectionsFor("S ").has_value());
  EXPECT_EQ("S ", TwoCharacterPair("s"));
  EXPECT_EQ("ZY", TwoCharacterPair("zy"));
}

}  // namespace
}  // namespace kenvar::wizard
