#include "gui/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <exception>
#include <utility>

namespace kenvar::gui {
namespace {

// Unique across loops, as the headless loop's, so a timer id kept by a form
// from an earlier loop never stops another one.
ui::TimerId NewTimerId() {
  static ui::TimerId next = 1;
  return next++;
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

QtEventLoop::QtEventLoop() = default;

QtEventLoop::~QtEventLoop() {
  for (auto& [id, entry] : timers_) delete entry.timer;
}

void QtEventLoop::Post(Task task) {
  auto shared = std::make_shared<Task>(std::move(task));
  QMetaObject::invokeMethod(
      &context_, [this, shared] { Dispatch(*shared); }, Qt::QueuedConnection);
}

ui::TimerId QtEventLoop::StartTimer(ui::Duration interval, bool repeating, Task tick) {
  const ui::TimerId id = NewTimerId();
  auto* timer = new QTimer(&context_);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(interval).count();
  timer->setInterval(static_cast<int>(std::max<long long>(ms, 0)));
  timer->setSingleShot(!repeating);
  // Short intervals (the wizard's 1 ms start) keep their order and precision.
  if (ms < 20) timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, &context_, [this, id] { FireTimer(id); });
  timers_[id] = TimerEntry{timer, std::make_shared<Task>(std::move(tick)), repeating, false};
  timer->start();
  return id;
}

void QtEventLoop::StopTimer(ui::TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second.timer->stop();
  it->second.timer->deleteLater();  // it may be the timer whose tick is running
  timers_.erase(it);
}

void QtEventLoop::FireTimer(ui::TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end() || it->second.running) return;  // ticks never overlap
  const std::shared_ptr<Task> tick = it->second.tick;
  if (!it->second.repeating) {
    StopTimer(id);
    Dispatch(*tick);
    return;
  }
  it->second.running = true;
  Dispatch(*tick);
  const auto after = timers_.find(id);  // the tick may have stopped its timer
  if (after != timers_.end()) after->second.running = false;
}

void QtEventLoop::DoEvents() {
  ThrowIfStopped();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  ThrowIfStopped();
}

void QtEventLoop::WaitUntil(const std::function<bool()>& pred, const std::string& what) {
  if (QCoreApplication::instance() == nullptr) {
    throw Error(0, "QtEventLoop", "a wait needs the Qt application (" + what + ")");
  }
  waits_.push_back(&what);
  struct PopWait {
    std::vector<const std::string*>& waits;
    ~PopWait() { waits.pop_back(); }
  } pop{waits_};
  while (true) {
    ThrowIfStopped();
    if (pred()) return;
    ++blocks_;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

ui::TimePoint QtEventLoop::Now() const {
  return std::chrono::duration_cast<ui::TimePoint>(std::chrono::steady_clock::now() - start_);
}

void QtEventLoop::OfferOperatorTurn() {
  if (!operator_turn_ || stopped_) return;
  const OperatorTurn turn = operator_turn_;
  Dispatch([&turn] { turn(); });
}

void QtEventLoop::FailRun(const std::string& why) {
  Stop("the run failed: " + why);
  ThrowIfStopped();
}

void QtEventLoop::Stop(const std::string& why) {
  if (!stopped_) stopped_ = why;
  // Wakes a wait blocked in the dispatcher so it sees the stop.
  QMetaObject::invokeMethod(
      &context_, [] {}, Qt::QueuedConnection);
}

void QtEventLoop::ThrowIfStopped() const {
  // A wait in a destructor while the stack unwinds just returns.
  if (stopped_ && std::uncaught_exceptions() == 0) throw ui::StuckRun(*stopped_);
}

std::vector<std::string> QtEventLoop::Waits() const {
  std::vector<std::string> names;
  names.reserve(waits_.size());
  for (const std::string* what : waits_) names.push_back(*what);
  return names;
}

void QtEventLoop::Dispatch(const Task& task) {
  if (stopped_) return;
  try {
    task();
  } catch (const ui::StuckRun&) {
    // Qt's dispatch must not unwind; the stop is kept and the enclosing
    // wait throws it again.
  } catch (...) {
    HandleError(std::current_exception());
  }
}

void QtEventLoop::HandleError(std::exception_ptr error) {
  if (error_hook_) {
    const ErrorHook hook = error_hook_;
    try {
      hook(error);
      return;
    } catch (const ui::StuckRun&) {
      return;
    } catch (...) {
      error = std::current_exception();
    }
  }
  unexpected_errors_.push_back(Describe(error));
  qWarning("kenvar: unexpected error: %s", unexpected_errors_.back().c_str());
}

QtEventLoop* CurrentQtLoop() {
  return dynamic_cast<QtEventLoop*>(&ui::Loop());
}

void ReportActionError(std::exception_ptr error) {
  if (QtEventLoop* loop = CurrentQtLoop()) return loop->HandleError(std::move(error));
  qWarning("kenvar: an operator action failed: %s", Describe(error).c_str());
}

}  // namespace kenvar::gui
