// Timers tick on the loop's clock while enabled and their form is loaded.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/headless_test.h"
#include "ui/controls/timer.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

using namespace std::chrono_literals;

class TimerTest : public HeadlessLoopTest {
 protected:
  // A one-hour quiet budget keeps the one-second idle runs below from being reported as stuck.
  TimerTest() : HeadlessLoopTest({.quiet_time = std::chrono::hours(1)}) {}

  // Moves the virtual clock on by exactly the duration with a one-shot timer, waiting for it and
  // then checking the clock landed on the end.
  void RunFor(Duration duration) {
    const TimePoint end = Loop().Now() + duration;
    bool done = false;
    const TimerId stop = Loop().StartTimer(duration, false, [&] { done = true; });
    Loop().WaitUntil([&] { return done; }, "run for a while");
    Loop().StopTimer(stop);
    EXPECT_EQ(Loop().Now(), end);
  }

  std::shared_ptr<Form> form_ = std::make_shared<Form>("frmTimer");
  Timer& timer_ = form_->Add<Timer>("Timer1");
  int ticks_ = 0;
};

TEST_F(TimerTest, TicksEveryIntervalUntilDisabled) {
  timer_.on_timer = [&] { ++ticks_; };
  timer_.SetInterval(250);
  RunFor(1s);
  // Ticks at 250, 500, 750 and 1000 ms make 4; the one due at the end of the run counts too.
  EXPECT_EQ(ticks_, 4);
  timer_.SetEnabled(false);
  RunFor(1s);
  EXPECT_EQ(ticks_, 4);
  timer_.SetEnabled(true);
  // An interval of 0 stops the ticks even though the timer is enabled.
  timer_.SetInterval(0);
  RunFor(1s);
  EXPECT_EQ(ticks_, 4);
}

TEST_F(TimerTest, AOneShotStartTimerDisablesItselfOnItsFirstTick) {
  timer_.on_timer = [&] {
    timer_.SetEnabled(false);
    ++ticks_;
  };
  timer_.SetInterval(1);
  RunFor(100ms);
  // Disabling inside the handler ends it after one tick, although a 1 ms interval would fit 100 in
  // the run.
  EXPECT_EQ(ticks_, 1);
}

TEST_F(TimerTest, UnloadStopsAndReloadRestartsAnEnabledTimer) {
  timer_.on_timer = [&] { ++ticks_; };
  timer_.SetInterval(100);
  // While the form is unloaded the timer does not tick; after Load, 100 ms over one second gives
  // 10.
  form_->Unload();
  RunFor(1s);
  EXPECT_EQ(ticks_, 0);
  form_->Load();
  RunFor(1s);
  EXPECT_EQ(ticks_, 10);
}

}  // namespace
}  // namespace kenvar::ui
