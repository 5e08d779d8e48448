// The unknown-contour wizard's scan parameters page on the simulated host:
// defaults by working plane, entries reaching the feature library (the
// altitude in millimetres), the number-of-targets clamp, the direction
// from the points, the direction options per axis pair and probe kind, and
// the Teach and Reset buttons.
#include <gtest/gtest.h>

#include "sim/operator/machine_actions.h"
#include "ui/controls/label.h"
#include "ui/controls/toolbar.h"
#include "unknown_wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

using UnknownScanParameters = UnknownWizardTest;

TEST_F(UnknownScanParameters, TheFieldsStartFromTheHostsWorkingPlane) {
  struct Case {
    sim::WorkingPlane plane;
    const char* pair;
    std::vector<std::string> normal, direction;
    host::Vector3 library_normal, library_direction;
    const char* selected;  // the layout's "-z" stays where the pair allows it
    const char* enabled;
  };
  const Case cases[] = {
      {sim::WorkingPlane::kXY,
       "XY",
       {"0.000000", "0.000000", "1.000000"},
       {"0.000000", "1.000000", "0.000000"},
       {0, 0, 1},
       {0, 1, 0},
       "+y",
       "+x -x +y -y Other"},
      {sim::WorkingPlane::kYZ,
       "YZ",
       {"1.000000", "0.000000", "0.000000"},
       {"0.000000", "0.000000", "1.000000"},
       {1, 0, 0},
       {0, 0, 1},
       "-z",
       "+y -y +z -z Other"},
      {sim::WorkingPlane::kZX,
       "ZX",
       {"0.000000", "1.000000", "0.000000"},
       {"1.000000", "0.000000", "0.000000"},
       {0, 1, 0},
       {1, 0, 0},
       "-z",
       "+x -x +z -z Other"},
  };
  for (const Case& c : cases) {
    Open({.plane = c.plane});
    // Point fields use the host's four decimals, while normal and direction fields show six.
    EXPECT_EQ((std::vector<std::string>{"0.0000", "0.0000", "0.0000"}), Texts(kFirstX)) << c.pair;
    EXPECT_EQ(c.normal, Texts(kNormalI)) << c.pair;
    EXPECT_EQ(c.direction, Texts(kDirectionI)) << c.pair;
    // The increment field and the two fields after it start at increment 0, 600 targets and an
    // altitude of 50, matching the library's no_targets and altitude below.
    EXPECT_EQ((std::vector<std::string>{"0.0000", "600", "50.0000"}), Texts(kIncrementField));
    EXPECT_EQ(c.pair, Control<ui::ComboBox>("cboDepIndAxis").Text());
    EXPECT_EQ(c.selected, SelectedDirection()) << c.pair;
    EXPECT_EQ(c.enabled, EnabledDirections()) << c.pair;
    // With soft_probe unset this is the touch probe. The direction fields stay disabled until
    // Other is chosen.
    EXPECT_FALSE(Field(kTargetsField).Enabled()) << "the touch probe has no targets";
    EXPECT_FALSE(Field(kDirectionI).Enabled());
    const auto& library = Library();
    // The pair is written both to the library and to the shared scan settings.
    EXPECT_EQ(c.pair, library.dep_ind_axis);
    EXPECT_EQ(c.pair, host::SharedScanSettings().dep_ind_axis);
    EXPECT_EQ(c.library_normal, library.surface_normal) << c.pair;
    EXPECT_EQ(c.library_direction, library.direction_vector) << c.pair;
    EXPECT_EQ((host::Vector3{}), library.first_position);
    EXPECT_EQ((host::Vector3{}), library.second_position);
    EXPECT_EQ(600, library.no_targets);
    EXPECT_EQ(50, library.altitude);
    // Next stays off while the increment is zero.
    EXPECT_FALSE(NextEnabled()) << "no increment yet";
    EXPECT_EQ("txtData", form_->ActiveControl()->Name());
    EXPECT_EQ("Scan Direction", Control<ui::Label>("lblScanParam", 3).Caption());
    EXPECT_TRUE(Control<ui::CheckBox>("chkAdvanced").Visible());
    EXPECT_EQ(3, form_->HelpContextID());
  }
}

