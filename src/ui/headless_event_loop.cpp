#include "ui/headless_event_loop.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace kenvar::ui {
namespace {

constexpr TimePoint kNever = TimePoint::max();

// Timer ids are unique across loops, so a form released after its test's
// loop was uninstalled can never stop another loop's timer by mistake.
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

std::string Ask(const EventLoop::StateReporter& reporter, const char* missing) {
  if (!reporter) return missing;
  try {
    return reporter();
  } catch (const std::exception& e) {
    return std::string("(the reporter failed: ") + e.what() + ")";
  }
}

}  // namespace

void HeadlessEventLoop::Post(Task task) {
  tasks_.push_back(std::move(task));
  ++posted_;
}

TimerId HeadlessEventLoop::StartTimer(Duration interval, bool repeating, Task tick) {
  const TimerId id = NewTimerId();
  // A zero interval would fire at the same instant forever; the clock's
  // resolution is the shortest interval.
  interval = std::max(interval, Duration{1});
  timers_[id] =
      Timer{now_ + interval, interval, repeating, false, std::make_shared<Task>(std::move(tick))};
  next_due_ = std::min(next_due_, now_ + interval);
  return id;
}

void HeadlessEventLoop::StopTimer(TimerId id) {
  if (timers_.erase(id) != 0) RescheduleTimers();
}

