#pragma once
// The one event loop of the process. Everything runs on one thread: posted
// work, timer ticks, host completions and operator actions are dispatched by
// this loop, and code that must wait (for a command completion, for a modal
// form, for the operator) calls WaitUntil, which runs further passes of the
// loop until its predicate holds. Waits nest: a host completion, a click or a
// nested command wait runs inside an outer wait, exactly as a legacy
// DoEvents loop behaved.
//
// This class is the whole policy: the queue of posted work, the timers (ids
// unique across loops, ticks that never overlap), the passes, the stack of
// waits, the error hook, the budgets and the stuck run that rethrows through
// every wait. Behind it an EventPump (ui/event_pump.h) only keeps the clock,
// waits for the next event and wakes: the headless pump (virtual clock,
// operator script turns) of tests and the command line, and the Qt pump of
// the desktop. So a rule proven on one pump holds on the other.

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace kenvar::ui {

using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;  // time since the loop started
using TimerId = std::uint64_t;
using WatchId = std::uint64_t;

// What a watched file descriptor is waited for and what it became ready for.
inline constexpr unsigned kReadable = 1U;
inline constexpr unsigned kWritable = 2U;

// Thrown out of every wait once the loop has declared the run stuck
// (deadlock: nothing can ever happen again; livelock: time and events pass
// but nothing the operator can see changes). Never handed to the error hook:
// it unwinds the whole run so a test fails with the report instead of hanging.
class StuckRun : public Error {
 public:
  explicit StuckRun(std::string report);
  const std::string& Report() const { return report_; }

 private:
  std::string report_;
};

class EventPump;

class EventLoop {
 public:
  using Task = std::function<void()>;
  using ErrorHook = std::function<void(std::exception_ptr)>;
  // Describes what is on screen for a stuck-run report (forms showing, ...).
  using StateReporter = std::function<std::string()>;

  // How long a run may go on without a visible change (NoteProgress) before
  // it is a livelock, and how many DoEvents calls in a row may find nothing
  // to do (a loop spinning on DoEvents instead of waiting with WaitUntil; a
  // reader calls DoEvents once per line, so this is far above any file's
  // line count).
  struct Budget {
    Duration quiet_time = std::chrono::hours(1);
    std::uint64_t quiet_events = 1'000'000;
    std::uint64_t idle_calls = 200'000'000;
  };
  static constexpr Budget kUnlimited{Duration::max(), std::numeric_limits<std::uint64_t>::max(),
                                     std::numeric_limits<std::uint64_t>::max()};

  EventLoop(std::unique_ptr<EventPump> pump, Budget budget);
  virtual ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Queues work to run on a later pass, after everything already queued.
  void Post(Task task);

  // Starts a timer whose tick runs `tick` every `interval` (once when not
  // repeating). A tick may stop its own timer. Ticks never overlap: a timer
  // whose tick is still running (inside a nested wait) is not fired again.
  // Ids are unique across loops, so a form released after its loop was
  // replaced can never stop another loop's timer.
  TimerId StartTimer(Duration interval, bool repeating, Task tick);
  void StopTimer(TimerId id);

  // Watches the file descriptor `fd` (a socket, a pipe) for `events`
  // (kReadable, kWritable or both). When it is ready, `ready(events)` runs as
  // loop work: a task of the next pass, its errors to the error hook, with
  // what the descriptor is ready for (a descriptor in error or hung up is
  // ready for everything it is watched for, so a read or write shows why).
  // Readiness is level: the callback runs again while the descriptor stays
  // ready, but never while it is queued or still on the stack (inside a
  // nested wait). The caller keeps the descriptor open until Unwatch. A wait
  // with a descriptor watched and nothing else to run blocks until the
  // descriptor is ready: it is not a deadlock.
  WatchId WatchDescriptor(int fd, unsigned events, std::function<void(unsigned)> ready);
  // What the descriptor is watched for from now on (0: nothing for now).
  void SetWatchedEvents(WatchId id, unsigned events);
  // Stops watching; a callback already queued does not run. Unwatching twice
  // is harmless.
  void Unwatch(WatchId id);

  // Runs what is pending now (one pass), like the legacy DoEvents. Never
  // blocks. Not a way to wait: a loop of DoEvents calls lets neither the
  // clock move nor the operator act; wait with WaitUntil.
  void DoEvents();

  // Runs passes of the loop until pred() holds, checking it before the first
  // pass and again only after something happened (a pass ran work, or the
  // operator or the platform acted). With nothing to do it hands over to the
  // pump, which waits for the next event or timer (headless: the operator
  // gets a turn, then the virtual clock jumps); it never spins. `what` names
  // the wait in stuck-run reports; it must outlive the call. Throws StuckRun.
  void WaitUntil(const std::function<bool()>& pred, const std::string& what);

  // Current time on the loop's clock (virtual headless, real on the desktop).
  TimePoint Now() const;

  // Every dispatch catches what its handler throws and hands it here.
  void SetErrorHook(ErrorHook hook) { error_hook_ = std::move(hook); }
  void SetStateReporter(StateReporter reporter) { state_reporter_ = std::move(reporter); }
  // Counts as visible progress for the livelock budget (a form showed, a
  // control changed, a command completed).
  void NoteProgress();
  // Ends the run with a failure (an operator expectation did not hold): every
  // wait from here up to the top throws StuckRun naming `why`. Throws at once
  // unless the stack is already unwinding.
  void FailRun(const std::string& why);
  // Ends every wait in progress and every later one with StuckRun(why), e.g.
  // when the program closes. Does not throw by itself.
  void Stop(const std::string& why);

  // Hands an error raised outside a dispatch (an operator action) to the
  // error hook, or records it when there is none.
  void HandleError(std::exception_ptr error);
  // Errors raised by handlers while no error hook was set, described, in order.
  const std::vector<std::string>& UnexpectedErrors() const { return unexpected_errors_; }
  // Tasks and ticks dispatched so far.
  std::uint64_t Dispatched() const { return dispatch_count_; }
  // Times a wait found nothing to run and handed over to the pump.
  std::uint64_t Idles() const { return idles_; }
  bool Stuck() const { return stuck_report_.has_value(); }
  // The names of the waits in progress, outermost first.
  std::vector<std::string> Waits() const;

  // The pump behind this loop.
  EventPump& Pump() const { return *pump_; }
  // For pumps: when the earliest timer is due (TimePoint::max(): none).
  TimePoint NextDue() const { return next_due_; }
  // For pumps: a watched descriptor and what to wait for on it now (0 while
  // its callback is queued or running).
  struct DescriptorWatch {
    WatchId id = 0;
    int fd = -1;
    unsigned events = 0;
  };
  // For pumps: every watch, in the order they were made.
  std::vector<DescriptorWatch> Watches() const;
  // For pumps: the descriptor of `id` is ready for `events` (kReadable,
  // kWritable); queues its callback unless it is queued or running already.
  void DescriptorReady(WatchId id, unsigned events);
  // For pumps that wait on descriptors: the first instant at which the run
  // has gone without a visible change for longer than its budget allows
  // (TimePoint::max(): never).
  TimePoint QuietLimit() const;
  // For pumps: whether a pass would run something now.
  bool HasWorkNow() const;
  // For pumps whose platform loop runs outside any wait (the desktop's main
  // loop): runs one pass. Never throws; a stuck run stays stuck.
  void RunPassOutsideWaits() noexcept;
  // For pumps: a handler that runs on the pump's behalf (an operator turn);
  // errors go where a task's would.
  bool Guarded(const std::function<bool()>& act);

 private:
  struct Timer {
    TimePoint due;
    Duration interval;
    bool repeating = false;
    bool running = false;  // its tick is on the stack (inside a nested wait)
    std::shared_ptr<Task> tick;
  };

  struct Watch {
    int fd = -1;
    unsigned events = 0;
    bool busy = false;  // its callback is queued or on the stack
    std::shared_ptr<std::function<void(unsigned)>> ready;
  };

  bool RunPass();
  void RunWatch(WatchId id, unsigned events);
  std::string DescribeWatches() const;
  void WaitForSomething();
  bool FireDueTimers();
  bool FireTimer(TimerId id);
  void RescheduleTimers();
  void Dispatch(const Task& task);
  bool CountDispatch();  // false when the budget ran out
  bool Halted() const;
  bool Stick(const std::string& headline);
  std::string Report(const std::string& headline) const;

  std::unique_ptr<EventPump> pump_;
  Budget budget_;
  std::deque<Task> tasks_;
  std::uint64_t posted_ = 0;    // tasks ever posted
  std::uint64_t dequeued_ = 0;  // tasks ever taken off the queue
  std::map<TimerId, Timer> timers_;
  TimePoint next_due_ = TimePoint::max();  // earliest due of a timer not running
  std::map<WatchId, Watch> watches_;
  WatchId next_watch_ = 1;
  ErrorHook error_hook_;
  StateReporter state_reporter_;
  std::vector<const std::string*> waits_;
  std::uint64_t dispatch_count_ = 0;
  std::uint64_t quiet_events_ = 0;
  std::uint64_t idle_calls_ = 0;
  std::uint64_t idles_ = 0;
  TimePoint last_progress_{0};
  std::vector<std::string> unexpected_errors_;
  std::optional<std::string> stuck_report_;
};

// The process-wide loop. A headless loop is created on first use unless one
// was installed; tests install a fresh one per test (ScopedHeadlessLoop).
EventLoop& Loop();
// Installs `loop` as the process-wide loop and returns the previous one;
// nullptr goes back to a headless loop created on next use.
std::shared_ptr<EventLoop> InstallLoop(std::shared_ptr<EventLoop> loop);

// "12.250 s": a span of the loop's clock as reports show it.
std::string Seconds(Duration span);

// Adds a line "topic: text" to the stuck-run report of every loop, for state
// that lives as long as the process (the forms registry, a host): registered
// once, no matter how many loops tests install.
void RegisterStateReporter(std::string topic, EventLoop::StateReporter reporter);
// Every registered reporter's line, each on its own line.
std::string RegisteredStateReports();

}  // namespace kenvar::ui
