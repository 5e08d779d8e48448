#pragma once
// The headless event loop: the loop of tests and the command line.
//
// Time is virtual. A pass runs the work posted before it began, then the
// timers due now, then (when asked for) an operator turn. A wait whose pass
// ran nothing is idle: it offers the operator script a turn, and when the
// operator does nothing it jumps the clock to the next timer. With no timer
// left the run can never move again: that is a deadlock. Time and events
// spent without visible change (NoteProgress) are budgeted: running out is a
// livelock. Both end the run with StuckRun and a report naming the waits, the
// screen and what the operator waits for; the loop stays stuck, so every
// enclosing wait throws again even if some handler swallowed the first throw.
//
// Single-threaded by design: everything, host included, runs on this thread.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/event_loop.h"

namespace kenvar::ui {

class HeadlessEventLoop final : public EventLoop {
 public:
  // Virtual time and dispatches allowed while nothing visible changes.
  struct Budget {
    Duration quiet_time = std::chrono::hours(1);
    std::uint64_t quiet_events = 1'000'000;
    // DoEvents calls in a row that find nothing to do: a loop spinning on
    // DoEvents instead of waiting with WaitUntil (a reader calls DoEvents
    // once per line, so this is far above any file's line count).
    std::uint64_t idle_calls = 200'000'000;
  };

  HeadlessEventLoop() : HeadlessEventLoop(Budget{}) {}
  explicit HeadlessEventLoop(Budget budget) : budget_(budget) {}

  void Post(Task task) override;
  TimerId StartTimer(Duration interval, bool repeating, Task tick) override;
  void StopTimer(TimerId id) override;
  void DoEvents() override;
  void WaitUntil(const std::function<bool()>& pred, const std::string& what) override;
  TimePoint Now() const override { return now_; }
  void SetErrorHook(ErrorHook hook) override { error_hook_ = std::move(hook); }
  void SetOperatorTurn(OperatorTurn turn) override;
  void OfferOperatorTurn() override;
  void RequestOperatorTurn() override { operator_wake_ = true; }
  void SetStateReporter(StateReporter reporter) override { state_reporter_ = std::move(reporter); }
  void SetOperatorReporter(StateReporter reporter) override {
    operator_reporter_ = std::move(reporter);
  }
  void NoteProgress() override;
  void FailRun(const std::string& why) override;

  // Errors raised by handlers while no error hook was set, described, in order.
  const std::vector<std::string>& UnexpectedErrors() const { return unexpected_errors_; }
  // Tasks, ticks and operator actions dispatched so far.
  std::uint64_t Dispatched() const { return dispatch_count_; }
  bool Stuck() const { return stuck_report_.has_value(); }
  // The names of the waits in progress, outermost first.
  std::vector<std::string> Waits() const;

 private:
  struct Timer {
    TimePoint due;
    Duration interval;
    bool repeating = false;
    bool running = false;  // its tick is on the stack (inside a nested wait)
    std::shared_ptr<Task> tick;
  };

  bool RunPass();
  bool FireDueTimers();
  bool FireTimer(TimerId id);
  void RescheduleTimers();
  bool TakeOperatorTurn();
  bool JumpToNextTimer();
  void Dispatch(const Task& task);
  void HandleError(std::exception_ptr error);
  bool CountDispatch();  // false when the budget ran out
  bool Halted() const;
  bool Stick(const std::string& headline);
  std::string Report(const std::string& headline) const;

  Budget budget_;
  TimePoint now_{0};
  std::deque<Task> tasks_;
  std::uint64_t posted_ = 0;    // tasks ever posted
  std::uint64_t dequeued_ = 0;  // tasks ever taken off the queue
  std::map<TimerId, Timer> timers_;
  TimerId next_timer_id_ = 1;
  TimePoint next_due_ = TimePoint::max();  // earliest due of a timer not running
  bool operator_wake_ = false;
  std::shared_ptr<OperatorTurn> operator_turn_;
  ErrorHook error_hook_;
  StateReporter state_reporter_;
  StateReporter operator_reporter_;
  std::vector<const std::string*> waits_;
  std::uint64_t dispatch_count_ = 0;
  std::uint64_t quiet_events_ = 0;
  std::uint64_t idle_calls_ = 0;
  Duration quiet_time_{0};
  std::vector<std::string> unexpected_errors_;
  std::optional<std::string> stuck_report_;
};

// Installs a fresh headless loop for the life of the object (one test) and
// puts the previous loop back afterwards.
class ScopedHeadlessLoop {
 public:
  explicit ScopedHeadlessLoop(HeadlessEventLoop::Budget budget = {});
  ~ScopedHeadlessLoop();
  ScopedHeadlessLoop(const ScopedHeadlessLoop&) = delete;
  ScopedHeadlessLoop& operator=(const ScopedHeadlessLoop&) = delete;

  HeadlessEventLoop& operator*() const { return *loop_; }
  HeadlessEventLoop* operator->() const { return loop_.get(); }

 private:
  std::shared_ptr<HeadlessEventLoop> loop_;
  std::shared_ptr<EventLoop> previous_;
};

}  // namespace kenvar::ui
