#pragma once
// The headless event loop: the loop of tests and the command line, an
// EventLoop over the headless pump.
//
// Time is virtual. A wait whose pass ran nothing is idle: the pump offers
// the operator script a turn, and when the operator does nothing it jumps the
// clock to the next timer. With no timer left the run can never move again:
// that is a deadlock.
//
// Watched file descriptors (a machine's socket) are the outside world, where
// time is real. With one watched, an idle wait does not jump the clock: it
// blocks in poll() until a descriptor is ready or the next timer is due on
// the real clock, and the virtual clock moves by the real time waited. So a
// machine's answer and a timeout timer meet in the order they happen, and a
// run waiting for the machine is not a deadlock. With no timer pending it
// blocks until a descriptor is ready, at most until the livelock budget's
// quiet time has run out (a run with no budget, a server, waits for ever). Time and events spent
// without visible change (NoteProgress) are budgeted: running out is a livelock. Both end the run
// with StuckRun and a report naming the waits, the screen and what the
// operator waits for; the loop stays stuck, so every enclosing wait throws
// again even if some handler swallowed the first throw.
//
// Single-threaded by design: everything, host included, runs on this thread.

#include <memory>
#include <string>

#include "ui/event_loop.h"
#include "ui/event_pump.h"
#include "ui/operator_turns.h"

namespace kenvar::ui {

// Virtual clock and operator turns.
class HeadlessPump final : public EventPump, public OperatorTurns {
 public:
  TimePoint Now() const override { return now_; }
  Idled Idle(TimePoint next_due) override;
  void Poll() override;
  bool EndOfPass() override;
  bool EndOfPassPending() const override { return operator_wake_; }
  std::string Describe() const override;

  void SetOperatorTurn(Turn turn) override;
  void OfferOperatorTurn() override;
  void RequestOperatorTurn() override { operator_wake_ = true; }
  void SetOperatorReporter(EventLoop::StateReporter reporter) override {
    operator_reporter_ = std::move(reporter);
  }

 private:
  bool TakeOperatorTurn();
  // Waits in poll() on the watched descriptors until one is ready or the
  // clock reaches `until`; hands the ready ones to the loop.
  Idled WaitForDescriptors(TimePoint until);

  TimePoint now_{0};
  bool operator_wake_ = false;
  std::shared_ptr<Turn> operator_turn_;
  EventLoop::StateReporter operator_reporter_;
};

class HeadlessEventLoop final : public EventLoop {
 public:
  using Budget = EventLoop::Budget;

  HeadlessEventLoop() : HeadlessEventLoop(Budget{}) {}
  explicit HeadlessEventLoop(Budget budget);

  OperatorTurns& Operator() const { return pump_; }

 private:
  HeadlessEventLoop(std::unique_ptr<HeadlessPump> pump, Budget budget);
  HeadlessPump& pump_;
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