// Leaving the field rewrites "0.5" as "0.5000" and passes 0.5 on as dist_touch; entering "0" turns
// Next off again.
TEST_F(UnknownScanParameters, AnIncrementLetsNextOnAndIsRewrittenWhenLeft) {
  Open();
  Enter(kIncrementField, "0.5");
  EXPECT_TRUE(NextEnabled());
  EXPECT_EQ("0.5000", Text(kIncrementField));
  EXPECT_EQ(0.5, Library().dist_touch);
  Enter(kIncrementField, "0");
  EXPECT_FALSE(NextEnabled());
  // A text that is not a number is kept as typed and passes nothing on.
  Enter(kIncrementField, "-");
  EXPECT_EQ("-", Text(kIncrementField));
  // The 0 here is what the earlier "0" entry passed on, because "-" passes nothing.
  EXPECT_EQ(0, Library().dist_touch);
}

TEST_F(UnknownScanParameters, TheAltitudeReachesTheLibraryInMillimetres) {
  struct Case {
    bool inches;
    // For example, 50 mm / 25.4 = 1.968503…, which the field shows rounded to "1.9685".
    const char* shown;  // the host's 50 mm in its unit
    const char* typed;
    double millimetres;
  };
  for (const Case& c : {Case{false, "50.0000", "1", 1}, Case{true, "1.9685", "1", 25.4},
                        Case{true, "1.9685", "-0.5", -12.7}}) {
    Open({.inches = c.inches});
    EXPECT_EQ(c.shown, Text(kAltitudeField));
    // The host's altitude, back in millimetres from the text shown.
    EXPECT_NEAR(50, Library().altitude, 1e-3);
    Enter(kAltitudeField, c.typed);
    EXPECT_NEAR(c.millimetres, Library().altitude, 1e-9) << c.typed << " inches " << c.inches;
  }
}

TEST_F(UnknownScanParameters, TheNumberOfTargetsIsClampedAtOnce) {
  // The soft probe is what enables the targets field.
  host::SharedScanSettings().soft_probe = true;
  Open();
  EXPECT_TRUE(Field(kTargetsField).Enabled());
  // A nonzero increment keeps Next on, so the loop can check that clamping never turns it off.
  Enter(kIncrementField, "1");
  for (const auto& [typed, kept, passed] : {std::tuple{"25", "25", 25L},
                                            {"0", "600", 600L},
                                            {"601", "600", 600L},
                                            {"7", "7", 7L},
                                            {"", "600", 600L}}) {
    Enter(kTargetsField, typed);
    EXPECT_EQ(kept, Text(kTargetsField)) << "typed '" << typed << "'";
    EXPECT_EQ(passed, Library().no_targets) << "typed '" << typed << "'";
    EXPECT_TRUE(NextEnabled());
  }
  // Only digits reach the field.
  Enter(kTargetsField, "-1.5");
  EXPECT_EQ("15", Text(kTargetsField));
}

TEST_F(UnknownScanParameters, EditingAPointPointsTheDirectionFromStartToEnd) {
  Open();
  // The second point (10,0,0) minus the first (0,0,0) gives direction (1,0,0).
  Enter(kSecondX, "10");
  EXPECT_EQ((std::vector<std::string>{"1.000000", "0.000000", "0.000000"}), Texts(kDirectionI));
  EXPECT_EQ((host::Vector3{1, 0, 0}), Library().direction_vector);
  EXPECT_EQ((host::Vector3{10, 0, 0}), Library().second_position);
  // The first point's y becomes -10, so the points are (0,-10,0) and (10,0,0). The difference
  // (10,10,0) normalised is 0.707107 in x and y.
  Enter(kFirstX + 1, "-10");
  EXPECT_EQ((std::vector<std::string>{"0.707107", "0.707107", "0.000000"}), Texts(kDirectionI));
  // The first point becomes (10,-10,0), so the difference (0,10,0) gives (0,1,0).
  Enter(kFirstX, "10");
  EXPECT_EQ((std::vector<std::string>{"0.000000", "1.000000", "0.000000"}), Texts(kDirectionI));
  // Equal points leave the direction as it was.
  Enter(kFirstX + 1, "0");
  EXPECT_EQ((std::vector<std::string>{"0.000000", "1.000000", "0.000000"}), Texts(kDirectionI));
  EXPECT_EQ((host::Vector3{0, 1, 0}), Library().direction_vector);
  EXPECT_EQ((host::Vector3{10, 0, 0}), Library().first_position);
}

