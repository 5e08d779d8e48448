#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "ui/event_loop.h"
#include "ui/headless_event_loop.h"
#include "ui/headless_test.h"

namespace kenvar::ui {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The report of the StuckRun that `body` throws; fails when none is thrown.
template <class Body>
std::string StuckReport(Body body) {
  try {
    body();
  } catch (const StuckRun& stuck) {
    return stuck.Report();
  }
  ADD_FAILURE() << "the run did not get stuck";
  return {};
}

class PostedWork : public HeadlessLoopTest {};

TEST_F(PostedWork, RunsInOrderAndWorkPostedDuringAPassWaitsForTheNextPass) {
  std::vector<int> order;
  Loop().Post([&] {
    order.push_back(1);
    Loop().Post([&] { order.push_back(3); });
  });
  Loop().Post([&] { order.push_back(2); });
  Loop().DoEvents();
  EXPECT_THAT(order, ElementsAre(1, 2));
  Loop().DoEvents();
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(PostedWork, DoEventsWithNothingPendingDoesNothing) {
  Loop().DoEvents();
  EXPECT_EQ(loop_->Dispatched(), 0u);
  EXPECT_EQ(Loop().Now(), TimePoint{0});
}

class Timers : public HeadlessLoopTest {};

TEST_F(Timers, RepeatingTimerStopsItselfInItsOwnTick) {
  int ticks = 0;
  TimerId id = 0;
  id = Loop().StartTimer(250ms, true, [&] {
    if (++ticks == 3) Loop().StopTimer(id);
  });
  bool done = false;
  Loop().StartTimer(5s, false, [&] { done = true; });
  Loop().WaitUntil([&] { return done; }, "five seconds");
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Loop().Now(), TimePoint{5s});
}

TEST_F(Timers, StartTimerTicksOnceAndItsTickMayWaitForTheWholeRun) {
  // The wizard's start timer runs the whole run inside its tick.
  int starts = 0;
  bool finished = false;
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

TEST_F(Timers, TickIsNotReenteredWhileItWaitsInsideItself) {
  std::vector<TimePoint> tick_times;
  bool released = false;
  const TimerId id = Loop().StartTimer(250ms, true, [&] {
    tick_times.push_back(Loop().Now());
    if (tick_times.size() == 1) Loop().WaitUntil([&] { return released; }, "inside the tick");
  });
  Loop().StartTimer(2s, false, [&] { released = true; });
  Loop().WaitUntil([&] { return tick_times.size() == 3; }, "three ticks");
  Loop().StopTimer(id);
  // The first tick held its timer until 2 s; the overdue tick came as soon as
  // it returned (as a pending timer message would), then the usual rhythm.
  EXPECT_THAT(tick_times, ElementsAre(TimePoint{250ms}, TimePoint{2s}, TimePoint{2250ms}));
}

TEST_F(Timers, StoppedTimerNeverTicks) {
  int ticks = 0;
  const TimerId id = Loop().StartTimer(1ms, false, [&] { ++ticks; });
  Loop().StopTimer(id);
  Loop().StopTimer(id);  // stopping twice is harmless
  bool done = false;
  Loop().StartTimer(1s, false, [&] { done = true; });
  Loop().WaitUntil([&] { return done; }, "a second");
  EXPECT_EQ(ticks, 0);
}

TEST_F(Timers, DueTimersFireInOrderAndATickMayStopOneDueInTheSamePass) {
  std::vector<std::string> fired;
  TimerId late = 0;
  Loop().StartTimer(1s, false, [&] {
    fired.push_back("first");
    Loop().StopTimer(late);
  });
  late = Loop().StartTimer(1s, false, [&] { fired.push_back("stopped"); });
  Loop().StartTimer(500ms, false, [&] { fired.push_back("earlier"); });
  bool done = false;
  Loop().StartTimer(2s, false, [&] { done = true; });
  Loop().WaitUntil([&] { return done; }, "two seconds");
  EXPECT_THAT(fired, ElementsAre("earlier", "first"));
}

class Waits : public HeadlessLoopTest {};

TEST_F(Waits, NestedWaitsUnwindInnermostFirst) {
  std::vector<std::string> events;
  std::vector<std::string> waits_seen;
  bool modal_closed = false, command_done = false, run_done = false;
  Loop().Post([&] {
    Loop().Post([&] {
      // A completion handler shows a modal form: a wait inside the command wait.
      Loop().StartTimer(3s, false, [&] { modal_closed = true; });
      Loop().WaitUntil(
          [&] {
            waits_seen = loop_->Waits();
            return modal_closed;
          },
          "modal frmMessageBox");
      events.push_back("modal closed");
      command_done = true;
    });
    Loop().WaitUntil([&] { return command_done; }, "command \"BO\"");
    events.push_back("command done");
    run_done = true;
  });
  Loop().WaitUntil([&] { return run_done; }, "run");
  EXPECT_THAT(events, ElementsAre("modal closed", "command done"));
  EXPECT_THAT(waits_seen, ElementsAre("run", "command \"BO\"", "modal frmMessageBox"));
  EXPECT_TRUE(loop_->Waits().empty());
}

TEST_F(Waits, PredicateIsCheckedAfterEachWholePass) {
  // Both tasks of the pass run before the wait looks at its flag.
  bool flag = false;
  int after = 0;
  Loop().Post([&] { flag = true; });
  Loop().Post([&] { ++after; });
  Loop().WaitUntil([&] { return flag; }, "flag");
  EXPECT_EQ(after, 1);
}

TEST(StuckRuns, DeadlockReportNamesTheWaitsAndTheScreen) {
  static const bool registered = [] {  // once per process, like a library does
    RegisterStateReporter("host", [] { return "command 7 \"BO\" pending"; });
    return true;
  }();
  ASSERT_TRUE(registered);
  ScopedHeadlessLoop loop;
  Loop().SetStateReporter([] { return "frmVododAzaz shows page 2"; });
  const std::string report = StuckReport([&] {
    Loop().Post([] { Loop().WaitUntil([] { return false; }, "command \"BO\""); });
    Loop().WaitUntil([] { return false; }, "run");
  });
  EXPECT_THAT(report, HasSubstr("deadlock"));
  EXPECT_THAT(report, HasSubstr("  - run\n  - command \"BO\""));
  EXPECT_THAT(report, HasSubstr("frmVododAzaz shows page 2"));
  EXPECT_THAT(report, HasSubstr("\nhost: command 7 \"BO\" pending"));
  // The loop stays stuck: later waits and passes throw at once.
  EXPECT_THROW(Loop().DoEvents(), StuckRun);
  EXPECT_THROW(Loop().WaitUntil([] { return true; }, "later"), StuckRun);
}

TEST(StuckRuns, RepeatingTimerWithoutVisibleChangeIsALivelock) {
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
  EXPECT_EQ(Loop().Now(), TimePoint{10s + 60s + 250ms});
}

TEST(StuckRuns, WorkThatRepostsItselfForeverIsALivelock) {
  ScopedHeadlessLoop loop({.quiet_time = 1h, .quiet_events = 1000});
  std::function<void()> again = [&] { Loop().Post(again); };
  Loop().Post(again);
  const std::string report =
      StuckReport([] { Loop().WaitUntil([] { return false; }, "polling loop"); });
  EXPECT_THAT(report, HasSubstr("livelock: 1001 events"));
  EXPECT_THAT(report, HasSubstr("polling loop"));
}

TEST(StuckRuns, SpinningOnDoEventsIsALivelockNotAHang) {
  ScopedHeadlessLoop loop({.quiet_time = 1h, .quiet_events = 1000, .idle_calls = 1000});
  bool flag = false;
  const std::string report = StuckReport([&] {
    while (!flag) Loop().DoEvents();  // should have been a WaitUntil
  });
  EXPECT_THAT(report, HasSubstr("DoEvents ran 1001 times in a row with nothing to do"));
}

TEST(StuckRuns, HandlerThatSwallowsTheStuckRunCannotHideIt) {
  ScopedHeadlessLoop loop;
  bool swallowed = false;
  Loop().Post([&] {
    try {
      Loop().WaitUntil([] { return false; }, "inner");
    } catch (...) {
      swallowed = true;  // careless handler
    }
  });
  EXPECT_THROW(Loop().WaitUntil([] { return false; }, "outer"), StuckRun);
  EXPECT_TRUE(swallowed);
  EXPECT_TRUE(loop->UnexpectedErrors().empty());
}

// Stands for a form whose unload waits, released while the stack unwinds.
struct WaitsWhenDestroyed {
  ~WaitsWhenDestroyed() {
    Loop().DoEvents();
    Loop().WaitUntil([] { return false; }, "unload");
  }
};

TEST(StuckRuns, WaitInADestructorWhileTheStackUnwindsReturnsInsteadOfThrowing) {
  ScopedHeadlessLoop loop;
  EXPECT_THROW(
      {
        WaitsWhenDestroyed form;
        Loop().WaitUntil([] { return false; }, "run");
      },
      StuckRun);
  // A deadlock first met while another error unwinds is kept for the next wait.
  ScopedHeadlessLoop fresh;
  EXPECT_THROW(
      {
        WaitsWhenDestroyed form;
        throw std::runtime_error("touch failed");
      },
      std::runtime_error);
  EXPECT_TRUE(fresh->Stuck());
  EXPECT_THROW(Loop().DoEvents(), StuckRun);
}

TEST(HandlerErrors, ReachTheErrorHookAndTheWaitGoesOn) {
  ScopedHeadlessLoop loop;
  std::vector<std::string> hooked;
  Loop().SetErrorHook([&](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      hooked.push_back(e.Description());
    }
  });
  bool done = false;
  Loop().Post([] { throw Error(5000, "Kenvar.VododAzaz", "touch failed"); });
  Loop().StartTimer(1s, false, [] { throw Error(5001, "Timer1", "tick failed"); });
  Loop().StartTimer(2s, false, [&] { done = true; });
  Loop().WaitUntil([&] { return done; }, "command");
  EXPECT_THAT(hooked, ElementsAre("touch failed", "tick failed"));
}

TEST(HandlerErrors, WithoutAHookAreRecordedForTheTest) {
  ScopedHeadlessLoop loop;
  Loop().Post([] { throw Error(5000, "Kenvar.VododAzaz", "touch failed"); });
  Loop().DoEvents();
  ASSERT_EQ(loop->UnexpectedErrors().size(), 1u);
  EXPECT_THAT(loop->UnexpectedErrors()[0], HasSubstr("touch failed"));
}

TEST(HandlerErrors, AFailingHookIsRecordedToo) {
  ScopedHeadlessLoop loop;
  Loop().SetErrorHook(
      [](const std::exception_ptr&) { throw std::runtime_error("no message box"); });
  Loop().Post([] { throw std::runtime_error("first"); });
  Loop().DoEvents();
  EXPECT_THAT(loop->UnexpectedErrors(), ElementsAre("no message box"));
}

TEST(InstalledLoop, ScopedLoopPutsThePreviousLoopBack) {
  ScopedHeadlessLoop outer;
  {
    ScopedHeadlessLoop inner;
    EXPECT_EQ(&Loop(), &*inner);
  }
  EXPECT_EQ(&Loop(), &*outer);
}

class OperatorTurns : public HeadlessLoopTest {};

TEST_F(OperatorTurns, IdleLoopOffersATurnBeforeJumpingToTheNextTimer) {
  std::vector<TimePoint> turns;
  bool clicked = false;
  Loop().SetOperatorTurn([&] {
    turns.push_back(Loop().Now());
    if (Loop().Now() < 500ms) return false;
    clicked = true;
    return true;
  });
  const TimerId id = Loop().StartTimer(250ms, true, [] {});
  Loop().WaitUntil([&] { return clicked; }, "modal frmMessageBox");
  Loop().StopTimer(id);
  EXPECT_THAT(turns, ElementsAre(TimePoint{0}, TimePoint{250ms}, TimePoint{500ms}));
}

TEST_F(OperatorTurns, RequestedTurnComesAtTheEndOfThePass) {
  std::vector<std::string> order;
  Loop().SetOperatorTurn([&] {
    order.push_back("operator");
    return true;
  });
  Loop().Post([&] {
    order.push_back("form shown");
    Loop().RequestOperatorTurn();
  });
  Loop().Post([&] { order.push_back("rest of the pass"); });
  Loop().DoEvents();
  EXPECT_THAT(order, ElementsAre("form shown", "rest of the pass", "operator"));
}

}  // namespace
}  // namespace kenvar::ui
