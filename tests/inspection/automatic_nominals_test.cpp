// Automatic nominals: which rows each feature type takes from the library.
#include "inspection/automatic_nominals.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/feature/feature_library_object.h"

namespace kenvar::inspection {
namespace {

// The library as the wizards leave it after a scan: positions, direction,
// diameters and offset of the feature that was measured.
class MeasuredLibrary : public sim::FeatureLibraryObject {
 public:
  // The base is built over a fresh host core with default settings and part. Auto mode is on, with
  // first position 1,2,3 and direction 0,0,1; the expected rows below reuse these numbers.
  MeasuredLibrary()
      : sim::FeatureLibraryObject(
            std::make_shared<sim::HostCore>(sim::MachineSettings{}, sim::Part{})) {
    SetAutoMode(true);
    SetFirstPosition(1, 2, 3);
    SetDirectionVector(0, 0, 1);
  }
  // Each case sets the step flag before the call, which decides whether the step-cylinder branches
  // are taken.
  bool TypeIsStepCylinder() const override { return step; }
  // The third position 7,8,9 only appears in the "step from the second" rows.
  void GetThirdPosition(double& x, double& y, double& z) const override { x = 7, y = 8, z = 9; }
  double Diameter() const override { return 40; }
  double Diameter2() const override { return 30; }
  double Offset() const override { return 60; }
  bool step = false;
};

struct NominalCase {
  const char* what;
  long type;
  bool step;
  // The expected rows are listed in the order AutomaticNominals must return them.
  std::vector<NominalValue> nominals;
};

class AutomaticNominalsTest : public ::testing::TestWithParam<NominalCase> {};

TEST_P(AutomaticNominalsTest, RowsFollowTheFeatureType) {
  MeasuredLibrary library;
  library.step = GetParam().step;
  EXPECT_EQ(AutomaticNominals(library, GetParam().type), GetParam().nominals) << GetParam().what;
}

// Worked values: a circle's diameter 40 gives rows 5=40 and 6=20, half of it. The second step uses
// Diameter2 30, giving 30 and 15, and the third position. Type 12 takes the first step and negates
// the direction to -0,-0,-1. The cone puts Offset 60 under row 7. The ellipse uses 60 and 30, then
// 40 under row 17. A distance gets no rows.
INSTANTIATE_TEST_SUITE_P(
    Types, AutomaticNominalsTest,
    ::testing::Values(
        NominalCase{"point", 1, false, {{2, 1}, {3, 2}, {4, 3}}},
        NominalCase{"plane", 2, false, {{14, 0}, {15, 0}, {16, 1}}},
        NominalCase{"circle", 5, false, {{2, 1}, {3, 2}, {4, 3}, {5, 40}, {6, 20}}},
        NominalCase{"cylinder", 11, false, {{14, 0}, {15, 0}, {16, 1}, {5, 40}, {6, 20}}},
        NominalCase{"step from the second",
                    10,
                    true,
                    {{2, 7}, {3, 8}, {4, 9}, {14, 0}, {15, 0}, {16, 1}, {5, 30}, {6, 15}}},
        NominalCase{"step from the first",
                    12,
                    true,
                    {{2, 1}, {3, 2}, {4, 3}, {14, -0.0}, {15, -0.0}, {16, -1}, {5, 40}, {6, 20}}},
        NominalCase{"cone", 14, false, {{14, 0}, {15, 0}, {16, 1}, {7, 60}}},
        NominalCase{
            "ellipse", 17, false, {{2, 1}, {3, 2}, {4, 3}, {5, 60}, {6, 30}, {7, 60}, {17, 40}}},
        NominalCase{"distance", 19, false, {}}));

// Teach mode blocks the rows even when auto mode is on, and turning auto mode off blocks them too.
TEST(AutomaticNominalsModes, NothingWithoutAutomaticModeOrWhileTeaching) {
  MeasuredLibrary library;
  library.SetTeachMode(true);
  EXPECT_TRUE(AutomaticNominals(library, 5).empty());
  library.SetTeachMode(false);
  library.SetAutoMode(false);
  EXPECT_TRUE(AutomaticNominals(library, 5).empty());
}

}  // namespace
}  // namespace kenvar::inspection
