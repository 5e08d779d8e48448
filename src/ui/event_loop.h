#pragma once
// The one event loop of the process. Everything runs on one thread: posted
// work, timer ticks, host completions and operator actions are dispatched by
// this loop, and code that must wait (for a command completion, for a modal
// form, for the operator) calls WaitUntil, which runs further passes of the
// loop until its predicate holds. Waits nest: a host completion, a click or a
// nested command wait runs inside an outer wait, exactly as a legacy
// DoEvents loop behaved.
//
// Two implementations sit behind this interface: the headless loop (virtual
// clock, operator script turns, livelock and deadlock reports) used by tests
// and the command line, and the Qt loop of the desktop front end.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/error.h"

namespace kenvar::ui {

using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;  // time since the loop started
using TimerId = std::uint64_t;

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

class EventLoop {
 public:
  using Task = std::function<void()>;
  using ErrorHook = std::function<void(std::exception_ptr)>;
  // Returns true when the operator did something (so the loop looks again).
  using OperatorTurn = std::function<bool()>;
  // Describes what is on screen for a stuck-run report (forms showing, ...).
  using StateReporter = std::function<std::string()>;

  virtual ~EventLoop() = default;

  // Queues work to run on a later pass, after everything already queued.
  virtual void Post(Task task) = 0;

  // Starts a timer whose tick runs `tick` every `interval` (once when not
  // repeating). A tick may stop its own timer. Ticks never overlap: a timer
  // whose tick is still running (inside a nested wait) is not fired again.
  virtual TimerId StartTimer(Duration interval, bool repeating, Task tick) = 0;
  virtual void StopTimer(TimerId id) = 0;

  // Runs what is pending now (one pass), like the legacy DoEvents. Never
  // blocks. Not a way to wait: a loop of DoEvents calls lets neither the
  // clock move nor the operator act; wait with WaitUntil.
  virtual void DoEvents() = 0;

  // Runs passes of the loop until pred() holds, checking it before the first
  // and after each whole pass. With nothing to do it offers the operator a
  // turn, then sleeps until the next event or timer (headless: the virtual
  // clock jumps there); it never spins. `what` names the wait in stuck-run
  // reports; it must outlive the call. Throws StuckRun.
  virtual void WaitUntil(const std::function<bool()>& pred, const std::string& what) = 0;

  // Current time on the loop's clock (virtual headless, real under Qt).
  virtual TimePoint Now() const = 0;

  // Every dispatch catches what its handler throws and hands it here.
  virtual void SetErrorHook(ErrorHook hook) = 0;
  // Headless only: the operator script's turn (see headless_event_loop.h).
  virtual void SetOperatorTurn(OperatorTurn turn) = 0;
  // Offers the operator a turn now (the host calls this after a completion).
  virtual void OfferOperatorTurn() = 0;
  // Asks for an operator turn at the end of the current pass (an event an
  // operator step may be waiting for was raised). Never runs the turn inline.
  virtual void RequestOperatorTurn() {
    Post([this] { OfferOperatorTurn(); });
  }
  virtual void SetStateReporter(StateReporter reporter) = 0;
  // Describes what the operator script waits for, for stuck-run reports.
  virtual void SetOperatorReporter(StateReporter reporter) = 0;
  // Counts as visible progress for the livelock budget (a form showed, a
  // control changed, a command completed).
  virtual void NoteProgress() = 0;
  // Ends the run with a failure (an operator expectation did not hold): every
  // wait from here up to the top throws StuckRun naming `why`. Throws at once
  // unless the stack is already unwinding.
  virtual void FailRun(const std::string& why) { throw StuckRun(why); }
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
