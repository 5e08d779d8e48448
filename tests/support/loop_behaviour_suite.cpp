// Nesting, reentrancy, error, stuck-run and descriptor rules of the event
// loop, proven once for every pump. Times are short and only order is
// asserted: the same test runs on a virtual clock and on the real one.
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "loop_behaviour.h"
#include "platform/error.h"

namespace kenvar::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui::StuckRun;
using ui::TimerId;

// Waits until a one-shot timer of `delay` has ticked.
void Pause(ui::EventLoop& loop, ui::Duration delay) {
  bool done = false;
  loop.StartTimer(delay, false, [&] { done = true; });
  // The name "pause" is what a stuck-run report would list for this wait.
  loop.WaitUntil([&] { return done; }, "pause");
}

TEST_P(LoopBehaviour, PostedWorkRunsInOrderAndWorkPostedDuringAPassWaitsForTheNextPass) {
  std::vector<int> order;
  loop().Post([&] {
    order.push_back(1);
    loop().Post([&] { order.push_back(3); });
  });
  loop().Post([&] { order.push_back(2); });
  // Task 3 was posted during this pass, so it waits for the next DoEvents.
  loop().DoEvents();
  EXPECT_THAT(order, ElementsAre(1, 2));
  loop().DoEvents();
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_P(LoopBehaviour, RepeatingTimerStopsItselfInItsOwnTick) {
  int ticks = 0;
  TimerId id = 0;
  // The callback reads id by reference, so it sees the value StartTimer returned, and it stops the
  // timer from inside its third tick.
  id = loop().StartTimer(1ms, true, [&] {
    if (++ticks == 3) loop().StopTimer(id);
  });
  loop().WaitUntil([&] { return ticks == 3; }, "three ticks");
  Pause(loop(), 10ms);
  EXPECT_EQ(ticks, 3);
}

TEST_P(LoopBehaviour, StoppedTimerNeverTicks) {
  int ticks = 0;
  const TimerId id = loop().StartTimer(1ms, false, [&] { ++ticks; });
  loop().StopTimer(id);
  loop().StopTimer(id);  // stopping twice is harmless
  // Ten times the delay, so a tick that was still due would have run.
  Pause(loop(), 10ms);
  EXPECT_EQ(ticks, 0);
}

TEST_P(LoopBehaviour, TickIsNotReenteredWhileItWaitsInsideItself) {
  int depth = 0;
  int deepest = 0;
  int ticks = 0;
  bool released = false;
  const TimerId id = loop().StartTimer(1ms, true, [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    // The first tick waits inside itself for 20 ms, long enough for the 1 ms repeating timer to
    // come due again; that tick must wait until this one returns, so depth never exceeds 1.
    if (ticks == 1) loop().WaitUntil([&] { return released; }, "inside the tick");
    --depth;
  });
  loop().StartTimer(20ms, false, [&] { released = true; });
  loop().WaitUntil([&] { return released && ticks >= 3; }, "three ticks");
  loop().StopTimer(id);
  EXPECT_EQ(deepest, 1);
}

TEST_P(LoopBehaviour, DueTimersFireInOrderAndATickMayStopOneDueInTheSamePass) {
  std::vector<std::string> fired;
  TimerId late = 0;
  loop().StartTimer(10ms, false, [&] {
    fired.push_back("first");
    loop().StopTimer(late);
  });
  // late is stored before any tick, so the first timer's callback stops this timer by the id it
  // reads by reference.
  late = loop().StartTimer(10ms, false, [&] { fired.push_back("stopped"); });
  loop().StartTimer(5ms, false, [&] { fired.push_back("earlier"); });
  Pause(loop(), 30ms);
  // The 5 ms timer fires first; of the two due at 10 ms, the one started earlier runs first and
  // stops the other in the same pass, so "stopped" never fires.
  EXPECT_THAT(fired, ElementsAre("earlier", "first"));
}

TEST_P(LoopBehaviour, TimerIdsAreUniqueAcrossLoops) {
  int ticks = 0;
  const TimerId first = loop().StartTimer(1h, false, [] {});
  Use({});  // a later test's loop; a form of the earlier one stops its timer
  const TimerId second = loop().StartTimer(1ms, false, [&] { ++ticks; });
  // The first loop's id, stopped on the new loop, must not match and stop the new timer, so that
  // timer ticks once.
  loop().StopTimer(first);
  Pause(loop(), 10ms);
  EXPECT_NE(first, second);
  EXPECT_EQ(ticks, 1);
}

TEST_P(LoopBehaviour, NestedWaitsUnwindInnermostFirst) {
  std::vector<std::string> events;
  std::vector<std::string> waits_seen;
  bool modal_closed = false, command_done = false, run_done = false;
  loop().Post([&] {
    loop().Post([&] {
      // A completion handler shows a modal form: a wait inside the command wait.
      loop().StartTimer(5ms, false, [&] { modal_closed = true; });
      loop().WaitUntil(
          [&] {
            // Captured at the innermost wait: the names of the open waits, outermost first.
            waits_seen = loop().Waits();
            return modal_closed;
          },
          "modal frmMessageBox");
      events.push_back("modal closed");
      command_done = true;
    });
    loop().WaitUntil([&] { return command_done; }, "command \"BO\"");
    events.push_back("command done");
    run_done = true;
  });
  loop().WaitUntil([&] { return run_done; }, "run");
  // The modal wait returns before the command wait it is nested in, which returns before the run
  // wait.
  EXPECT_THAT(events, ElementsAre("modal closed", "command done"));
  EXPECT_THAT(waits_seen, ElementsAre("run", "command \"BO\"", "modal frmMessageBox"));
  EXPECT_TRUE(loop().Waits().empty());
}

TEST_P(LoopBehaviour, PredicateIsCheckedAfterEachWholePass) {
  bool flag = false;
  int after = 0;
  loop().Post([&] { flag = true; });
  loop().Post([&] { ++after; });
  // The wait looks once before the first pass, when flag is false, then only after the pass that
  // ran both tasks.
  loop().WaitUntil([&] { return flag; }, "flag");
  EXPECT_EQ(after, 1);  // both tasks of the pass ran before the wait looked
}

// A platform may bring events of its own (the desktop's), each of which may
// add a look; what never happens is a look without anything having happened.
TEST_P(LoopBehaviour, IdleWaitLooksAtItsPredicateOnlyAfterAnEvent) {
  loop().DoEvents();  // what the platform had pending before the test
  int ticks = 0;
  std::vector<int> ticks_seen;          // at each look
  std::vector<std::uint64_t> activity;  // work dispatched and idle steps, at each look
  const TimerId id = loop().StartTimer(5ms, true, [&] { ++ticks; });
  loop().WaitUntil(
      [&] {
        ticks_seen.push_back(ticks);
        // Work dispatched plus idle steps must grow between any two looks.
        activity.push_back(loop().Dispatched() + loop().Idles());
        return ticks == 3;
      },
      "three ticks");
  loop().StopTimer(id);
  // Once before the first pass, then after each tick at least.
  ASSERT_FALSE(ticks_seen.empty());
  // The first look comes before any pass, so no tick has run yet.
  EXPECT_EQ(ticks_seen.front(), 0);
  for (int tick = 1; tick <= 3; ++tick) EXPECT_THAT(ticks_seen, Contains(tick));
  for (std::size_t look = 1; look < activity.size(); ++look) {
    EXPECT_GT(activity[look], activity[look - 1]) << "look " << look << " came after nothing";
  }
}

TEST_P(LoopBehaviour, FailedRunEndsEveryWaitAndTheLoopStaysStuck) {
  loop().StartTimer(5ms, false, [&] { loop().FailRun("step 2 expected frmMessageBox"); });
  const std::string report = StuckReport([&] {
    // The posted task opens a command wait inside the run wait; the failure from the timer must
    // end both.
    loop().Post([&] { loop().WaitUntil([] { return false; }, "command \"BO\""); });
    loop().WaitUntil([] { return false; }, "run");
  });
  EXPECT_THAT(report, HasSubstr("the run failed: step 2 expected frmMessageBox"));
  // The report puts "the run failed: " before the FailRun text and lists the open waits outermost
  // first.
  EXPECT_THAT(report, HasSubstr("  - run\n  - command \"BO\""));
  EXPECT_THROW(loop().DoEvents(), StuckRun);
  // The loop stays stuck: even a wait whose predicate is already true throws.
  EXPECT_THROW(loop().WaitUntil([] { return true; }, "later"), StuckRun);
}

TEST_P(LoopBehaviour, HandlerThatSwallowsTheStuckRunCannotHideIt) {
  bool swallowed = false;
  loop().Post([&] {
    try {
      loop().StartTimer(5ms, false, [&] { loop().FailRun("expectation"); });
      // The StuckRun thrown here is caught and dropped by the handler below.
      loop().WaitUntil([] { return false; }, "inner");
    } catch (...) {
      swallowed = true;  // careless handler
    }
  });
  // The outer wait still throws, because the loop stays stuck after the inner wait's StuckRun was
  // caught.
  EXPECT_THROW(loop().WaitUntil([] { return false; }, "outer"), StuckRun);
  EXPECT_TRUE(swallowed);
  // A caught StuckRun is not recorded as an unexpected handler error.
  EXPECT_TRUE(loop().UnexpectedErrors().empty());
}

TEST_P(LoopBehaviour, StopEndsEveryWait) {
  loop().StartTimer(5ms, false, [&] { loop().Stop("the program is closing"); });
  // Unlike FailRun's text, Stop's reason is the whole report, with no prefix.
  EXPECT_EQ(StuckReport([&] { loop().WaitUntil([] { return false; }, "forever"); }),
            "the program is closing");
}

// Stands for a form whose unload waits, released while the stack unwinds.
struct WaitsWhenDestroyed {
  ui::EventLoop& loop;
  ~WaitsWhenDestroyed() {
    loop.DoEvents();
    // This predicate is never true; the wait can only end because the loop is stuck.
    loop.WaitUntil([] { return false; }, "unload");
  }
};

TEST_P(LoopBehaviour, WaitInADestructorWhileTheStackUnwindsReturnsInsteadOfThrowing) {
  loop().StartTimer(5ms, false, [&] { loop().FailRun("expectation"); });
  // The run wait throws StuckRun; while it unwinds, the form's destructor waits again, and that
  // wait must return, since an exception leaving a destructor during unwinding calls
  // std::terminate.
  EXPECT_THROW(
      {
        WaitsWhenDestroyed form{loop()};
        loop().WaitUntil([] { return false; }, "run");
      },
      StuckRun);
  // A failure first met while another error unwinds is kept for the next wait.
  Use({});
  // Here the failure comes while a runtime_error unwinds: the destructor's wait runs the 5 ms
  // timer, meets the failure, returns, and the runtime_error goes on.
  EXPECT_THROW(
      {
        WaitsWhenDestroyed form{loop()};
        loop().StartTimer(5ms, false, [&] { loop().FailRun("expectation"); });
        throw std::runtime_error("touch failed");
      },
      std::runtime_error);
  // The failure was kept: the loop is stuck and the next DoEvents throws.
  EXPECT_TRUE(loop().Stuck());
  EXPECT_THROW(loop().DoEvents(), StuckRun);
}

TEST_P(LoopBehaviour, HandlerErrorsReachTheErrorHookAndTheWaitGoesOn) {
  std::vector<std::string> hooked;
  loop().SetErrorHook([&](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      hooked.push_back(e.Description());
    }
  });
  loop().Post([] { throw Error(5000, "Kenvar.VododAzaz", "touch failed"); });
  loop().StartTimer(1ms, false, [] { throw Error(5001, "Timer1", "tick failed"); });
  // Both errors reach the hook in order, and the pause still ends on its own timer.
  Pause(loop(), 10ms);
  EXPECT_THAT(hooked, ElementsAre("touch failed", "tick failed"));
}

