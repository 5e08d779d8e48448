#pragma once
// The event loop of the desktop: ui::EventLoop on top of Qt's loop. Posted
// work and timers run as Qt events and timers; a wait processes Qt events
// and, with nothing to do, blocks in Qt's dispatcher until the next event or
// timer (QEventLoop::WaitForMoreEvents), so an operator who does nothing
// costs no CPU. Time is real: there is no livelock or deadlock budget here,
// since the operator can always act. Closing the application stops the loop:
// every wait in progress ends with StuckRun so the stack unwinds.
//
// No exception crosses Qt's event dispatch: a handler's error goes to the
// error hook, and a StuckRun is kept and thrown again by the enclosing wait.

#include <QObject>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/event_loop.h"

class QTimer;

namespace kenvar::gui {

class QtEventLoop final : public ui::EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  void Post(Task task) override;
  ui::TimerId StartTimer(ui::Duration interval, bool repeating, Task tick) override;
  void StopTimer(ui::TimerId id) override;
  void DoEvents() override;
  void WaitUntil(const std::function<bool()>& pred, const std::string& what) override;
  ui::TimePoint Now() const override;
  void SetErrorHook(ErrorHook hook) override { error_hook_ = std::move(hook); }
  void SetOperatorTurn(OperatorTurn turn) override { operator_turn_ = std::move(turn); }
  void OfferOperatorTurn() override;
  void SetStateReporter(StateReporter reporter) override { state_reporter_ = std::move(reporter); }
  void SetOperatorReporter(StateReporter reporter) override {
    operator_reporter_ = std::move(reporter);
  }
  void NoteProgress() override {}
  void FailRun(const std::string& why) override;

  // Ends every wait in progress and every later one with StuckRun(why).
  void Stop(const std::string& why);
  bool Stopped() const { return stopped_.has_value(); }
  // Hands an error raised by an operator action or a handler to the hook.
  void HandleError(std::exception_ptr error);
  // Errors raised while no hook was set, described.
  const std::vector<std::string>& UnexpectedErrors() const { return unexpected_errors_; }
  // The names of the waits in progress, outermost first.
  std::vector<std::string> Waits() const;
  // Times a wait blocked in Qt's dispatcher (for measurements).
  std::uint64_t Blocks() const { return blocks_; }

 private:
  struct TimerEntry {
    QTimer* timer = nullptr;
    std::shared_ptr<Task> tick;
    bool repeating = false;
    bool running = false;
  };

  void Dispatch(const Task& task);
  void FireTimer(ui::TimerId id);
  void ThrowIfStopped() const;

  QObject context_;  // receives the posted work; lives as long as the loop
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::map<ui::TimerId, TimerEntry> timers_;
  ErrorHook error_hook_;
  OperatorTurn operator_turn_;
  StateReporter state_reporter_;
  StateReporter operator_reporter_;
  std::vector<const std::string*> waits_;
  std::vector<std::string> unexpected_errors_;
  std::optional<std::string> stopped_;
  std::uint64_t blocks_ = 0;
};

// The installed loop when it is the Qt loop, else nullptr.
QtEventLoop* CurrentQtLoop();
// Hands an error from an operator action to the loop's error hook (or logs it).
void ReportActionError(std::exception_ptr error);

}  // namespace kenvar::gui
