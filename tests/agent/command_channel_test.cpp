// The command channel: every send waits for its own command, late and
// repeated completions are dropped, a stranger's completion ends the
// innermost wait, and an interruption inside a nested send reaches the
// enclosing one. The host here completes exactly what the test tells it to.
#include "agent/command_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/agent/fake_host.h"
#include "ui/event_loop.h"
#include "support/headless_test.h"

namespace kenvar::agent {
namespace {

// A context whose commands never complete by themselves: the test hands the
// completions out, one pass of the loop apart, through Deliver.
class ScriptedContext : public testing::FakeContext {
 public:
  ScriptedContext() : FakeContext({}) { stall = true; }

  // Completes `ids` in order, one each pass, to `channel`; "-" entries log.
  void Deliver(CommandChannel& channel, std::vector<std::int32_t> ids,
               std::vector<std::string>& log, std::size_t next = 0) {
    if (next >= ids.size()) return;
    ui::Loop().Post([this, &channel, ids, &log, next] {
      log.push_back("complete " + std::to_string(ids[next]));
      channel.Complete(ids[next]);
      Deliver(channel, ids, log, next + 1);
    });
  }
};

class CommandChannelTest : public ui::HeadlessLoopTest {
 protected:
  WaitStops Stops() {
    return {[this] { return ended_; }, [this] { return interrupted_; }};
  }
  SendOutcome Send(const std::string& text) { return channel_.Send(context_, text, true, Stops()); }
  // Runs `body` as the agent's code runs: inside the loop.
  void InLoop(const std::function<void()>& body) { EXPECT_EQ(Run(body), ""); }

