/*
 * Checks that an object owned by a std::shared_ptr outlives its owner's release for as long as one
 * of its own methods is still waiting in the loop. It also checks that work queued with PostTo or
 * wrapped in WhileAlive is dropped once the object has died, that posted work holds its object
 * while it runs, and that KeepAlive gives null for an object no shared_ptr owns. Agent writes a
 * log line after its wait and another when destroyed, so each test reads the order of release,
 * return and destruction from one vector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/event_loop.h"
#include "support/headless_test.h"
#include "ui/lifetime.h"

namespace kenvar::ui {
namespace {

using namespace std::chrono_literals;

// Stands for an agent the host releases while one of its waits runs.
class Agent : public std::enable_shared_from_this<Agent> {
 public:
  explicit Agent(std::vector<std::string>& log) : log_(log) {}
  ~Agent() { log_.push_back("destroyed"); }

  void MainThread() {
    const auto alive = KeepAlive(*this);
    Loop().WaitUntil([this] { return terminating_; }, "run");
    log_.push_back("run ended, members readable: " + std::to_string(terminating_));
  }
  void Terminate() { terminating_ = true; }

 private:
  std::vector<std::string>& log_;
  bool terminating_ = false;
};

class Lifetime : public HeadlessLoopTest {};

TEST_F(Lifetime, ObjectReleasedDuringItsOwnWaitLivesUntilTheMethodReturns) {
  std::vector<std::string> log;
  auto agent = std::make_shared<Agent>(log);
  Loop().StartTimer(1s, false, [&] {
    agent->Terminate();
    agent.reset();  // the host releases the agent inside the agent's wait
    log.push_back("released");
  });
  // Called through a raw pointer so that the call itself holds no ownership once `agent` is reset
  // inside the timer.
  Agent* raw = agent.get();
  raw->MainThread();
  EXPECT_EQ(log,
            (std::vector<std::string>{"released", "run ended, members readable: 1", "destroyed"}));
}

TEST_F(Lifetime, WorkPostedForADeadObjectIsSkipped) {
  std::vector<std::string> log;
  auto agent = std::make_shared<Agent>(log);
  int ran = 0;
  // Both pieces of work are queued while the agent is alive, and the reset below happens before
  // the loop runs either of them.
  PostTo(agent, [&](Agent&) { ++ran; });
  Loop().StartTimer(1ms, false, WhileAlive(std::weak_ptr<Agent>(agent), [&](Agent&) { ++ran; }));
  agent.reset();
  bool done = false;
  Loop().StartTimer(1s, false, [&] { done = true; });
  Loop().WaitUntil([&] { return done; }, "later");
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(log, std::vector<std::string>{"destroyed"});
}

TEST_F(Lifetime, PostedWorkHoldsItsObjectWhileItRuns) {
  std::vector<std::string> log;
  auto agent = std::make_shared<Agent>(log);
  PostTo(agent, [&](Agent&) {
    agent.reset();
    log.push_back("still running");
  });
  Loop().DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"still running", "destroyed"}));
}

TEST(LifetimeWithoutOwner, KeepAliveOfAStackObjectIsEmpty) {
  std::vector<std::string> log;
  Agent local(log);
  // A stack object has no shared owner to lock, so there is nothing to keep alive.
  EXPECT_EQ(KeepAlive(local), nullptr);
}

}  // namespace
}  // namespace kenvar::ui
