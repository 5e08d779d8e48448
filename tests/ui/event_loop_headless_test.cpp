/*
 * Runs the shared LoopBehaviour suite against the headless pump, then tests what is its own: a
 * virtual clock that only timers move, waits nested inside ticks, how often a wait looks at its
 * predicate, and reports for runs stuck in a deadlock or a livelock. It also tests scoped
 * installation of loops, operator turns, and pipe descriptors whose real readiness has to fit the
 * virtual time. Most fixtures derive from HeadlessLoopTest, which supplies Loop() and loop_. The
 * StuckRuns and InstalledLoop tests build their own ScopedHeadlessLoop, and the last descriptor
 * test puts one in place of the fixture's loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "loop_behaviour.h"
#include "platform/error.h"
#include "support/headless_test.h"
#include "ui/event_loop.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

using testing::StuckReport;

// The factory the shared suite calls to build a loop with the budget it asks for.
std::shared_ptr<EventLoop> MakeHeadless(EventLoop::Budget budget) {
  return std::make_shared<HeadlessEventLoop>(budget);
}

using testing::LoopBehaviour;
// A single parameter, named by PumpName in the test names.
INSTANTIATE_TEST_SUITE_P(Headless, LoopBehaviour,
                         ::testing::Values(testing::PumpUnderTest{"Headless", MakeHeadless}),
                         testing::PumpName);

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PostedWork : public HeadlessLoopTest {};

TEST_F(PostedWork, DoEventsWithNothingPendingDoesNothing) {
  Loop().DoEvents();
  // Nothing is dispatched and the clock stays at zero.
  EXPECT_EQ(loop_->Dispatched(), 0u);
  EXPECT_EQ(Loop().Now(), TimePoint{0});
}

class Timers : public HeadlessLoopTest {};

TEST_F(Timers, StartTimerTicksOnceAndItsTickMayWaitForTheWholeRun) {
  // The wizard's start timer runs the whole run inside its tick.
  int starts = 0;
  bool finished = false;
  // The 10 s timer fires inside the nested wait of the 1 ms tick, so the run ends at 10 s + 1 ms
  // with a single start.
  Loop().StartTimer(1ms, false, [&] {
    ++starts;
    bool operator_done = false;
    Loop().StartTimer(10s, false, [&] { operator_done = true; });
    Loop().WaitUntil([&] { return operator_done; }, "run");
    finished = true;
  });
  Loop().WaitUntil([&] { return finished; }, "agent");
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Loop().Now(), TimePoint{10s + 1ms});
}

// The virtual clock brings nothing but the ticks: one look at the predicate
// before the first pass, then exactly one per tick.
TEST_F(Timers, AnIdleWaitLooksAtItsPredicateOnceBeforeAndOnceAfterEachTick) {
  int checks = 0;
  int ticks = 0;
  const TimerId id = Loop().StartTimer(5ms, true, [&] { ++ticks; });
  Loop().WaitUntil(
      [&] {
        ++checks;
        return ticks == 3;
      },
      "three ticks");
  Loop().StopTimer(id);
  // One look with no ticks yet, then one after each of ticks 1, 2 and 3: 4 in all.
  EXPECT_EQ(checks, 4);
}

TEST_F(Timers, ATickHeldInsideItselfComesBackAsSoonAsItReturnsThenKeepsItsRhythm) {
  std::vector<TimePoint> tick_times;
  bool released = false;
  const TimerId id = Loop().StartTimer(250ms, true, [&] {
    tick_times.push_back(Loop().Now());
    // Only the first tick holds until released at 2 s; later ticks return at once.
    if (tick_times.size() == 1) Loop().WaitUntil([&] { return released; }, "inside the tick");
  });
  Loop().StartTimer(2s, false, [&] { released = true; });
  Loop().WaitUntil([&] { return tick_times.size() == 3; }, "three ticks");
  Loop().StopTimer(id);
  // The first tick held its timer until 2 s; the overdue tick came as soon as
  // it returned (as a pending timer message would), then the usual rhythm.
  EXPECT_THAT(tick_times, ElementsAre(TimePoint{250ms}, TimePoint{2s}, TimePoint{2250ms}));
}

TEST(StuckRuns, DeadlockReportNamesTheWaitsAndTheScreen) {
  // The static local registers the reporter once per process, even when the test runs again.
  static const bool registered = [] {  // once per process, like a library does
    RegisterStateReporter("host", [] { return "command 7 \"BO\" pending"; });
    return true;
  }();
  ASSERT_TRUE(registered);
  ScopedHeadlessLoop loop;
  Loop().SetStateReporter([] { return "frmVododAzaz shows page 2"; });
  const std::string report = StuckReport([&] {
    // The posted work starts a wait that never ends inside the outer "run" wait, so the two block
    // each other.
    Loop().Post([] { Loop().WaitUntil([] { return false; }, "command \"BO\""); });
    Loop().WaitUntil([] { return false; }, "run");
  });
  EXPECT_THAT(report, HasSubstr("deadlock"));
  // The waits are listed one per indented line, outermost first.
  EXPECT_THAT(report, HasSubstr("  - run\n  - command \"BO\""));
  EXPECT_THAT(report, HasSubstr("frmVododAzaz shows page 2"));
  EXPECT_THAT(report, HasSubstr("\nhost: command 7 \"BO\" pending"));
  // The loop stays stuck: later waits and passes throw at once.
  EXPECT_THROW(Loop().DoEvents(), StuckRun);
  EXPECT_THROW(Loop().WaitUntil([] { return true; }, "later"), StuckRun);
}

TEST(StuckRuns, RepeatingTimerWithoutVisibleChangeIsALivelock) {
  // Sixty seconds of virtual time with no progress makes a run stuck; the event budget is set high
  // so that time runs out first.
  ScopedHeadlessLoop loop({.quiet_time = 60s, .quiet_events = 1'000'000});
  int ticks = 0;
  Loop().StartTimer(250ms, true, [&] {
    // Visible changes for the first 40 ticks push the budget back.
    if (++ticks <= 40) Loop().NoteProgress();
  });
  const std::string report =
      StuckReport([] { Loop().WaitUntil([] { return false; }, "modal frmMessageBox"); });
  EXPECT_THAT(report, HasSubstr("livelock"));
  EXPECT_THAT(report, HasSubstr("modal frmMessageBox"));
  // Progress last came at the 40th tick, 10 s; sixty quiet seconds later the tick at 70.25 s ends
  // the run.
  EXPECT_EQ(Loop().Now(), TimePoint{10s + 60s + 250ms});
}

TEST(InstalledLoop, ScopedLoopPutsThePreviousLoopBack) {
  ScopedHeadlessLoop outer;
  {
    ScopedHeadlessLoop inner;
    // The inner loop is the installed one while it is in scope; on leaving, the outer one is back.
    EXPECT_EQ(&Loop(), &*inner);
  }
  EXPECT_EQ(&Loop(), &*outer);
}

class OperatorTurnTaking : public HeadlessLoopTest {};

TEST_F(OperatorTurnTaking, IdleLoopOffersATurnBeforeJumpingToTheNextTimer) {
  std::vector<TimePoint> turns;
  bool clicked = false;
  // The turn returns true once the operator acted; it clicks from 500 ms on.
  loop_->Operator().SetOperatorTurn([&] {
    turns.push_back(Loop().Now());
    if (Loop().Now() < 500ms) return false;
    clicked = true;
    return true;
  });
  const TimerId id = Loop().StartTimer(250ms, true, [] {});
  Loop().WaitUntil([&] { return clicked; }, "modal frmMessageBox");
  Loop().StopTimer(id);
  // The idle loop offers a turn at 0, and again before each jump to the 250 ms timer, until the
  // turn at 500 ms clicks.
  EXPECT_THAT(turns, ElementsAre(TimePoint{0}, TimePoint{250ms}, TimePoint{500ms}));
}

TEST_F(OperatorTurnTaking, RequestedTurnComesAtTheEndOfThePass) {
  std::vector<std::string> order;
  loop_->Operator().SetOperatorTurn([&] {
    order.push_back("operator");
    return true;
  });
  Loop().Post([&] {
    order.push_back("form shown");
    // A turn requested here waits until the rest of the pass has run.
    loop_->Operator().RequestOperatorTurn();
  });
  Loop().Post([&] { order.push_back("rest of the pass"); });
  Loop().DoEvents();
  EXPECT_THAT(order, ElementsAre("form shown", "rest of the pass", "operator"));
}

// Virtual time meets the real time of watched descriptors.
class WatchedDescriptors : public HeadlessLoopTest {
 protected:
  WatchedDescriptors() {
    // If the pipe fails, the test is marked failed and both ends stay -1.
    if (::pipe(fds_.data()) != 0) ADD_FAILURE() << "pipe";
  }
  ~WatchedDescriptors() override {
    for (const int fd : fds_) ::close(fd);
  }
  int ReadEnd() const { return fds_[0]; }
  // One byte makes the read end readable.
  void Send() const { ASSERT_EQ(1, ::write(fds_[1], "x", 1)); }

  std::array<int, 2> fds_{-1, -1};
};

TEST_F(WatchedDescriptors, ClockFollowsTheWaitAndTimersStillComeInOrder) {
  std::vector<std::string> events;
  Loop().WatchDescriptor(ReadEnd(), kReadable, [&](unsigned) {
    char byte = 0;
    // Reading the byte leaves the descriptor not readable again.
    ASSERT_EQ(1, ::read(ReadEnd(), &byte, 1));
    events.emplace_back("data");
  });
  Loop().StartTimer(2ms, false, [&] {
    events.emplace_back("timer");
    Send();
  });
  Loop().StartTimer(4ms, false, [&] { events.emplace_back("later timer"); });
  Loop().WaitUntil([&] { return events.size() == 3; }, "both timers and the data");
  EXPECT_THAT(events, ElementsAre("timer", "data", "later timer"));
  // The data comes in between the timers at 2 ms and 4 ms, and the clock stops at 4 ms.
  EXPECT_EQ(Loop().Now(), TimePoint{4ms});  // a due timer's instant, never past it
}

TEST_F(WatchedDescriptors, WaitForDataThatNeverComesEndsOnTheQuietBudget) {
  // A 20 ms quiet budget takes the fixture loop's place for this test; the watched descriptor
  // never gets data.
  ScopedHeadlessLoop loop({.quiet_time = 20ms});
  Loop().WatchDescriptor(ReadEnd(), kReadable, [](unsigned) {});
  const std::string report =
      StuckReport([] { Loop().WaitUntil([] { return false; }, "machine answer"); });
  // The report gives the quiet time, the waits and the descriptors being watched.
  EXPECT_THAT(report, HasSubstr("livelock: 0.020 s of virtual time passed"));
  EXPECT_THAT(report, HasSubstr("  - machine answer"));
  EXPECT_THAT(report,
              HasSubstr("watching: descriptor " + std::to_string(ReadEnd()) + " (readable)"));
}

TEST_F(WatchedDescriptors, DoEventsHandsOverDataAlreadyThereWithoutBlocking) {
  int calls = 0;
  Loop().WatchDescriptor(ReadEnd(), kReadable, [&](unsigned) { ++calls; });
  // With no data, DoEvents returns without waiting and without moving the clock; once the byte is
  // there the next pass hands it over.
  Loop().DoEvents();  // nothing there: returns at once
  Send();
  Loop().DoEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Loop().Now(), TimePoint{0});
}

}  // namespace
}  // namespace kenvar::ui
