#pragma once
// Timer: ticks on the event loop every Interval milliseconds while Enabled
// and the form is loaded. Interval 0 stops it. Unloading the form stops it;
// loading it again restarts an enabled timer.

#include <string>

#include "ui/control.h"
#include "ui/event_loop.h"

namespace kenvar::ui {

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int index);
  Timer(const Timer& other);
  ~Timer() override;

  int Interval() const;
  void SetInterval(int milliseconds);
  bool IsTicking() const { return timer_id_ != 0; }

  std::function<void()> on_timer;

  std::shared_ptr<Control> CloneElement(int index) const override { return CloneAs<Timer>(index); }

 protected:
  void EnabledChanged() override { Rearm(); }
  void OnLoad() override { Rearm(); }
  void OnUnload() override { Stop(); }

 private:
  void Rearm();
  void Stop();
  void Tick();

  int interval_ = 0;
  TimerId timer_id_ = 0;
};

}  // namespace kenvar::ui