TEST_P(LoopBehaviour, HandlerErrorsWithoutAHookOrFromAFailingHookAreRecorded) {
  ExpectErrors();
  // With no hook yet, this error is recorded, its description in the text.
  loop().Post([] { throw Error(5000, "Kenvar.VododAzaz", "touch failed"); });
  loop().DoEvents();
  loop().SetErrorHook(
      [](const std::exception_ptr&) { throw std::runtime_error("no message box"); });
  // The hook throws for this error; what is recorded is the hook's own error, not "first".
  loop().Post([] { throw std::runtime_error("first"); });
  loop().DoEvents();
  EXPECT_THAT(loop().UnexpectedErrors(), ElementsAre(HasSubstr("touch failed"), "no message box"));
}

TEST_P(LoopBehaviour, WorkThatRepostsItselfWithoutVisibleChangeIsALivelock) {
  // quiet_time is too long to matter here, so only the event and idle counts can end the run.
  Use({.quiet_time = 1h, .quiet_events = 1000, .idle_calls = 1000});
  int runs = 0;
  std::function<void()> again = [&] {
    // Visible changes for the first 40 runs push the budget back.
    if (++runs <= 40) loop().NoteProgress();
    // Reposts itself every run, so the loop never runs out of work.
    loop().Post(again);
  };
  loop().Post(again);
  const std::string report =
      StuckReport([&] { loop().WaitUntil([] { return false; }, "polling loop"); });
  EXPECT_THAT(report, HasSubstr("livelock: 1001 events"));
  EXPECT_THAT(report, HasSubstr("polling loop"));
  // After the last progress at run 40, 1000 more runs happen before the report, which names 1001
  // events.
  EXPECT_EQ(runs, 40 + 1000);
}

