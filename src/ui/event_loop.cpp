#include "ui/event_loop.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/event_pump.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

constexpr TimePoint kNever = TimePoint::max();

std::shared_ptr<EventLoop>& Installed() {
  static std::shared_ptr<EventLoop> loop;
  return loop;
}

std::vector<std::pair<std::string, EventLoop::StateReporter>>& Reporters() {
  static std::vector<std::pair<std::string, EventLoop::StateReporter>> reporters;
  return reporters;
}

TimerId NewTimerId() {
  static TimerId next = 1;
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

std::string Ask(const EventLoop::StateReporter& reporter) {
  try {
    return reporter();
  } catch (const std::exception& e) {
    return std::string("(the reporter failed: ") + e.what() + ")";
  }
}

// Pops the wait pushed by WaitUntil however the wait ends.
struct PopWait {
  std::vector<const std::string*>& waits;
  ~PopWait() { waits.pop_back(); }
};

}  // namespace

StuckRun::StuckRun(std::string report)
    : Error(0, "EventLoop", report), report_(std::move(report)) {}

EventLoop::EventLoop(std::unique_ptr<EventPump> pump, Budget budget)
    : pump_(std::move(pump)), budget_(budget) {
  pump_->Attach(*this);
}

EventLoop::~EventLoop() = default;

void EventLoop::Post(Task task) {
  tasks_.push_back(std::move(task));
  ++posted_;
  pump_->Wake();
}

TimerId EventLoop::StartTimer(Duration interval, bool repeating, Task tick) {
  const TimerId id = NewTimerId();
  // A zero interval would fire at the same instant forever; the clock's
  // resolution is the shortest interval.
  interval = std::max(interval, Duration{1});
  const TimePoint due = Now() + interval;
  timers_[id] = Timer{due, interval, repeating, false, std::make_shared<Task>(std::move(tick))};
  if (due < next_due_) {
    next_due_ = due;
    pump_->TimersChanged(next_due_);
  }
  return id;
}

void EventLoop::StopTimer(TimerId id) {
  if (timers_.erase(id) != 0) RescheduleTimers();
}

WatchId EventLoop::WatchDescriptor(int fd, unsigned events, std::function<void(unsigned)> ready) {
  const WatchId id = next_watch_++;
  watches_[id] = Watch{fd, events & (kReadable | kWritable), false,
                       std::make_shared<std::function<void(unsigned)>>(std::move(ready))};
  pump_->WatchesChanged();
  return id;
}

void EventLoop::SetWatchedEvents(WatchId id, unsigned events) {
  const auto it = watches_.find(id);
  if (it == watches_.end()) return;
  it->second.events = events & (kReadable | kWritable);
  pump_->WatchesChanged();
}

void EventLoop::Unwatch(WatchId id) {
  if (watches_.erase(id) != 0) pump_->WatchesChanged();
}

std::vector<EventLoop::DescriptorWatch> EventLoop::Watches() const {
  std::vector<DescriptorWatch> watches;
  watches.reserve(watches_.size());
  for (const auto& [id, watch] : watches_) {
    watches.push_back({id, watch.fd, watch.busy ? 0U : watch.events});
  }
  return watches;
}

void EventLoop::DescriptorReady(WatchId id, unsigned events) {
  const auto it = watches_.find(id);
  if (it == watches_.end() || it->second.busy) return;
  events &= it->second.events;
  if (events == 0) return;
  it->second.busy = true;
  pump_->WatchesChanged();
  Post([this, id, events] { RunWatch(id, events); });
}

// The callback of a ready descriptor, as a task of a pass. The watch stays
// busy (not waited on) until the callback has returned, so a callback that
// waits inside itself is never entered again.
void EventLoop::RunWatch(WatchId id, unsigned events) {
  const auto it = watches_.find(id);
  if (it == watches_.end()) return;  // unwatched while queued
  events &= it->second.events;
  const std::shared_ptr<std::function<void(unsigned)>> ready = it->second.ready;
  struct EndCallback {
    EventLoop& loop;
    WatchId id;
    ~EndCallback() {
      const auto it = loop.watches_.find(id);
      if (it == loop.watches_.end()) return;
      it->second.busy = false;
      loop.pump_->WatchesChanged();
    }
  } end_callback{*this, id};
  if (events != 0) (*ready)(events);
}

TimePoint EventLoop::QuietLimit() const {
  if (budget_.quiet_time >= kNever - last_progress_) return kNever;
  return last_progress_ + budget_.quiet_time + Duration{1};
}