  std::shared_ptr<ScriptedContext> context_ = std::make_shared<ScriptedContext>();
  CommandChannel channel_;
  bool ended_ = false;
  bool interrupted_ = false;
  std::vector<std::string> log_;
};

const char* Name(SendOutcome outcome) {
  switch (outcome) {
    case SendOutcome::kCompleted:
      return "completed";
    case SendOutcome::kNoContext:
      return "no context";
    case SendOutcome::kEnded:
      return "ended";
    case SendOutcome::kInterrupted:
      return "interrupted";
  }
  return "?";
}

// An outer send (id 1) whose wait runs a nested send (id 2), as a dialog
// opened inside the wait does; the host completes in the order given.
struct NestedCase {
  const char* name;
  std::vector<std::int32_t> completions;
  std::vector<std::string> log;
};

void PrintTo(const NestedCase& c, std::ostream* out) {
  *out << c.name;
}

class NestedSends : public CommandChannelTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedSends, EachSendReturnsOnItsOwnCompletion) {
  InLoop([this] {
    ui::Loop().Post([this] {
      context_->Deliver(channel_, GetParam().completions, log_);
      log_.push_back(std::string("inner ") + Name(Send("BO")));
    });
    log_.push_back(std::string("outer ") + Name(Send("QP")));
  });
  EXPECT_EQ(log_, GetParam().log);
  EXPECT_FALSE(channel_.Pending());
  EXPECT_EQ(channel_.Abandoned(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, NestedSends,
    ::testing::Values(
        NestedCase{"PostingOrder",
                   {1, 2},
                   {"complete 1", "complete 2", "inner completed", "outer completed"}},
        NestedCase{"InnerFirst",
                   {2, 1},
                   {"complete 2", "inner completed", "complete 1", "outer completed"}},
        NestedCase{"StrangerEndsOnlyTheInnermost",
                   {77, 1},
                   {"complete 77", "inner completed", "complete 1", "outer completed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One send ends one way; during the next send (id 2) a late event arrives,
// then the next send's own completion. Does the late event end it early?
struct LateCase {
  const char* name;
  bool interrupt_first;  // else the first send completes
  std::int32_t late;     // what the host completes during the second send
  std::vector<std::string> log;
};

void PrintTo(const LateCase& c, std::ostream* out) {
  *out << c.name;
}

class LateCompletions : public CommandChannelTest,
                        public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateCompletions, EndTheNextWaitOnlyForAStranger) {
  const LateCase& param = GetParam();
  InLoop([&] {
    if (param.interrupt_first) {
      ui::Loop().Post([this] { interrupted_ = true; });
    } else {
      context_->Deliver(channel_, {1}, log_);
    }
    log_.push_back(std::string("first ") + Name(Send("BO")));
    interrupted_ = false;
    context_->Deliver(channel_, {param.late, 2}, log_);
    log_.push_back(std::string("second ") + Name(Send("CL")));
  });
  loop_->WaitUntil([&] { return log_.size() >= param.log.size(); }, "test: the host delivers");
  EXPECT_EQ(log_, param.log);
  EXPECT_EQ(context_->aborted,
            param.interrupt_first ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, LateCompletions,
                         ::testing::Values(LateCase{"AbandonedCommandCompletesLate",
                                                    true,
                                                    1,
                                                    {"first interrupted", "complete 1",
                                                     "complete 2", "second completed"}},
                                           LateCase{"RepeatedCompletion",
                                                    false,
                                                    1,
                                                    {"complete 1", "first completed", "complete 1",
                                                     "complete 2", "second completed"}},
                                           LateCase{"NeverIssuedIdentifier",
                                                    false,
                                                    40,
                                                    {"complete 1", "first completed", "complete 40",
                                                     "second completed", "complete 2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandChannelTest, InterruptionInsideANestedSendStopsTheEnclosingOneToo) {
  SendOutcome inner = SendOutcome::kCompleted, after = SendOutcome::kCompleted;
  InLoop([&] {
    ui::Loop().Post([&] {
      ui::Loop().Post([this] { interrupted_ = true; });  // the operator's Cancel
      inner = Send("BO");
      after = Send("CL");  // the dialog goes on: nothing may start now
    });
    log_.push_back(Name(Send("QP")));
  });
  EXPECT_EQ(inner, SendOutcome::kInterrupted);
  EXPECT_EQ(after, SendOutcome::kInterrupted);
  EXPECT_EQ(log_, std::vector<std::string>{"interrupted"});
  EXPECT_EQ(context_->posted, 2) << "the send after the interruption posts nothing";
  EXPECT_EQ(context_->aborted, (std::vector<std::int32_t>{2, 1})) << "each wait aborts its own";
  EXPECT_TRUE(interrupted_) << "the flag is the agent's; the channel leaves it set";
}

TEST_F(CommandChannelTest, EndingStopsEveryWaitWithoutCallingTheHost) {
  InLoop([&] {
    ui::Loop().Post([&] {
      ui::Loop().Post([this] { ended_ = true; });
      log_.push_back(std::string("inner ") + Name(Send("BO")));
    });
    log_.push_back(std::string("outer ") + Name(Send("QP")));
    log_.push_back(std::string("later ") + Name(Send("CL")));
  });
  EXPECT_EQ(log_, (std::vector<std::string>{"inner ended", "outer ended", "later ended"}));
  EXPECT_EQ(context_->posted, 2);
  EXPECT_TRUE(context_->aborted.empty());
}

TEST_F(CommandChannelTest, WithoutAContextNothingIsPosted) {
  EXPECT_EQ(channel_.Send(nullptr, "BO", true, Stops()), SendOutcome::kNoContext);
}

TEST_F(CommandChannelTest, AStuckWaitAbandonsItsCommand) {
  const std::string report = Run([this] { Send("BO"); });
  EXPECT_NE(report, "");
  EXPECT_FALSE(channel_.Pending());
  EXPECT_EQ(channel_.Abandoned(), 1U);
}

TEST(IssuedIds, RunsMergeAndAnswerMembership) {
  IssuedIds ids;
  for (std::int32_t id : {5, 7, 6, 1, 2, 9}) ids.Add(id);
  EXPECT_EQ(ids.Runs(), 3U);  // 1-2, 5-7, 9
  for (std::int32_t id : {1, 2, 5, 6, 7, 9}) EXPECT_TRUE(ids.Contains(id)) << id;
  for (std::int32_t id : {0, 3, 4, 8, 10, -1}) EXPECT_FALSE(ids.Contains(id)) << id;
  ids.Add(8);
  EXPECT_EQ(ids.Runs(), 2U);
}

}  // namespace
}  // namespace kenvar::agent