TEST_P(LoopBehaviour, SpinningOnDoEventsIsALivelockNotAHang) {
  Use({.quiet_time = 1h, .quiet_events = 1000, .idle_calls = 1000});
  bool flag = false;
  // Each DoEvents finds nothing to run; the 1001st such call in a row exceeds idle_calls and
  // throws.
  const std::string report = StuckReport([&] {
    while (!flag) loop().DoEvents();  // should have been a WaitUntil
  });
  EXPECT_THAT(report, HasSubstr("DoEvents ran 1001 times in a row with nothing to do"));
}

// Two connected local sockets, closed at the end of the test.
class SocketPair {
 public:
  SocketPair() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_.data()) != 0) ADD_FAILURE() << "socketpair";
  }
  ~SocketPair() {
    for (const int fd : fds_) ::close(fd);
  }
  SocketPair(const SocketPair&) = delete;
  SocketPair& operator=(const SocketPair&) = delete;

  // Near is the end the loop watches; Send writes at the other end and Receive reads at the near
  // one.
  int Near() const { return fds_[0]; }
  void Send(char byte) const { ASSERT_EQ(1, ::write(fds_[1], &byte, 1)); }
  char Receive() const {
    char byte = 0;
    EXPECT_EQ(1, ::read(fds_[0], &byte, 1));
    return byte;
  }

 private:
  std::array<int, 2> fds_{-1, -1};
};