void HeadlessEventLoop::DoEvents() {
  // Readers call this once per record: with nothing to do it must be cheap.
  if (tasks_.empty() && next_due_ > now_ && !operator_wake_ && !stuck_report_) {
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

void HeadlessEventLoop::WaitUntil(const std::function<bool()>& pred, const std::string& what) {
  if (Halted()) return;
  waits_.push_back(&what);
  struct PopWait {
    std::vector<const std::string*>& waits;
    ~PopWait() { waits.pop_back(); }
  } pop{waits_};
  while (!Halted() && !pred()) {
    if (RunPass() || TakeOperatorTurn() || JumpToNextTimer()) continue;
    Stick("deadlock: nothing is posted, no timer is pending and the operator script does not act");
  }
}

void HeadlessEventLoop::SetOperatorTurn(OperatorTurn turn) {
  operator_turn_ = turn ? std::make_shared<OperatorTurn>(std::move(turn)) : nullptr;
}

void HeadlessEventLoop::OfferOperatorTurn() {
  if (!Halted()) TakeOperatorTurn();
}

void HeadlessEventLoop::NoteProgress() {
  quiet_events_ = 0;
  idle_calls_ = 0;
  quiet_time_ = Duration{0};
}

void HeadlessEventLoop::FailRun(const std::string& why) {
  Stick("the run failed: " + why);
}

std::vector<std::string> HeadlessEventLoop::Waits() const {
  std::vector<std::string> names;
  names.reserve(waits_.size());
  for (const std::string* what : waits_) names.push_back(*what);
  return names;
}

// One pass: the work posted before the pass began (work it posts waits for
// the next pass, so a task re-posting itself cannot starve the caller), then
// the timers due now, then an operator turn if one was requested.
bool HeadlessEventLoop::RunPass() {
  bool ran = false;
  const std::uint64_t end = posted_;
  while (!Halted() && dequeued_ < end) {  // a nested wait may already have run some
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    ++dequeued_;
    Dispatch(task);
    ran = true;
  }
  if (!Halted() && next_due_ <= now_) ran = FireDueTimers() || ran;
  if (!Halted() && operator_wake_) ran = TakeOperatorTurn() || ran;
  return ran;
}

bool HeadlessEventLoop::FireDueTimers() {
  std::vector<std::pair<TimePoint, TimerId>> due;
  for (const auto& [id, timer] : timers_) {
    if (!timer.running && timer.due <= now_) due.emplace_back(timer.due, id);
  }
  std::sort(due.begin(), due.end());
  bool fired = false;
  for (const auto& entry : due) fired = FireTimer(entry.second) || fired;
  return fired;
}

bool HeadlessEventLoop::FireTimer(TimerId id) {
  if (Halted()) return false;
  auto it = timers_.find(id);
  // An earlier tick of this pass may have stopped or restarted it.
  if (it == timers_.end() || it->second.running || it->second.due > now_) return false;
  // The tick may stop its own timer: keep the handler alive while it runs.
  const std::shared_ptr<Task> tick = it->second.tick;
  const bool repeating = it->second.repeating;
  if (repeating) {
    it->second.running = true;
    it->second.due = now_ + it->second.interval;
  } else {
    timers_.erase(it);
  }
  RescheduleTimers();
  struct EndTick {
    HeadlessEventLoop& loop;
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

void HeadlessEventLoop::RescheduleTimers() {
  next_due_ = kNever;
  for (const auto& [id, timer] : timers_) {
    if (!timer.running) next_due_ = std::min(next_due_, timer.due);
  }
}

bool HeadlessEventLoop::TakeOperatorTurn() {
  operator_wake_ = false;
  if (!operator_turn_) return false;
  const std::shared_ptr<OperatorTurn> turn = operator_turn_;  // the script may detach itself
  bool acted = true;
  try {
    acted = (*turn)();
  } catch (const StuckRun&) {
    throw;
  } catch (...) {
    HandleError(std::current_exception());
  }
  return acted && !Halted();
}

bool HeadlessEventLoop::JumpToNextTimer() {
  if (next_due_ == kNever) return false;
  if (next_due_ > now_) {
    quiet_time_ += next_due_ - now_;
    now_ = next_due_;
    if (quiet_time_ > budget_.quiet_time) {
      return !Stick("livelock: " + Seconds(quiet_time_) +
                    " of virtual time passed without a visible change");
    }
  }
  return true;
}

void HeadlessEventLoop::Dispatch(const Task& task) {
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

void HeadlessEventLoop::HandleError(std::exception_ptr error) {
  if (error_hook_) {
    const ErrorHook hook = error_hook_;
    try {
      hook(error);
      return;
    } catch (const StuckRun&) {
      throw;
    } catch (...) {
      error = std::current_exception();  // the hook itself failed: record that
    }
  }
  unexpected_errors_.push_back(Describe(error));
}

bool HeadlessEventLoop::CountDispatch() {
  ++dispatch_count_;
  if (++quiet_events_ <= budget_.quiet_events) return true;
  return !Stick(fmt::format("livelock: {} events ran without a visible change", quiet_events_));
}

// Once stuck, the loop throws StuckRun out of every wait and pass. A wait in
// a destructor while the stack unwinds must not throw: there the loop just
// runs nothing more and the wait returns.
bool HeadlessEventLoop::Halted() const {
  if (!stuck_report_) return false;
  if (std::uncaught_exceptions() == 0) throw StuckRun(*stuck_report_);
  return true;
}

bool HeadlessEventLoop::Stick(const std::string& headline) {
  if (!stuck_report_) stuck_report_ = Report(headline);
  return Halted();
}

std::string HeadlessEventLoop::Report(const std::string& headline) const {
  std::string report = headline + "\nwaiting (outermost first):";
  if (waits_.empty()) report += " nothing";
  for (const std::string* what : waits_) report += "\n  - " + *what;
  // What shows comes from the forms registry's line below; a loop adds its
  // own only when given one.
  if (state_reporter_) report += "\nscreen: " + Ask(state_reporter_, "");
  report += "\noperator: " + Ask(operator_reporter_, "(no operator script)");
  report += RegisteredStateReports();
  report += fmt::format("\nclock: {}; since the last visible change: {} and {} events",
                        Seconds(now_), Seconds(quiet_time_), quiet_events_);
  for (const std::string& error : unexpected_errors_) report += "\nunexpected error: " + error;
  return report;
}

ScopedHeadlessLoop::ScopedHeadlessLoop(HeadlessEventLoop::Budget budget)
    : loop_(std::make_shared<HeadlessEventLoop>(budget)), previous_(InstallLoop(loop_)) {}

ScopedHeadlessLoop::~ScopedHeadlessLoop() {
  InstallLoop(std::move(previous_));
}

}  // namespace kenvar::ui