TEST_F(UnknownScanParameters, TheDirectionOptionsFollowThePairAndTheProbe) {
  struct Case {
    bool soft;
    const char* pair;
    int preselected;  // -1: none selected
    int chosen;       // -1: none chosen afterwards
    const char* selected;
    const char* enabled;
    host::Vector3 direction;
    const char* track;
  };
  const Case cases[] = {
      {false, "ZY", -1, -1, "+y", "+y -y +z -z Other", {0, 1, 0}, "+X"},
      {false, "ZY", 5, -1, "-z", "+y -y +z -z Other", {0, 0, -1}, "+X"},
      {false, "XY", -1, 1, "-x", "+x -x +y -y Other", {-1, 0, 0}, "+X"},
      {false, "XZ", 2, -1, "+z", "+x -x +z -z Other", {0, 0, 1}, "+X"},
      {true, "XY", -1, 1, "-x", "+x -x +y -y +z -z", {0, 1, 0}, "-X"},
      {true, "YZ", 5, -1, "-z", "+x -x +y -y +z -z", {0, 1, 0}, "-Z"},
  };
  for (const Case& c : cases) {
    // Clearing the shared settings stops soft_probe and the pair from one case carrying into the
    // next.
    host::SharedScanSettings() = {};
    host::SharedScanSettings().soft_probe = c.soft;
    Open();
    for (int i = 0; i < kDirectionOptions; ++i) {
      // The option values are set directly before the pair changes, to see which earlier selection
      // the new pair keeps.
      Control<ui::OptionButton>("optScanDirection", i).SetValue(i == c.preselected);
    }
    auto& pairs = Control<ui::ComboBox>("cboDepIndAxis");
    Run([&] { pairs.OperatorChoose(c.pair); });
    // Cases 2 and 4: -z survives the change to ZY because z is in that pair, but +y is not allowed
    // in XZ and gives way to XZ's default +z. With the soft probe, all six axis options are
    // enabled and Other is not. The choice goes to auto_track_direction ("-X", "-Z") while
    // direction_vector stays (0,1,0); with the touch probe the track stays "+X".
    if (c.chosen >= 0) Click("optScanDirection", c.chosen);
    const std::string what = std::string(c.soft ? "soft " : "touch ") + c.pair;
    EXPECT_EQ(c.selected, SelectedDirection()) << what;
    EXPECT_EQ(c.enabled, EnabledDirections()) << what;
    EXPECT_EQ(c.direction, Library().direction_vector) << what;
    EXPECT_EQ(c.track, Library().auto_track_direction) << what;
    EXPECT_EQ(c.soft, Field(kTargetsField).Enabled()) << what;
  }
}

TEST_F(UnknownScanParameters, OtherPassesTheTypedDirection) {
  Open();
  // Other enables the direction fields and their label, and passes their current XY default
  // (0,1,0).
  Click("optScanDirection", kOtherDirection);
  EXPECT_TRUE(Field(kDirectionI).Enabled());
  EXPECT_TRUE(Control<ui::Label>("lblScanDirect", 2).Enabled());
  EXPECT_EQ((host::Vector3{0, 1, 0}), Library().direction_vector);
  // The typed vector is passed as it stands, not normalised: (0,1,-1).
  Enter(kDirectionI + 2, "-1");
  EXPECT_EQ((host::Vector3{0, 1, -1}), Library().direction_vector);
  // Option 0 passes +x and disables the fields. Going back to Other passes the fields' kept text
  // (0,1,-1) again.
  Click("optScanDirection", 0);
  EXPECT_FALSE(Field(kDirectionI).Enabled());
  EXPECT_EQ((host::Vector3{1, 0, 0}), Library().direction_vector);
  Click("optScanDirection", kOtherDirection);
  EXPECT_EQ((host::Vector3{0, 1, -1}), Library().direction_vector);
}

