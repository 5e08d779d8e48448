// The host may let go of an agent from inside a wait that runs in one of the
// agent's own methods: the agent lives until that method returns, then goes,
// and uses nothing it released on the way out.
#include <gtest/gtest.h>

#include <memory>

#include "tests/agent/scan_agent_fixture.h"
#include "ui/operator_script.h"

namespace kenvar::agent {
namespace {

using testing::TestWizardForm;

class AgentRelease : public testing::ScanAgentFixture {};

TEST_F(AgentRelease, AnAgentReleasedInsideItsOwnWaitLivesUntilTheWaitReturns) {
  TestWizardForm::StartsMainThread() = true;
  const std::weak_ptr<VododAzaz> agent = agent_;
  bool alive_after_release = false;
  ui::OperatorScript script(*loop_);
  script
      .Add(ui::Do("the host terminates the agent and lets go of it",
                  [&] {
                    agent_->Terminate();
                    agent_.reset();
                    alive_after_release = !agent.expired();
                  }))
      .When(ui::When([this] { return agent_ && agent_->WaitingForOperator(); },
                     "the first page waits"));
  ASSERT_TRUE(Start());
  loop_->WaitUntil([&] { return agent.expired(); }, "test: the agent is gone");
  EXPECT_TRUE(alive_after_release) << "the agent's run still waited";
  EXPECT_EQ(context_->completes, 0) << "a terminated agent reports no end";
  EXPECT_TRUE(script.Finished());
}

}  // namespace
}  // namespace kenvar::agent
