/*
 * Runs an operator script: a queue of steps, each an Action with an optional Guard and an optional
 * time limit, acting once per turn given by the headless pump. The constructor registers Turn and
 * Describe with the pump's OperatorTurns. It also registers a listener that records every
 * OperatorEvent in heard_ and asks for a turn. Turn first tries the standing actions, then the
 * front step once Ready finds that its guard holds and its blocker is clear. A Guard holds a
 * description and a function that, given a Context, returns the check. HeardEvents drops old
 * events but keeps the latest of each kind.
 */
#include "ui/operator_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace kenvar::ui {

// The action has no blocker and never fails.
Action Do(std::string what, std::function<void()> fn) {
  return Action{std::move(what), nullptr, [fn = std::move(fn)] {
                  fn();
                  return std::string();
                }};
}

Guard When(std::function<bool()> pred, std::string what) {
  // The predicate itself becomes the check and ignores the context; it is evaluated again at each
  // turn.
  return Guard(std::move(what), [pred = std::move(pred)](const Guard::Context&) { return pred; });
}

Guard OnEvent(std::string_view kind, std::string subject, int count) {
  // An empty subject matches any subject. Example: CommandPosted("save", 2) waits until two
  // "command posted" events with subject "save" are heard after the step became next.
  std::string what = fmt::format("{} \"{}\"", kind, subject);
  if (count > 1) what += fmt::format(" ({} times)", count);
  return Guard(std::move(what), [kind = std::string(kind), subject = std::move(subject),
                                 count](const Guard::Context& context) {
    // Counts incrementally: a step may wait through a long run of events.
    struct Progress {
      std::size_t next;
      int seen = 0;
    };
    // Counting starts at context.first_event, so events heard before the step became next do not
    // count. The shared progress is kept across calls of the check.
    auto progress = std::make_shared<Progress>(Progress{context.first_event});
    // The check keeps a pointer to the script's heard_, so it stays valid only while the script
    // lives.
    const HeardEvents* heard = &context.heard;
    return [=] {
      for (; progress->next < heard->Count(); ++progress->next) {
        const OperatorEvent& event = (*heard)[progress->next];
        if (event.kind == kind && (subject.empty() || event.subject == subject)) ++progress->seen;
      }
      return progress->seen >= count;
    };
  });
}

Guard FormShown(std::string form) {
  return OnEvent(operator_event::kFormShown, std::move(form));
}

Guard FormActivated(std::string form) {
  return OnEvent(operator_event::kFormActivated, std::move(form));
}

Guard MessageShown(long number) {
  return OnEvent(operator_event::kMessageShown, std::to_string(number));
}

Guard CommandPosted(std::string text, int count) {
  return OnEvent(operator_event::kCommandPosted, std::move(text), count);
}

Guard AfterDelay(Duration delay) {
  // The delay is measured from context.start, the time the step became next.
  return Guard(Seconds(delay) + " have passed", [delay](const Guard::Context& context) {
    EventLoop& loop = context.loop;
    const TimePoint due = context.start + delay;
    // A timer of its own makes the idle loop's clock stop there.
    if (due > loop.Now()) loop.StartTimer(due - loop.Now(), false, [] {});
    return [&loop, due] { return loop.Now() >= due; };
  });
}

void HeardEvents::ForgetBefore(std::size_t number) {
  // Moves events numbered below `number` off the front, where first_ is the front event's number.
  // Each one replaces the slot of its kind in last_forgotten_, so only the latest forgotten event
  // of each kind is kept.
  for (; first_ < number && !events_.empty(); ++first_) {
    OperatorEvent& event = events_.front();
    const auto same_kind = [&](const OperatorEvent& e) { return e.kind == event.kind; };
    const auto slot = std::find_if(last_forgotten_.begin(), last_forgotten_.end(), same_kind);
    if (slot == last_forgotten_.end()) {
      last_forgotten_.push_back(std::move(event));
    } else {
      *slot = std::move(event);
    }
    events_.pop_front();
  }
}

const OperatorEvent* HeardEvents::Last(std::string_view kind) const {
  // Returns the newest held event of that kind, else the kept forgotten one, else nullptr.
  const auto of_kind = [kind](const OperatorEvent& event) { return event.kind == kind; };
  const auto held = std::find_if(events_.rbegin(), events_.rend(), of_kind);
  if (held != events_.rend()) return &*held;
  const auto forgotten = std::find_if(last_forgotten_.begin(), last_forgotten_.end(), of_kind);
  return forgotten == last_forgotten_.end() ? nullptr : &*forgotten;
}

OperatorScript::Step& OperatorScript::Step::When(Guard guard) {
  guard_ = std::move(guard);
  // Clearing armed_ makes the next Ready arm the new guard.
  armed_ = false;
  return *this;
}

OperatorScript::Step& OperatorScript::Step::Within(Duration limit) {
  within_ = limit;
  armed_ = false;
  return *this;
}

namespace {

OperatorTurns& TurnsOf(EventLoop& loop) {
  OperatorTurns* turns = OperatorTurnsOf(loop);
  if (turns == nullptr) {
    // Only a pump that takes operator turns can drive a script.
    throw Error(0, "OperatorScript", "an operator script plays only on a headless loop");
  }
  return *turns;
}

}  // namespace