void EventLoop::DoEvents() {
  pump_->Poll();
  // Readers call this once per record: with nothing to do it must be cheap.
  if (!HasWorkNow() && !stuck_report_) {
    if (++idle_calls_ > budget_.idle_calls) {
      Stick(
          fmt::format("livelock: DoEvents ran {} times in a row with nothing to do "
                      "(a loop that should wait with WaitUntil)",
                      idle_calls_));
    }
    return;
  }
  idle_calls_ = 0;
  RunPass();
}

void EventLoop::WaitUntil(const std::function<bool()>& pred, const std::string& what) {
  if (Halted()) return;
  waits_.push_back(&what);
  PopWait pop{waits_};
  while (!Halted() && !pred()) WaitForSomething();
}

// Runs passes until one ran something or the pump saw an event from outside.
void EventLoop::WaitForSomething() {
  while (!Halted() && !RunPass()) {
    ++idles_;
    const EventPump::Idled idled = pump_->Idle(next_due_);
    if (Halted()) return;
    if (!idled.stuck.empty()) {
      Stick(idled.stuck);
      return;
    }
    const Duration quiet = Now() - last_progress_;
    if (quiet > budget_.quiet_time) {
      Stick("livelock: " + Seconds(quiet) + " of virtual time passed without a visible change");
      return;
    }
    if (idled.events) return;
  }
}

TimePoint EventLoop::Now() const {
  return pump_->Now();
}

void EventLoop::NoteProgress() {
  quiet_events_ = 0;
  idle_calls_ = 0;
  last_progress_ = Now();
}

void EventLoop::FailRun(const std::string& why) {
  Stick("the run failed: " + why);
}

void EventLoop::Stop(const std::string& why) {
  if (!stuck_report_) stuck_report_ = why;
  pump_->Wake();
}

std::vector<std::string> EventLoop::Waits() const {
  std::vector<std::string> names;
  names.reserve(waits_.size());
  for (const std::string* what : waits_) names.push_back(*what);
  return names;
}

bool EventLoop::HasWorkNow() const {
  return dequeued_ < posted_ || next_due_ <= Now() || pump_->EndOfPassPending();
}

void EventLoop::RunPassOutsideWaits() noexcept {
  try {
    if (!Halted()) RunPass();
  } catch (const StuckRun&) {
    // Kept: the next wait throws it again.
  } catch (...) {
    HandleError(std::current_exception());
  }
}

bool EventLoop::Guarded(const std::function<bool()>& act) {
  bool acted = true;
  try {
    acted = act();
  } catch (const StuckRun&) {
    throw;
  } catch (...) {
    HandleError(std::current_exception());
  }
  return acted && !Halted();
}

// One pass: the work posted before the pass began (work it posts waits for
// the next pass, so a task re-posting itself cannot starve the caller), then
// the timers due now, then what the pump was asked to do at the end of a pass
// (a requested operator turn).
bool EventLoop::RunPass() {
  bool ran = false;
  const std::uint64_t end = posted_;
  while (!Halted() && dequeued_ < end) {  // a nested wait may already have run some
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    ++dequeued_;
    Dispatch(task);
    ran = true;
  }
  if (!Halted() && next_due_ <= Now()) ran = FireDueTimers() || ran;
  if (!Halted() && pump_->EndOfPassPending()) ran = pump_->EndOfPass() || ran;
  return ran;
}

bool EventLoop::FireDueTimers() {
  const TimePoint now = Now();
  std::vector<std::pair<TimePoint, TimerId>> due;
  for (const auto& [id, timer] : timers_) {
    if (!timer.running && timer.due <= now) due.emplace_back(timer.due, id);
  }
  std::sort(due.begin(), due.end());
  bool fired = false;
  for (const auto& entry : due) fired = FireTimer(entry.second) || fired;
  return fired;
}

bool EventLoop::FireTimer(TimerId id) {
  if (Halted()) return false;
  auto it = timers_.find(id);
  // An earlier tick of this pass may have stopped or restarted it.
  if (it == timers_.end() || it->second.running || it->second.due > Now()) return false;
  // The tick may stop its own timer: keep the handler alive while it runs.
  const std::shared_ptr<Task> tick = it->second.tick;
  const bool repeating = it->second.repeating;
  if (repeating) {
    it->second.running = true;
    it->second.due = Now() + it->second.interval;
  } else {
    timers_.erase(it);
  }
  RescheduleTimers();
  struct EndTick {
    EventLoop& loop;
    TimerId id;
    bool repeating;
    ~EndTick() {
      if (!repeating) return;
      auto it = loop.timers_.find(id);
      if (it == loop.timers_.end()) return;
      it->second.running = false;
      loop.RescheduleTimers();
    }
  } end_tick{*this, id, repeating};
  Dispatch(*tick);
  return true;
}

