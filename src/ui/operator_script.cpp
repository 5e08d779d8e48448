#include "ui/operator_script.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace kenvar::ui {

Action Do(std::string what, std::function<void()> fn) {
  return Action{std::move(what), nullptr, [fn = std::move(fn)] {
                  fn();
                  return std::string();
                }};
}

Guard When(std::function<bool()> pred, std::string what) {
  return Guard(std::move(what), [pred = std::move(pred)](const Guard::Context&) { return pred; });
}

Guard OnEvent(std::string_view kind, std::string subject, int count) {
  std::string what = fmt::format("{} \"{}\"", kind, subject);
  if (count > 1) what += fmt::format(" ({} times)", count);
  return Guard(std::move(what), [kind = std::string(kind), subject = std::move(subject),
                                 count](const Guard::Context& context) {
    // Counts incrementally: a step may wait through a long run of events.
    struct Progress {
      std::size_t next;
      int seen = 0;
    };
    auto progress = std::make_shared<Progress>(Progress{context.first_event});
    const std::vector<OperatorEvent>* heard = &context.heard;
    return [=] {
      for (; progress->next < heard->size(); ++progress->next) {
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
  return Guard(fmt::format("{:.3f} s have passed", delay.count() / 1e6),
               [delay](const Guard::Context& context) {
                 EventLoop& loop = context.loop;
                 const TimePoint due = context.start + delay;
                 // A timer of its own makes the idle loop's clock stop there.
                 if (due > loop.Now()) loop.StartTimer(due - loop.Now(), false, [] {});
                 return [&loop, due] { return loop.Now() >= due; };
               });
}

OperatorScript::Step& OperatorScript::Step::When(Guard guard) {
  guard_ = std::move(guard);
  armed_ = false;
  return *this;
}

OperatorScript::OperatorScript(EventLoop& loop)
    : loop_(loop), listener_([this](const OperatorEvent& event) {
        heard_.push_back(event);
        loop_.RequestOperatorTurn();
      }) {
  loop_.SetOperatorTurn([this] { return Turn(); });
  loop_.SetOperatorReporter([this] { return Describe(); });
}

OperatorScript::~OperatorScript() {
  loop_.SetOperatorTurn(nullptr);
  loop_.SetOperatorReporter(nullptr);
}

OperatorScript::Step& OperatorScript::Add(Action action) {
  steps_.push_back(Step(++added_, std::move(action)));
  if (steps_.size() == 1) BecomeNext(steps_.front());
  return steps_.back();
}

std::string OperatorScript::Describe() const {
  if (!failure_.empty()) return failure_;
  if (steps_.empty()) return fmt::format("the script is finished ({} steps performed)", performed_);
  const Step& next = steps_.front();
  return fmt::format("step {} of {} \"{}\" {}", next.number_, added_, next.action_.what,
                     waiting_.empty() ? "has not had a turn yet" : waiting_);
}

bool OperatorScript::Turn() {
  if (steps_.empty()) return false;
  Step& next = steps_.front();
  if (!next.armed_) {  // armed late: When() may follow Add()
    next.check_ = next.guard_.Armed(Guard::Context{loop_, heard_, next.first_event_, next.start_});
    next.armed_ = true;
  }
  if (next.check_ && !next.check_()) {
    waiting_ = "waits until " + next.guard_.What();
    return false;
  }
  if (next.action_.blocker) {
    if (std::string why = next.action_.blocker(); !why.empty()) {
      waiting_ = "cannot act yet: " + why;
      return false;
    }
  }
  // Off the queue before it acts: its act may run a nested wait (a modal
  // form) in which the following steps take their turns.
  const std::size_t number = next.number_;
  Action action = std::move(next.action_);
  steps_.pop_front();
  ++performed_;
  waiting_.clear();
  if (!steps_.empty()) BecomeNext(steps_.front());
  loop_.NoteProgress();
  const std::string failed = action.perform ? action.perform() : std::string();
  if (!failed.empty()) {
    failure_ = fmt::format("step {} \"{}\" failed: {}", number, action.what, failed);
    loop_.FailRun("operator " + failure_);
  }
  return true;
}

void OperatorScript::BecomeNext(Step& step) {
  step.first_event_ = heard_.size();
  step.start_ = loop_.Now();
}

}  // namespace kenvar::ui
