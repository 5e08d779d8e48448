/*
 * Runs a repeating event-loop timer that fires on_timer while the form and the control are loaded,
 * the control is enabled and Interval is positive. Rearm stops any running loop timer and starts a
 * new one when those conditions hold; SetInterval and the load, unload and enabled hooks call it.
 */
#include "ui/controls/timer.h"

#include <chrono>
#include <utility>

#include "ui/control_error.h"
#include "ui/form.h"

namespace kenvar::ui {

Timer::Timer(Form& form, std::string name, int index)
    : Control(form, ControlKind::kTimer, std::move(name), index) {
  InitSize(420, 420);
  InitTabStop(false);
}

Timer::Timer(const Timer& other)
    : Control(other), on_timer(other.on_timer), interval_(other.interval_) {}

Timer::~Timer() {
  // The loop timer's callback captures this, so it must be stopped before the object goes.
  Stop();
}

int Timer::Interval() const {
  Touch();
  return interval_;
}

void Timer::SetInterval(int milliseconds) {
  if (milliseconds < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Touch();
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  NotifyChanged("Interval");
  Rearm();
}

void Timer::Rearm() {
  // Stopping first means a new interval starts a full new period rather than keeping the old due
  // time.
  Stop();
  const Form* form = OwnerForm();
  if (form == nullptr || !form->IsLoaded() || !IsLoaded() || !Enabled() || interval_ <= 0) return;
  timer_id_ = Loop().StartTimer(std::chrono::milliseconds(interval_), true, [this] { Tick(); });
}

void Timer::Stop() {
  if (timer_id_ == 0) return;
  Loop().StopTimer(std::exchange(timer_id_, 0));
}

void Timer::Tick() {
  auto keep = KeepFormAlive();
  Fire(on_timer);
}

}  // namespace kenvar::ui