TEST_P(LoopBehaviour, ReadableDescriptorRunsItsCallbackAsLoopWork) {
  SocketPair link;
  std::vector<std::string> received;
  const ui::WatchId id = loop().WatchDescriptor(link.Near(), ui::kReadable, [&](unsigned events) {
    EXPECT_EQ(events, ui::kReadable);
    // Each call reads one byte, so a second byte still waiting keeps the descriptor readable.
    received.emplace_back(1, link.Receive());
  });
  link.Send('a');
  EXPECT_TRUE(received.empty());  // never inside the caller's own code
  loop().WaitUntil([&] { return received.size() == 1; }, "first byte");
  link.Send('b');
  link.Send('c');  // level: the callback runs again while bytes remain
  loop().WaitUntil([&] { return received.size() == 3; }, "two more bytes");
  loop().Unwatch(id);
  EXPECT_THAT(received, ElementsAre("a", "b", "c"));
}

TEST_P(LoopBehaviour, UnwatchedOrPausedDescriptorNoLongerRunsItsCallback) {
  SocketPair link;
  int calls = 0;
  const ui::WatchId id = loop().WatchDescriptor(link.Near(), ui::kReadable, [&](unsigned) {
    ++calls;
    loop().Unwatch(id);  // the byte stays unread
  });
  link.Send('a');
  loop().WaitUntil([&] { return calls == 1; }, "first byte");
  Pause(loop(), 10ms);
  // The unread byte keeps the descriptor readable, yet the unwatched callback runs no more.
  EXPECT_EQ(calls, 1);

  int paused_calls = 0;
  // A new watch on the same descriptor, where the byte 'a' is still unread.
  const ui::WatchId paused =
      loop().WatchDescriptor(link.Near(), ui::kReadable, [&](unsigned) { ++paused_calls; });
  // Zero events pauses the watch without removing it.
  loop().SetWatchedEvents(paused, 0);
  Pause(loop(), 10ms);
  EXPECT_EQ(paused_calls, 0);
  loop().SetWatchedEvents(paused, ui::kReadable);
  // Watching for reading again fires on the byte still waiting.
  loop().WaitUntil([&] { return paused_calls > 0; }, "watched again");
  loop().Unwatch(paused);
  loop().Unwatch(paused);  // unwatching twice is harmless
}

