/*
 * Tests the host command interpreter by running command texts through ExecuteCommand on a
 * HostCore. The tests check the returned status and message, and the registers each command
 * writes: S0 for the status, S7 for query answers, and s8, s10, s11 for position. They also check
 * the simulated machine's position and point list, and whether the command asks to wait on the
 * operator. The fixture puts the probe at (100,100,100) over a part made of a plane and a sphere
 * whose top lies at z 50, so every touch has a known surface. Run fails the test if a command
 * waits. Tests that expect a wait call ExecuteCommand directly, fill the desk's answers, then run
 * the same text again.
 */
#include "sim/host/interpreter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/common_data.h"

namespace kenvar::sim {
namespace {

class InterpreterTest : public ::testing::Test {
 protected:
  InterpreterTest()
      : core_(Settings(), ParsePart("plane:0,0,0,0,0,1;sphere:100,100,25,25;noise:0")) {}

  static MachineSettings Settings() {
    MachineSettings settings;
    settings.probe_position = {100, 100, 100};
    return settings;
  }

  long Run(const std::string& text) {
    const auto outcome = ExecuteCommand(core_, text);
    EXPECT_EQ(Wait::kNone, outcome.wait) << text;
    return outcome.status;
  }
  // The registers are synced after the setting changes, so the queries that follow answer in
  // inches.
  void SetInches() {
    core_.machine.Settings().inches = true;
    core_.SyncMachineRegisters();
  }