void EventLoop::RescheduleTimers() {
  TimePoint next = kNever;
  for (const auto& [id, timer] : timers_) {
    if (!timer.running) next = std::min(next, timer.due);
  }
  if (next == next_due_) return;
  next_due_ = next;
  pump_->TimersChanged(next_due_);
}

void EventLoop::Dispatch(const Task& task) {
  if (!CountDispatch()) return;
  try {
    task();
  } catch (const StuckRun&) {
    throw;
  } catch (...) {
    HandleError(std::current_exception());
  }
  Halted();  // throws again even if the handler swallowed the StuckRun
}

void EventLoop::HandleError(std::exception_ptr error) {
  if (error_hook_) {
    const ErrorHook hook = error_hook_;
    try {
      hook(error);
      return;
    } catch (const StuckRun&) {
      return;  // the run is stuck already: the enclosing wait throws again
    } catch (...) {
      error = std::current_exception();  // the hook itself failed: record that
    }
  }
  unexpected_errors_.push_back(Describe(error));
  pump_->UnexpectedError(unexpected_errors_.back());
}

bool EventLoop::CountDispatch() {
  ++dispatch_count_;
  if (++quiet_events_ <= budget_.quiet_events) return true;
  return !Stick(fmt::format("livelock: {} events ran without a visible change", quiet_events_));
}

// Once stuck, the loop throws StuckRun out of every wait and pass. A wait in
// a destructor while the stack unwinds must not throw: there the loop just
// runs nothing more and the wait returns.
bool EventLoop::Halted() const {
  if (!stuck_report_) return false;
  if (std::uncaught_exceptions() == 0) throw StuckRun(*stuck_report_);
  return true;
}

bool EventLoop::Stick(const std::string& headline) {
  if (!stuck_report_) stuck_report_ = Report(headline);
  pump_->Wake();
  return Halted();
}

std::string EventLoop::Report(const std::string& headline) const {
  std::string report = headline + "\nwaiting (outermost first):";
  if (waits_.empty()) report += " nothing";
  for (const std::string* what : waits_) report += "\n  - " + *what;
  // What shows comes from the forms registry's line below; a loop adds its
  // own only when given one.
  if (state_reporter_) report += "\nscreen: " + Ask(state_reporter_);
  if (std::string pump = pump_->Describe(); !pump.empty()) report += "\n" + pump;
  report += DescribeWatches();
  report += RegisteredStateReports();
  report += fmt::format("\nclock: {}; since the last visible change: {} and {} events",
                        Seconds(Now()), Seconds(Now() - last_progress_), quiet_events_);
  for (const std::string& error : unexpected_errors_) report += "\nunexpected error: " + error;
  return report;
}

// "\nwatching: descriptor 7 (readable), descriptor 9 (readable, writable)".
std::string EventLoop::DescribeWatches() const {
  if (watches_.empty()) return {};
  std::string line = "\nwatching:";
  const char* separator = " ";
  for (const auto& [id, watch] : watches_) {
    std::vector<std::string> events;
    if (watch.events & kReadable) events.emplace_back("readable");
    if (watch.events & kWritable) events.emplace_back("writable");
    if (events.empty()) events.emplace_back("nothing for now");
    line += fmt::format("{}descriptor {} ({})", separator, watch.fd, fmt::join(events, ", "));
    separator = ", ";
  }
  return line;
}

EventLoop& Loop() {
  std::shared_ptr<EventLoop>& loop = Installed();
  if (!loop) loop = std::make_shared<HeadlessEventLoop>();
  return *loop;
}

std::shared_ptr<EventLoop> InstallLoop(std::shared_ptr<EventLoop> loop) {
  return std::exchange(Installed(), std::move(loop));
}

std::string Seconds(Duration span) {
  return fmt::format("{:.3f} s", span.count() / 1e6);
}

void RegisterStateReporter(std::string topic, EventLoop::StateReporter reporter) {
  Reporters().emplace_back(std::move(topic), std::move(reporter));
}

std::string RegisteredStateReports() {
  std::string lines;
  for (const auto& [topic, reporter] : Reporters()) {
    lines.append("\n").append(topic).append(": ").append(Ask(reporter));
  }
  return lines;
}

}  // namespace kenvar::ui