OperatorScript::OperatorScript(EventLoop& loop)
    : loop_(loop), turns_(TurnsOf(loop)), listener_([this](const OperatorEvent& event) {
        heard_.Add(event);
        if (forget_heard_ && steps_.empty()) heard_.ForgetBefore(heard_.Count());
        turns_.RequestOperatorTurn();
      }) {
  // These calls replace whatever turn and reporter the pump held before. The destructor clears
  // both, so the pump never calls a destroyed script.
  turns_.SetOperatorTurn([this] { return Turn(); });
  turns_.SetOperatorReporter([this] { return Describe(); });
}

OperatorScript::~OperatorScript() {
  turns_.SetOperatorTurn(nullptr);
  turns_.SetOperatorReporter(nullptr);
}

OperatorScript::Step& OperatorScript::Add(Action action) {
  // Steps are numbered from 1. The first queued step becomes next at once; later ones start their
  // clock and event count when the step before leaves the queue.
  steps_.push_back(Step(++added_, std::move(action)));
  if (steps_.size() == 1) BecomeNext(steps_.front());
  return steps_.back();
}

std::string OperatorScript::Describe() const {
  if (!failure_.empty()) return failure_;
  if (steps_.empty()) return fmt::format("the script is finished ({} steps performed)", performed_);
  const Step& next = steps_.front();
  const std::string waiting = WaitingText();
  return fmt::format("step {} of {} \"{}\" {}", next.number_, added_, next.action_.what,
                     waiting.empty() ? "has not had a turn yet" : waiting);
}

bool OperatorScript::Turn() {
  // At most one act happens per turn. A standing action whose blocker is clear acts and ends the
  // turn. It stays in standing_, and its failure fails the run.
  for (const Action& standing : standing_) {
    if (standing.blocker && !standing.blocker().empty()) continue;
    loop_.NoteProgress();
    if (std::string failed = standing.perform(); !failed.empty()) {
      Fail(0, standing.what, "failed: " + failed);
    }
    return true;
  }
  // Returning false tells the pump that the script did nothing, so the clock may move on.
  if (steps_.empty()) return false;
  Step& next = steps_.front();
  if (!Ready(next)) {
    // The time limit is checked only while the step is not ready. Example: start 5 s, limit 2 s,
    // still waiting at 7 s fails with the current WaitingText. The step stays at the front.
    if (next.within_ && loop_.Now() >= next.start_ + *next.within_) {
      Fail(next.number_, next.action_.what,
           fmt::format("could not act within {}: {}", Seconds(*next.within_), WaitingText()));
    }
    return false;
  }
  // Off the queue before it acts: its act may run a nested wait (a modal
  // form) in which the following steps take their turns.
  const std::size_t number = next.number_;
  Action action = std::move(next.action_);
  steps_.pop_front();
  ++performed_;
  if (!steps_.empty()) BecomeNext(steps_.front());
  loop_.NoteProgress();
  // A null perform counts as success.
  const std::string failed = action.perform ? action.perform() : std::string();
  if (!failed.empty()) Fail(number, action.what, "failed: " + failed);
  return true;
}

bool OperatorScript::Ready(Step& step) {
  if (!step.armed_) {  // armed late: When() and Within() follow Add()
    // Arming happens at the step's first check, so the Context carries the step's first_event_ and
    // start_ as BecomeNext set them.
    step.check_ = step.guard_.Armed(Guard::Context{loop_, heard_, step.first_event_, step.start_});
    step.armed_ = true;
    // A timer of its own wakes the idle loop when the step's time is up.
    if (step.within_ && step.start_ + *step.within_ > loop_.Now()) {
      loop_.StartTimer(step.start_ + *step.within_ - loop_.Now(), false, [] {});
    }
  }
  // A guard that yields no check holds at once.
  const bool holds = !step.check_ || step.check_();
  // The check has looked at every event heard; later steps count from later.
  if (forget_heard_) heard_.ForgetBefore(heard_.Count());
  // What the step waits for is kept for WaitingText, which Describe reports.
  waiting_ = Waiting::kNothing;
  if (!holds) {
    waiting_ = Waiting::kGuard;
    return false;
  }
  if (!step.action_.blocker) return true;
  // blocked_by_ keeps the blocker's reason for WaitingText.
  blocked_by_ = step.action_.blocker();
  if (blocked_by_.empty()) return true;
  waiting_ = Waiting::kBlocker;
  return false;
}

std::string OperatorScript::WaitingText() const {
  if (steps_.empty()) return {};
  switch (waiting_) {
    case Waiting::kGuard:
      return "waits until " + steps_.front().guard_.What();
    case Waiting::kBlocker:
      return "cannot act yet: " + blocked_by_;
    case Waiting::kNothing:
      break;
  }
  return {};
}

void OperatorScript::Fail(std::size_t number, const std::string& what, const std::string& why) {
  // failure_ is kept, so Describe reports the failure instead of the queue. The loop is told with
  // the text prefixed by "operator ".
  failure_ = fmt::format("step {} \"{}\" {}", number, what, why);
  loop_.FailRun("operator " + failure_);
}

void OperatorScript::BecomeNext(Step& step) {
  // These two values are what the step's guard later counts events from and measures time from.
  step.first_event_ = heard_.Count();
  step.start_ = loop_.Now();
}

}  // namespace kenvar::ui