  HostCore core_;
  // Binds into core_, which is declared first and so is built before this reference.
  Registers& r_ = core_.registers;
};

TEST_F(InterpreterTest, ParameterQueriesAnswerInTheHostUnit) {
  struct Case {
    const char* query;
    double millimetres;
  };
  // Expected answers are in millimetres; the lowercase "bo" shows that query names match
  // regardless of case.
  const Case cases[] = {{"BO", 1.0}, {"CL", 5.0},  {"OD", 2.0}, {"SD", 100},
                        {"TD", 5},   {"AL", 50.0}, {"PR", 2.0}, {"bo", 1.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(0, Run(c.query));
    EXPECT_DOUBLE_EQ(c.millimetres, r_.S7) << c.query;
  }
  SetInches();
  for (const auto& c : cases) {
    EXPECT_EQ(0, Run(c.query));
    // Inch mode divides each length by 25.4; for example, AL's 50 mm reads back as about 1.9685.
    EXPECT_DOUBLE_EQ(c.millimetres / 25.4, r_.S7) << c.query;
  }
  EXPECT_EQ(0, Run("SW"));
  EXPECT_DOUBLE_EQ(10, r_.S7);  // degrees per second: no unit
  // Altitude and clearance registers stay in millimetres.
  EXPECT_DOUBLE_EQ(50, r_.altitude);
  EXPECT_DOUBLE_EQ(5, r_.clearance);
}

TEST_F(InterpreterTest, TolerancesPositionAndPlanes) {
  EXPECT_EQ(0, Run("TU"));
  // TU sets all three tolerance registers to 0.05; TV then changes s10 to 0.1.
  EXPECT_DOUBLE_EQ(0.05, r_.S7);
  EXPECT_DOUBLE_EQ(0.05, r_.s8);
  EXPECT_DOUBLE_EQ(0.05, r_.s10);
  EXPECT_EQ(0, Run("TV"));
  EXPECT_DOUBLE_EQ(0.1, r_.s10);
  EXPECT_EQ(0, Run("QP"));
  // QP reports the probe position from the settings, 100 on each axis.
  EXPECT_EQ((std::array<double, 3>{r_.s8, r_.s10, r_.s11}), (std::array<double, 3>{100, 100, 100}));
  EXPECT_EQ(0, Run("IM"));
  // IM stores the current z, 100, in s[4][0], the same slot that holds a taken point's z.
  EXPECT_DOUBLE_EQ(100, r_.s[4][0]);
  struct Plane {
    const char* name;
    long s1, s2, s3;
  };
  // Each plane command writes an axis order into s1, s2, s3: XY gives 2, 3, 4, and the other two
  // rotate those numbers.
  for (const Plane p : {Plane{"YZ", 3, 4, 2}, Plane{"ZX", 4, 2, 3}, Plane{"XY", 2, 3, 4}}) {
    EXPECT_EQ(0, Run(p.name));
    EXPECT_EQ((std::array<long, 3>{p.s1, p.s2, p.s3}), (std::array<long, 3>{r_.s1, r_.s2, r_.s3}));
  }
}

// A fresh core holds +0.05 and -0.05 mm in s[8][2] and s[8][3], converted when the setting asks
// for inches, e.g. 0.05/25.4, about 0.00197.
TEST(HostCoreTest, DeviationTolerancesStartAtTheDefaultsInTheHostUnit) {
  for (const bool inches : {false, true}) {
    MachineSettings settings;
    settings.inches = inches;
    const HostCore core(settings, DefaultPart());
    const double unit = inches ? 25.4 : 1.0;
    EXPECT_DOUBLE_EQ(0.05 / unit, core.registers.s[8][2]) << inches;
    EXPECT_DOUBLE_EQ(-0.05 / unit, core.registers.s[8][3]) << inches;
    EXPECT_EQ(0, core.registers.s[8][0]) << inches;  // nothing measured yet
  }
}

TEST_F(InterpreterTest, MovesAbsoluteIncrementalAndInInches) {
  EXPECT_EQ(0, Run("AM X10,Y20,Z30"));
  EXPECT_EQ((Vec3{10, 20, 30}), core_.machine.Position());
  // XI and ZI are increments from the current position: 10+5 gives x 15 and 30-10 gives z 20,
  // while a zero increment leaves the position unchanged.
  EXPECT_EQ(0, Run("WM XI5,ZI-10"));
  EXPECT_EQ((Vec3{15, 20, 20}), core_.machine.Position());
  EXPECT_EQ(0, Run("WM XI0"));
  EXPECT_EQ((Vec3{15, 20, 20}), core_.machine.Position());
  SetInches();
  // In inch mode a target of 1 becomes 25.4 mm on the machine.
  EXPECT_EQ(0, Run("AM X1"));
  EXPECT_DOUBLE_EQ(25.4, core_.machine.Position().x);
  EXPECT_EQ(kStatusNotAvailable, Run("WM W90"));  // no rotary table
  core_.machine.Settings().rotary_table = true;
  EXPECT_EQ(0, Run("WM W90"));
  EXPECT_DOUBLE_EQ(90, core_.machine.RotaryAngle());
  // Without DCC even an absolute move is refused.
  core_.machine.Settings().dcc_available = false;
  EXPECT_EQ(kStatusNotAvailable, Run("AM X0"));
}

TEST_F(InterpreterTest, TouchesRecordTheCompensatedPoint) {
  // Down onto the top of the sphere (z 50) with a 2 mm tip.
  EXPECT_EQ(0, Run("VT 100,100,50,0,0,1,NV"));
  EXPECT_NEAR(50, r_.s11, 1e-6);
  EXPECT_NEAR(52, core_.machine.Position().z, 1e-6);  // centre 51, backed off 1
  EXPECT_EQ(1u, core_.machine.Points().size());
  // From there straight down with "SU": the same surface.
  EXPECT_EQ(0, Run("SU INTERNAL,ZI-5"));
  EXPECT_NEAR(50, r_.s11, 1e-6);
  core_.machine.Settings().compensate_touches = false;
  EXPECT_EQ(0, Run("SU INTERNAL,Z45"));
  EXPECT_NEAR(51, r_.s11, 1e-6);  // the probe centre
  // Each successful touch adds a point, three so far, and UM removes the last one.
  EXPECT_EQ(3u, core_.machine.Points().size());
  EXPECT_EQ(0, Run("UM INTERNAL"));
  EXPECT_EQ(2u, core_.machine.Points().size());
  // A touch into empty space misses.
  EXPECT_EQ(host::kStatusMissedSurface, Run("VT 300,300,50,0,0,1,NV"));
  EXPECT_EQ(host::kStatusMissedSurface, r_.S0);
  EXPECT_EQ(2u, core_.machine.Points().size());
  EXPECT_EQ(0, Run("UM INTERNAL"));  // undoes the missed touch, not a point
  EXPECT_EQ(2u, core_.machine.Points().size());
}

TEST_F(InterpreterTest, InjectedTouchFaults) {
  // Each injected status applies to the next touch only, which fails with it and copies it to S0;
  // the touch after it succeeds.
  for (const long status : {host::kStatusMissedSurface, host::kStatusTouchFailed}) {
    core_.faults.next_touch_status = status;
    EXPECT_EQ(status, Run("VT 100,100,50,0,0,1,NV"));
    EXPECT_EQ(status, r_.S0);
    EXPECT_EQ(0, Run("VT 100,100,50,0,0,1,NV"));  // one touch only
  }
}

TEST_F(InterpreterTest, TipChange) {
  // The tip name matches in lower case, and after the change PR reports 1.0 instead of the default
  // 2.0.
  EXPECT_EQ(0, Run("GT t2"));
  EXPECT_EQ(0, Run("PR"));
  EXPECT_DOUBLE_EQ(1.0, r_.S7);
  EXPECT_EQ(kStatusUnknownTip, Run("GT T99"));
}

TEST_F(InterpreterTest, UnknownAndMalformedCommandsFailWithAMessage) {
  const char* bad[] = {"",
                       "   ",
                       "XX",
                       "BO 5",
                       "AM",
                       "AM Q10",
                       "AM X1,X2",
                       "AM Xabc",
                       "SU X10",
                       "SU INTERNAL,",
                       "VT 1,2,3,0,0,1",
                       "VT 1,2,3,0,0,0,NV",
                       "VT 1,2,3,0,0,1,2,NV",
                       "UM",
                       "GT",
                       "QU no prompt",
                       "G$ nothing",
                       "BZ 3",
                       "PO",
                       "MN X",
                       "DV 1,2",
                       "DV 18,0,1",
                       "DV 1,6,1",
                       "DV 1.5,0,1",
                       "DT",
                       "DT 18",
                       "FM 1,AN:X",
                       "FM 0,AN:QQ",
                       "RP",
                       "RP AZ:X",
                       "SF ,1",
                       "SF A,7",
                       "QP X",
                       "PB 1"};
  // Every bad text must fail with a nonzero status and a message, and the same status must be
  // copied into S0.
  for (const char* text : bad) {
    const auto outcome = ExecuteCommand(core_, text);
    EXPECT_NE(0, outcome.status) << '"' << text << '"';
    EXPECT_FALSE(outcome.message.empty()) << text;
    EXPECT_EQ(outcome.status, r_.S0);
  }
  // A well-formed but unknown command yields kStatusUnknownCommand specifically.
  EXPECT_EQ(kStatusUnknownCommand, Run("XX 1,2"));
}

TEST_F(InterpreterTest, OperatorCommandsWaitUntilTheOperatorHasActed) {
  // The first run waits because no point is on the desk; once taken_point is set, the same text
  // completes and stores the point's first coordinates in s[2..4][0].
  EXPECT_EQ(Wait::kPoint, ExecuteCommand(core_, "QU @Take a point@,$C").wait);
  core_.desk.taken_point = MeasuredPoint{{1, 2, 3}, {1, 2, 2}, {0, 0, 1}};
  EXPECT_EQ(0, Run("QU @Take a point@,$C"));
  EXPECT_EQ((std::array<double, 3>{1, 2, 3}),
            (std::array<double, 3>{r_.s[2][0], r_.s[3][0], r_.s[4][0]}));

  EXPECT_EQ(Wait::kRcuAnswer, ExecuteCommand(core_, "G$ @DPR@,@Record@").wait);
  core_.desk.rcu_answers = {"P"};
  EXPECT_EQ(0, Run("G$ @DPR@,@Record@"));
  EXPECT_EQ("P", r_.S0D);
  // With the RCU off line the command fails at once and clears S0D.
  core_.machine.Settings().rcu_on_line = false;
  EXPECT_EQ(kStatusNotAvailable, Run("G$ @DPR@,@Record@"));
  EXPECT_EQ("", r_.S0D);

  EXPECT_EQ(Wait::kJogBox, ExecuteCommand(core_, "QP Q").wait);
  // Each run uses up one jog answer: a move gives S7 1, no point gives 0, and a taken point gives
  // 2.
  core_.desk.jog_answers = {JogAnswer::kMoved, JogAnswer::kNoPoint};
  EXPECT_EQ(0, Run("QP Q"));
  EXPECT_EQ(1, r_.S7);
  EXPECT_EQ(0, Run("QP Q"));
  EXPECT_EQ(0, r_.S7);
  core_.desk.taken_point = MeasuredPoint{{1, 2, 3}, {1, 2, 2}, {0, 0, 1}};
  core_.desk.jog_answers = {JogAnswer::kPoint};
  EXPECT_EQ(0, Run("QP Q"));
  EXPECT_EQ(2, r_.S7);
  EXPECT_DOUBLE_EQ(2, r_.s11);  // the compensated point
}

TEST_F(InterpreterTest, PointBufferAndRecord) {
  // PB waits on the jog box like QP Q. With a point taken it answers 2; RE records that point
  // once, and a second RE finds nothing to record.
  EXPECT_EQ(Wait::kJogBox, ExecuteCommand(core_, "PB").wait);
  core_.desk.taken_point = MeasuredPoint{{1, 2, 3}, {1, 2, 2}, {0, 0, 1}};
  EXPECT_EQ(0, Run("PB"));
  EXPECT_EQ(2, r_.S7);
  EXPECT_EQ(0, Run("RE"));
  EXPECT_EQ(1u, core_.machine.Points().size());
  EXPECT_EQ(kStatusNothingTaken, Run("RE"));
  EXPECT_EQ(0, Run("PO D"));
  EXPECT_EQ(0, Run("BZ 3,5"));
  // The BZ command counts one beep on the core.
  EXPECT_EQ(1, core_.beeps);
  EXPECT_EQ(0, Run("MN"));
  EXPECT_TRUE(core_.manual_mode);
  EXPECT_EQ(0, Run("AK"));
  EXPECT_EQ(0, Run("BF"));
}

TEST_F(InterpreterTest, JogReleaseEndsOnlyAPendingWait) {
  EXPECT_EQ(0, Run("%&17=1"));  // nothing waits: no effect
  EXPECT_FALSE(core_.desk.jog_released);
  // With one waiter registered the release takes effect, so the next QP Q ends without a point, S7
  // 0, instead of waiting.
  core_.desk.jog_waiters = 1;
  EXPECT_EQ(0, Run("%&17=1"));
  EXPECT_EQ(0, Run("QP Q"));
  EXPECT_EQ(0, r_.S7);
}

}  // namespace
}  // namespace kenvar::sim
