// The host's commands drive whatever machine is plugged in through the
// machine interface: here one that answers on a later pass of the loop, as a
// machine across a network does, over the simulation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmm/machine.h"
#include "host/common_data.h"
#include "sim/machine/simulated_machine.h"
#include "sim_test_support.h"

namespace kenvar::sim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Wraps the core's simulated machine as a cmm::Machine whose callbacks arrive on a later pass of
// ui::Loop. Failures can be injected and cancellations are recorded. Later reads answer_ right
// after the simulation call returns, so it depends on the simulation's callback having run by
// then.
class AnswersLater final : public cmm::Machine {
 public:
  explicit AnswersLater(sim::Machine& simulation) : simulation_(simulation) {}

  cmm::Station Has() const override { return simulation_.Has(); }
  Vec3 Position() const override { return simulation_.Position(); }
  double TableAngle() const override { return simulation_.TableAngle(); }
  // Only stores the motion, so tests can read it back with LastMotion.
  void UseMotion(const cmm::Motion& motion) override { motion_ = motion; }
  cmm::RequestId MoveTo(const Vec3& target, std::optional<double> table_degrees,
                        cmm::Done done) override {
    return Later(simulation_.MoveTo(target, table_degrees, Keep()), std::move(done));
  }
  cmm::RequestId Touch(const Vec3& start, const Vec3& direction, double travel,
                       cmm::Done done) override {
    return Later(simulation_.Touch(start, direction, travel, Keep()), std::move(done));
  }
  cmm::RequestId QueryPosition(cmm::Done done) override {
    return Later(simulation_.QueryPosition(Keep()), std::move(done));
  }
  cmm::RequestId ChangeTip(const cmm::ProbeTip& tip, cmm::Done done) override {
    return Later(simulation_.ChangeTip(tip, Keep()), std::move(done));
  }
  void Cancel(cmm::RequestId id) override {
    // Only a request still pending counts as cancelled; cancelling an answered or unknown id
    // records nothing.
    if (pending_.erase(id) != 0) cancelled_.push_back(id);
  }

  // The next answer ends so instead, with this text.
  void FailNext(cmm::Status status, std::string error) { failure_ = {status, std::move(error)}; }
  std::size_t Pending() const { return pending_.size(); }
  const std::vector<cmm::RequestId>& Cancelled() const { return cancelled_; }
  const cmm::Motion& LastMotion() const { return motion_; }

 private:
  // The callback handed to the simulation only copies its answer into answer_, for Later to pick
  // up.
  cmm::Done Keep() {
    return [this](const cmm::Answer& answer) { answer_ = answer; };
  }
  // The simulation's answer (`answer_`), delivered on the next pass.
  cmm::RequestId Later(cmm::RequestId, cmm::Done done) {
    // An injected failure overwrites the simulation's status and error once, then is cleared so
    // later requests answer normally.
    if (failure_) {
      answer_.status = failure_->first;
      answer_.error = failure_->second;
      failure_.reset();
    }
    // Ids are the wrapper's own and count from 1; the simulation's id is ignored.
    const cmm::RequestId id = next_++;
    pending_[id] = std::move(done);
    // The answer is captured by value now, so a later request that overwrites answer_ cannot
    // change it.
    ui::Loop().Post([this, id, answer = answer_] {
      const auto found = pending_.find(id);
      // A request cancelled before this pass runs has no entry left, so its callback never runs.
      if (found == pending_.end()) return;
      // The entry is moved out and erased before done runs, so Pending no longer counts the
      // request during the callback.
      const cmm::Done done = std::move(found->second);
      pending_.erase(found);
      done(answer);
    });
    return id;
  }

  SimulatedMachine simulation_;
  cmm::Motion motion_;
  cmm::Answer answer_;
  std::optional<std::pair<cmm::Status, std::string>> failure_;
  std::map<cmm::RequestId, cmm::Done> pending_;
  std::vector<cmm::RequestId> cancelled_;
  cmm::RequestId next_ = 1;
};

class MachineLink : public testing::SimHostTest {
 protected:
  void SetUp() override {
    StartHost();
    // The wrapper is built over the core's own simulated machine and installed as the link, so
    // host commands reach the simulation only through it.
    machine_ = std::make_shared<AnswersLater>(host_->Core().machine);
    host_->Core().link = machine_;
  }

  std::shared_ptr<AnswersLater> machine_;
};

TEST_F(MachineLink, CommandsWaitForTheMachinesAnswerAndTakeItsResult) {
  const auto id = agent_->Post(host::Command::List({"AM X10,Y20,Z30", "QP", "GT T2"}));
  // One pass starts the move but cannot finish it, since the answer is posted for a later pass.
  loop_->DoEvents();  // the host starts the move
  EXPECT_EQ(1u, machine_->Pending());
  EXPECT_THAT(host_->Waiting(), ElementsAre(HasSubstr("waits for the machine to answer")));
  loop_->WaitUntil([&] { return agent_->Completed(id); }, "the list");
  EXPECT_EQ(0, R().S0);
  EXPECT_EQ((std::vector<double>{10, 20, 30}), (std::vector<double>{R().s8, R().s10, R().s11}));
  EXPECT_EQ("T2", host_->Core().machine.Settings().tip_name);

  EXPECT_EQ(0, Run("VT 100,100,50,0,0,1,NV"));
  EXPECT_NEAR(50, R().s11, 1e-6);
  EXPECT_EQ(1u, host_->Core().machine.Points().size());
}

