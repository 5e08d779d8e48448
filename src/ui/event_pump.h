#pragma once
// What an event loop needs from the platform it runs on: a clock, a way to
// wait for the next event (the watched file descriptors among them) and to be
// woken from that wait. The loop itself
// (ui::EventLoop) decides what runs when; a pump never runs posted work or
// timer ticks on its own account.
//
// Two pumps exist: the headless one (virtual clock, operator script turns,
// ui/headless_event_loop.h) and the Qt one of the desktop (gui/).

#include <string>

#include "ui/event_loop.h"

namespace kenvar::ui {

class EventPump {
 public:
  // What one idle step brought.
  struct Idled {
    // Something outside the loop's own work happened (operator input, a
    // native event): the waiting predicate must be looked at again.
    bool events = false;
    // Non-empty: nothing can ever happen again; the headline of the report.
    std::string stuck;
  };

  virtual ~EventPump() = default;

  // Called once by the loop that owns the pump, before any other call.
  void Attach(EventLoop& loop) { loop_ = &loop; }

  virtual TimePoint Now() const = 0;
  // The loop has nothing to run now. Waits for the next event: operator
  // input, posted work, or the timer due at `next_due` (TimePoint::max():
  // no timer). Never spins.
  virtual Idled Idle(TimePoint next_due) = 0;
  // Work was posted or the run stopped: an Idle in progress returns.
  virtual void Wake() {}
  // The earliest timer is now due at `next_due` (TimePoint::max(): none).
  virtual void TimersChanged(TimePoint next_due) {}
  // Handles the platform's pending events without blocking (DoEvents).
  virtual void Poll() {}
  // A descriptor was watched or unwatched, or what to wait for on one
  // changed (EventLoop::Watches).
  virtual void WatchesChanged() {}
  // Something the pump was asked to do at the end of a pass; true when it ran.
  virtual bool EndOfPass() { return false; }
  virtual bool EndOfPassPending() const { return false; }
  // A line for stuck-run reports ("" for none).
  virtual std::string Describe() const { return {}; }
  // A handler failed and no error hook took it.
  virtual void UnexpectedError(const std::string& description) {}

 protected:
  EventLoop& Loop() const { return *loop_; }

 private:
  EventLoop* loop_ = nullptr;
};

}  // namespace kenvar::ui