TEST_F(UnknownScanParameters, ResetZeroesAPointAndTheStartNormalFollowsThePair) {
  Open({.plane = sim::WorkingPlane::kYZ});
  // The YZ plane with a typed start x, a typed normal k and an end z.
  Enter(kFirstX, "5");
  Enter(kNormalI + 2, "1");
  Enter(kSecondX + 2, "10");
  auto& start = Control<ui::Toolbar>("tlbarStartPoint", 0);
  // Reset zeroes the start point and replaces the typed normal with YZ's (1,0,0), not with what
  // was typed. The direction is then recomputed from (0,0,0) to (0,0,10), giving (0,0,1).
  Run([&] { start.OperatorClickButton("Reset"); });
  EXPECT_EQ((std::vector<std::string>{"0.0000", "0.0000", "0.0000"}), Texts(kFirstX));
  EXPECT_EQ((std::vector<std::string>{"1.000000", "0.000000", "0.000000"}), Texts(kNormalI));
  EXPECT_EQ((host::Vector3{}), Library().first_position);
  EXPECT_EQ((host::Vector3{1, 0, 0}), Library().surface_normal);
  EXPECT_EQ((std::vector<std::string>{"0.000000", "0.000000", "1.000000"}), Texts(kDirectionI))
      << "recomputed from the end point";
  auto& end = Control<ui::Toolbar>("tlbarEndPoint");
  Run([&] { end.OperatorClickButton("Reset"); });
  EXPECT_EQ((std::vector<std::string>{"0.0000", "0.0000", "0.0000"}), Texts(kSecondX));
  EXPECT_EQ((host::Vector3{}), Library().second_position);
}

TEST_F(UnknownScanParameters, TeachTakesTheStartPointWithItsNormalAndTheEndPoint) {
  for (const bool compensate : {false, true}) {
    // The simulated probe stands at (10, 20, 30). The loop runs once without and once with probe
    // compensation.
    Open({.probe_position = {10, 20, 30}});
    form_->SetProbeCompState(compensate);
    sim::MachineActions machine(host_);
    ui::OperatorScript op;
    // The operator takes a point when the start-point measure prompt is posted, then retracts on
    // the IM posting given.
    op.Add(machine.TakePoint()).When(ui::CommandPosted("QU @Measure Start Point@,$C"));
    op.Add(machine.Retract(5)).When(ui::CommandPosted("IM", 2));
    Run([&] { Control<ui::Toolbar>("tlbarStartPoint", 0).OperatorClickButton("Teach"); });
    EXPECT_TRUE(op.Finished()) << op.Describe();
    // The 2 mm tip's centre touches the flat part at z 1.
    const double z = compensate ? 0 : 1;
    EXPECT_EQ((std::vector<std::string>{"10.0000", "20.0000", compensate ? "0.0000" : "1.0000"}),
              Texts(kFirstX));
    EXPECT_EQ((std::vector<std::string>{"0.000000", "0.000000", "1.000000"}), Texts(kNormalI));
    EXPECT_NEAR(z, Library().first_position.z, 1e-9);
    EXPECT_EQ((host::Vector3{0, 0, 1}), Library().surface_normal);

    ui::OperatorScript end;
    end.Add(machine.TakePoint()).When(ui::CommandPosted("QU @Measure End Point@,$C"));
    end.Add(machine.Retract(5)).When(ui::CommandPosted("IM", 4));
    Run([&] { Control<ui::Toolbar>("tlbarEndPoint").OperatorClickButton("Teach"); });
    EXPECT_TRUE(end.Finished()) << end.Describe();
    // Taken on the surface again; the direction of the end point is not used.
    EXPECT_EQ(Texts(kFirstX), Texts(kSecondX));
    EXPECT_NEAR(z, Library().second_position.z, 1e-9);
    EXPECT_EQ((host::Vector3{0, 0, 1}), Library().surface_normal);
  }
}

TEST_F(UnknownScanParameters, TeachNeedsTheRemoteControlOnLine) {
  for (const bool on_line : {true, false}) {
    Open({.rcu_on_line = on_line});
    // The start toolbar is element 0 of an array and the end toolbar is a single control, hence
    // index -1.
    for (const auto& [bar, index] : {std::pair{"tlbarStartPoint", 0}, {"tlbarEndPoint", -1}}) {
      const auto& toolbar = Control<ui::Toolbar>(bar, index);
      // Teach follows the remote control's on-line state, while Reset is enabled either way.
      EXPECT_EQ(on_line, toolbar.Button("Teach").enabled) << bar;
      EXPECT_TRUE(toolbar.Button("Reset").enabled) << bar;
      EXPECT_EQ("Teach Start Point",
                Control<ui::Toolbar>("tlbarStartPoint", 0).Button("Teach").tool_tip_text);
    }
  }
}

}  // namespace
}  // namespace kenvar::wizard::testing
