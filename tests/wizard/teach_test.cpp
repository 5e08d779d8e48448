// The probe teach: the point the operator takes, the direction the probe
// is moved away in, probe compensation, millimetres and inches, and the ways
// a teach ends without a point (Cancel, Next or Back, the agent terminated,
// a failed position query). Between polls the teach waits on the loop.
#include <gtest/gtest.h>

#include "sim/operator/machine_actions.h"
#include "ui/controls/command_button.h"
#include "wizard/host_commands.h"
#include "wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

constexpr const char* kPrompt = "QU @Start point@,$C";

class TeachTest : public WizardTest {
 protected:
  std::optional<TaughtPoint> Teach(ui::OperatorScript& op) {
    std::optional<TaughtPoint> taught;
    const std::string stuck = Run([&] { taught = TeachPoint(*form_, "Start point"); });
    EXPECT_EQ("", stuck);
    EXPECT_TRUE(op.Finished()) << op.Describe();
    return taught;
  }
};

struct TeachCase {
  bool inches;
  bool compensate;
  double retract_mm;
  double expected_z;  // host units
};

class TeachCases : public TeachTest, public ::testing::WithParamInterface<TeachCase> {};

TEST_P(TeachCases, ThePointAndItsNormalFollowTheProbe) {
  const TeachCase& c = GetParam();
  Start({.inches = c.inches, .probe_position = {10, 20, 30}});
  form_->SetProbeCompState(c.compensate);
  sim::MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted(kPrompt));
  op.Add(machine.Retract(c.retract_mm)).When(ui::CommandPosted("IM", 2));
  const auto taught = Teach(op);
  ASSERT_TRUE(taught.has_value());
  const double unit = c.inches ? 25.4 : 1;
  EXPECT_NEAR(10 / unit, taught->point[0], 1e-9);
  EXPECT_NEAR(20 / unit, taught->point[1], 1e-9);
  EXPECT_NEAR(c.expected_z, taught->point[2], 1e-9);
  EXPECT_NEAR(0, taught->direction[0], 1e-12);
  EXPECT_NEAR(0, taught->direction[1], 1e-12);
  EXPECT_NEAR(1, taught->direction[2], 1e-12);
  EXPECT_EQ("PR", agent_->sent_.front());
  EXPECT_EQ(kPrompt, agent_->sent_[1]);
}

// The flat part's surface is at z 0; the 2 mm tip's centre touches at z 1.
INSTANTIATE_TEST_SUITE_P(UnitsAndCompensation, TeachCases,
                         ::testing::Values(TeachCase{false, false, 5, 1},
                                           TeachCase{false, true, 5, 0},
                                           // 2 mm is 0.079 in: past the 1 mm limit in inches too.
                                           TeachCase{true, false, 2, 1 / 25.4},
                                           TeachCase{true, true, 2, 0}));

TEST_F(TeachTest, AMoveOfLessThanAMillimetreKeepsPolling) {
  Start();
  sim::MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted(kPrompt));
  op.Add(machine.Retract(0.9)).When(ui::CommandPosted("IM", 2));
  op.Add(machine.Retract(0.2)).When(ui::CommandPosted("IM", 3));
  const auto taught = Teach(op);
  ASSERT_TRUE(taught.has_value());
  EXPECT_GE(Count("IM"), 5);
}

TEST_F(TeachTest, AWaitingTeachPollsOnTheLoopsTimerNotContinuously) {
  Start();
  sim::MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted(kPrompt));
  op.Add(machine.Retract(3)).When(ui::AfterDelay(std::chrono::seconds(10)));
  const auto taught = Teach(op);
  ASSERT_TRUE(taught.has_value());
  // Ten seconds at one poll every 100 ms plus the controller's answer time:
  // never more often than that, and never a poll loop that stops waiting.
  const double period = 0.1 + sim::MachineSettings{}.query_time;
  EXPECT_GE(Count("IM"), static_cast<int>(10 / period * 0.9));
  EXPECT_LE(Count("IM"), static_cast<int>(10 / period) + 2);
}

TEST_F(TeachTest, TheTeachEndsWithoutAPoint) {
  struct Ending {
    const char* what;
    std::function<void(ui::OperatorScript&, sim::MachineActions&)> script;
  };
  const Ending endings[] = {
      {"Cancel between polls",
       [&](ui::OperatorScript& op, sim::MachineActions&) {
         op.Add(forms_.Click({kTargetWizardName, "cmdCancel"})).When(ui::CommandPosted("IM", 3));
       }},
      {"Next between polls (the operator leaves the page)",
       [&](ui::OperatorScript& op, sim::MachineActions&) {
         op.Add(forms_.Click({kTargetWizardName, "cmdNext"})).When(ui::CommandPosted("IM", 3));
       }},
      {"Back between polls",
       [&](ui::OperatorScript& op, sim::MachineActions&) {
         op.Add(ui::Do("back", [&] { agent_->SetbAck(true); })).When(ui::CommandPosted("IM", 3));
       }},
      {"the agent terminated",
       [&](ui::OperatorScript& op, sim::MachineActions&) {
         op.Add(ui::Do("terminate", [&] { agent_->Terminate(); })).When(ui::CommandPosted("IM", 3));
       }},
      {"a failed position query",
       [&](ui::OperatorScript& op, sim::MachineActions& machine) {
         op.Add(machine.AbortFromHost()).When(ui::CommandPosted("IM", 3));
       }},
  };
  for (const Ending& ending : endings) {
    Start();
    ShowPage(1);
    sim::MachineActions machine(host_);
    ui::OperatorScript op;
    op.Add(machine.TakePoint()).When(ui::CommandPosted(kPrompt));
    ending.script(op, machine);
    EXPECT_FALSE(Teach(op).has_value()) << ending.what;
    EXPECT_LE(Count("IM"), 5) << ending.what;
  }
}

TEST_F(TeachTest, NoPointIsTakenWhenTheOperatorCancelsThePrompt) {
  Start();
  ShowPage(1);
  ui::OperatorScript op;
  op.Add(forms_.Click({kTargetWizardName, "cmdCancel"})).When(ui::CommandPosted(kPrompt));
  EXPECT_FALSE(Teach(op).has_value());
  EXPECT_EQ(0, Count("IM"));
}

}  // namespace
}  // namespace kenvar::wizard::testing