TEST_P(LoopBehaviour, WaitWithAWatchedDescriptorBlocksUntilDataArrives) {
  SocketPair link;
  char received = 0;
  loop().WatchDescriptor(link.Near(), ui::kReadable, [&](unsigned) { received = link.Receive(); });
  // Data from a timer of the loop, then from outside it: with nothing else to
  // run, the wait blocks on the descriptor instead of ending as a deadlock.
  loop().StartTimer(5ms, false, [&] { link.Send('t'); });
  loop().WaitUntil([&] { return received == 't'; }, "data after a timer");
  std::thread peer([&] {
    std::this_thread::sleep_for(20ms);
    link.Send('p');
  });
  loop().WaitUntil([&] { return received == 'p'; }, "data from a peer");
  peer.join();
}

TEST_P(LoopBehaviour, WritableDescriptorAndCallbackNotReenteredWhileItWaits) {
  SocketPair link;
  int depth = 0, deepest = 0, calls = 0;
  bool released = false;
  // A connected socket is writable at once, so this callback runs again and again until unwatched.
  const ui::WatchId id = loop().WatchDescriptor(link.Near(), ui::kWritable, [&](unsigned events) {
    EXPECT_EQ(events, ui::kWritable);
    ++calls;
    deepest = std::max(deepest, ++depth);
    // The first call waits inside itself for 10 ms; a second call must wait until it returns, so
    // depth stays 1.
    if (calls == 1) loop().WaitUntil([&] { return released; }, "inside the callback");
    --depth;
  });
  loop().StartTimer(10ms, false, [&] { released = true; });
  loop().WaitUntil([&] { return released && calls >= 2; }, "two callbacks");
  loop().Unwatch(id);
  EXPECT_EQ(deepest, 1);
}

TEST_P(LoopBehaviour, DescriptorCallbackErrorsReachTheErrorHook) {
  SocketPair link;
  std::vector<std::string> hooked;
  loop().SetErrorHook([&](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      hooked.push_back(e.Description());
    }
  });
  const ui::WatchId id = loop().WatchDescriptor(link.Near(), ui::kReadable, [&](unsigned) {
    // Reads the byte before throwing, so the descriptor is not readable again after the error.
    link.Receive();
    throw Error(5000, "Kenvar.Machine", "the machine closed the connection");
  });
  link.Send('a');
  loop().WaitUntil([&] { return !hooked.empty(); }, "the error");
  loop().Unwatch(id);
  EXPECT_THAT(hooked, ElementsAre("the machine closed the connection"));
}

}  // namespace
}  // namespace kenvar::testing
