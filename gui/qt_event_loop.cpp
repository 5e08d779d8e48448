#include "gui/qt_event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "platform/error.h"
#include "ui/form.h"
#include "ui/lifetime.h"

namespace kenvar::gui {
namespace {

int QtLoopLevel() {
  return QThread::currentThread()->loopLevel();
}

}  // namespace

QtPump::QtPump() {
  next_timer_.setSingleShot(true);
  next_timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&next_timer_, &QTimer::timeout, &context_, [this] { Woken(); });
}

ui::TimePoint QtPump::Now() const {
  return std::chrono::duration_cast<ui::TimePoint>(std::chrono::steady_clock::now() - start_);
}

ui::EventPump::Idled QtPump::Idle(ui::TimePoint next_due) {
  if (QCoreApplication::instance() == nullptr) {
    throw Error(0, "QtEventLoop", "a wait needs the Qt application");
  }
  Arm(next_due);
  woken_ = false;
  const bool handled = ProcessQtEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // Only this pump's own wake-up with work due: the pass that follows runs
  // it, and the waiting predicate is looked at after that pass.
  const bool only_woken = woken_ && Loop().HasWorkNow();
  return {.events = handled && !only_woken, .stuck = {}};
}

void QtPump::Wake() {
  if (wake_posted_) return;
  wake_posted_ = true;
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        wake_posted_ = false;
        Woken();
      },
      Qt::QueuedConnection);
}

void QtPump::Poll() {
  if (QCoreApplication::instance() != nullptr) ProcessQtEvents(QEventLoop::AllEvents);
}

// Keeps one notifier per watched descriptor and kind, enabled while the loop
// waits for that kind on it; notifiers of descriptors no longer watched go.
void QtPump::WatchesChanged() {
  std::map<ui::WatchId, Notifiers> kept;
  for (const auto& watch : Loop().Watches()) {
    Notifiers& notifiers = kept[watch.id];
    if (auto found = notifiers_.find(watch.id); found != notifiers_.end()) {
      notifiers = std::move(found->second);
    }
    Notify(notifiers.read, watch, QSocketNotifier::Read, (watch.events & ui::kReadable) != 0);
    Notify(notifiers.write, watch, QSocketNotifier::Write, (watch.events & ui::kWritable) != 0);
  }
  // A notifier may be going from inside its own signal: Qt deletes it later.
  for (auto& [id, gone] : notifiers_) {
    for (auto* notifier : {&gone.read, &gone.write}) {
      if (*notifier) {
        (*notifier)->setEnabled(false);
        notifier->release()->deleteLater();
      }
    }
  }
  notifiers_ = std::move(kept);
}

void QtPump::Notify(std::unique_ptr<QSocketNotifier>& notifier,
                    const ui::EventLoop::DescriptorWatch& watch, QSocketNotifier::Type type,
                    bool wanted) {
  if (!notifier && !wanted) return;
  if (!notifier) {
    notifier = std::make_unique<QSocketNotifier>(watch.fd, type);
    const unsigned events = type == QSocketNotifier::Read ? ui::kReadable : ui::kWritable;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &context_,
                     [this, id = watch.id, events] { Loop().DescriptorReady(id, events); });
  }
  notifier->setEnabled(wanted);
}

void QtPump::UnexpectedError(const std::string& description) {
  qWarning("kenvar: unexpected error: %s", description.c_str());
}

bool QtPump::ProcessQtEvents(QEventLoop::ProcessEventsFlags flags) {
  const int outer = std::exchange(serving_level_, QtLoopLevel());
  struct Restore {
    int& level;
    int value;
    ~Restore() { level = value; }
  } restore{serving_level_, outer};
  return QAbstractEventDispatcher::instance()->processEvents(flags);
}

void QtPump::Arm(ui::TimePoint due) {
  if (due == ui::TimePoint::max()) {
    next_timer_.stop();
    return;
  }
  // Rounded up: a wake-up before the timer is due would find nothing to run.
  const auto wait = std::max(due - Now(), ui::Duration{0});
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
  next_timer_.start(static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max())));
}

// A wake-up reached Qt's dispatcher. When a wait of this loop level called
// it, the wait runs the pass; otherwise (Qt's main loop, a Qt dialog's own
// loop) nobody else would, so the pass runs here.
void QtPump::Woken() {
  if (serving_level_ == QtLoopLevel()) {
    woken_ = true;
    return;
  }
  Loop().RunPassOutsideWaits();
  Arm(Loop().NextDue());
}

QtEventLoop::QtEventLoop(Budget budget) : ui::EventLoop(std::make_unique<QtPump>(), budget) {}

QtEventLoop* CurrentQtLoop() {
  return dynamic_cast<QtEventLoop*>(&ui::Loop());
}

void ReportActionError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ui::StuckRun&) {
    return;  // the loop keeps it; the enclosing wait throws it again
  } catch (...) {
  }
  if (QtEventLoop* loop = CurrentQtLoop()) return loop->HandleError(std::move(error));
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    qWarning("kenvar: an operator action failed: %s", e.what());
  } catch (...) {
    qWarning("kenvar: an operator action failed");
  }
}

void RunOperatorAction(ui::Form& form, const std::function<void()>& action) noexcept {
  const auto alive = ui::KeepAlive(form);
  try {
    action();
  } catch (...) {
    ReportActionError(std::current_exception());
  }
}

}  // namespace kenvar::gui