TEST_F(MachineLink, MachineErrorsBecomeTheHostsStatusesWithTheMachinesText) {
  struct Case {
    const char* command;
    cmm::Status status;
    const char* error;
    long s0;
    const char* message;
  };
  const Case cases[] = {
      {"VT 100,100,50,0,0,1,NV", cmm::Status::kMissed, "", host::kStatusMissedSurface,
       "the probe found no surface"},
      {"VT 100,100,50,0,0,1,NV", cmm::Status::kFailed, "error 1009: probe not armed",
       host::kStatusTouchFailed, "error 1009: probe not armed"},
      {"AM X10", cmm::Status::kFailed, "error 2504: axis limit", kStatusMachineFailed,
       "error 2504: axis limit"},
      {"IM", cmm::Status::kFailed, "the connection closed", kStatusMachineFailed,
       "the connection closed"},
  };
  // Each case fails just the next request; the host turns its status into S0 and adds one message,
  // the machine's text, or a fixed text for a miss that has none.
  for (const Case& c : cases) {
    const std::size_t messages = host_->HostMessages().size();
    machine_->FailNext(c.status, c.error);
    EXPECT_EQ(c.s0, Run(c.command)) << c.command;
    ASSERT_EQ(messages + 1, host_->HostMessages().size()) << c.command;
    EXPECT_EQ(c.message, host_->HostMessages().back());
  }
  // No failed touch left a point; un-measuring them removes none.
  EXPECT_TRUE(host_->Core().machine.Points().empty());
  // A successful touch after the failures adds a point, and UM removes it again.
  EXPECT_EQ(0, Run("VT 100,100,50,0,0,1,NV"));
  EXPECT_EQ(0, Run("UM INTERNAL"));
  EXPECT_TRUE(host_->Core().machine.Points().empty());
}

TEST_F(MachineLink, AbortingACommandCancelsItsRequestAndTheQueueGoesOn) {
  const auto moving = agent_->Post("AM X10");
  const auto next = agent_->Post("CL");
  loop_->DoEvents();
  ASSERT_EQ(1u, machine_->Pending());
  // Aborting the running move cancels request 1, the wrapper's first id; the queued CL still
  // completes, while the move never does.
  agent_->context_->CommandAbort(moving);
  EXPECT_THAT(machine_->Cancelled(), ElementsAre(1u));
  loop_->WaitUntil([&] { return agent_->Completed(next); }, "the next command");
  EXPECT_FALSE(agent_->Completed(moving));
}

// A machine that answered later has taken its own time: the simulated
// controller's answer time of a polled query is not added on top.
TEST_F(MachineLink, AQueryAnsweredLaterTakesNoAnswerTimeOfTheController) {
  // The controller's query time is positive, so the unchanged clock below shows that none of it
  // was added.
  ASSERT_GT(host_->Core().machine.Settings().query_time, 0);
  const auto before = loop_->Now();
  EXPECT_EQ(0, Run("QP"));
  EXPECT_EQ(before, loop_->Now());
}

TEST_F(MachineLink, MovesAndTouchesHandTheMachineTheHostsMotion) {
  auto& settings = host_->Core().machine.Settings();
  settings.dcc.probe_speed = 80;
  settings.dcc.touch_speed = 3;
  settings.dcc.clearance = 4;
  settings.dcc.backoff = 0.5;
  EXPECT_EQ(0, Run("GT T3"));
  EXPECT_EQ(0, Run("VT 100,100,50,0,0,1,NV"));
  // The motion carries the DCC speeds and distances, and the tip chosen by GT T3 with the
  // settings' tip diameter.
  const cmm::Motion expected{.move_speed = 80,
                             .touch_speed = 3,
                             .approach = 4,
                             .retract = 0.5,
                             .tip = {"T3", settings.tip_diameter, {}}};
  EXPECT_EQ(expected, machine_->LastMotion());
}

TEST_F(MachineLink, AHostThatClosesCancelsWhatItStillWaitsFor) {
  agent_->Post("AM X10");
  loop_->DoEvents();
  ASSERT_EQ(1u, machine_->Pending());
  // Destroying the host cancels the pending move, so the answer already posted finds no entry in
  // pending_ and is dropped.
  agent_.reset();
  host_.reset();
  EXPECT_EQ(1u, machine_->Cancelled().size());
  loop_->DoEvents();  // the answer that was on its way finds nobody
}

}  // namespace
}  // namespace kenvar::sim
