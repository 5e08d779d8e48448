#pragma once
// The event loop of the desktop: ui::EventLoop over a pump that lives in Qt's
// own loop. The loop's policy is the headless one's; the pump only keeps the
// real clock, blocks in Qt's dispatcher until the next event (operator input,
// posted work, the next timer; QEventLoop::WaitForMoreEvents) and wakes it,
// so an operator who does nothing costs no CPU. Watched file descriptors are
// Qt socket notifiers, so a socket's data wakes the same dispatcher. Time is real: the operator
// can always act, so there is no deadlock and no time budget here. Closing
// the application stops the loop: every wait in progress ends with StuckRun
// so the stack unwinds.
//
// Outside any wait (under QApplication::exec) posted work and due timers run
// as a pass from Qt's dispatch. No exception crosses Qt's event dispatch: a
// handler's error goes to the error hook, and a StuckRun is kept and thrown
// again by the enclosing wait.

#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/event_loop.h"
#include "ui/event_pump.h"

namespace kenvar::ui {
class Form;
}  // namespace kenvar::ui

namespace kenvar::gui {

class QtPump final : public ui::EventPump {
 public:
  QtPump();

  ui::TimePoint Now() const override;
  Idled Idle(ui::TimePoint next_due) override;
  void Wake() override;
  void TimersChanged(ui::TimePoint next_due) override { Arm(next_due); }
  void Poll() override;
  void WatchesChanged() override;
  void UnexpectedError(const std::string& description) override;

 private:
  // The notifiers of one watched descriptor, made when first needed.
  struct Notifiers {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
  };

  void Notify(std::unique_ptr<QSocketNotifier>& notifier,
              const ui::EventLoop::DescriptorWatch& watch, QSocketNotifier::Type type, bool wanted);
  // Runs Qt's dispatcher; wake-ups it delivers are this caller's to act on.
  bool ProcessQtEvents(QEventLoop::ProcessEventsFlags flags);
  void Arm(ui::TimePoint due);
  void Woken();

  QObject context_;    // receives the wake-ups; lives as long as the pump
  QTimer next_timer_;  // fires when the loop's earliest timer is due
  std::map<ui::WatchId, Notifiers> notifiers_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  int serving_level_ = -1;  // Qt loop level whose wake-ups a wait acts on
  bool wake_posted_ = false;
  bool woken_ = false;
};

class QtEventLoop final : public ui::EventLoop {
 public:
  // Real time passes while the operator thinks: only events are budgeted. A
  // task re-posting itself for ever without a visible change is still caught,
  // long after anything a person would see as a pause.
  static constexpr Budget kDesktopBudget{
      .quiet_time = ui::Duration::max(),
      .quiet_events = 100'000'000,
      .idle_calls = Budget{}.idle_calls,
  };

  explicit QtEventLoop(Budget budget = kDesktopBudget);
};

// The installed loop when it is the Qt loop, else nullptr.
QtEventLoop* CurrentQtLoop();
// Hands an error from an operator action to the loop's error hook (or logs it).
void ReportActionError(std::exception_ptr error);
// Runs an operator action on `form` from Qt's dispatch: the form stays alive
// for the whole action, and what the action throws goes to
// ReportActionError; nothing crosses Qt's dispatch.
void RunOperatorAction(ui::Form& form, const std::function<void()>& action) noexcept;

}  // namespace kenvar::gui
