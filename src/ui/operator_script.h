#pragma once
// The operator of headless runs: a queue of steps played into the event loop.
//
// The loop gives the script a turn whenever it is idle (before its clock jumps
// to the next timer), after each host completion, and at the end of a pass in
// which an operator event was raised. On its turn the script looks at its next
// step only: when the step's guard holds (a form showed, a command was posted,
// message N showed, a virtual delay passed, any predicate) and its action can
// act (its form shows, its control is enabled), the step is taken off the
// queue and performed; one step per turn, so the code under test sees each
// act before the next. A step whose guard never holds or whose target never
// becomes ready does not hang the test: the run ends as stuck, and the report
// says which step waits for what. An action that fails (an expectation that
// does not hold, an item that is not in the list) fails the run at once.
//
//   OperatorScript op;
//   FormActions forms(target);
//   op.Add(forms.Click({"frmVododAzaz", "cmdNext"})).When(FormShown("frmVododAzaz"));
//   op.Add(forms.Click({"frmVododAzaz", "cmdPause"})).When(CommandPosted("WM XI0", 3));
//   op.Add(forms.AnswerMessage(6)).When(MessageShown(113092));
//
// Guards and actions are open: any predicate, any callable.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/event_loop.h"
#include "ui/operator_events.h"
#include "ui/operator_turns.h"

namespace kenvar::ui {

// What a step does. `blocker` says why it cannot act yet ("" when it can);
// `perform` acts and returns "" or why it failed.
struct Action {
  std::string what;
  std::function<std::string()> blocker;
  std::function<std::string()> perform;
};

// A generic step: runs `fn` (an act at the machine, a host-side abort...).
Action Do(std::string what, std::function<void()> fn);

// The events a script heard, oldest first, numbered from 0 in the order
// heard. A long run hears hundreds of thousands: a script that forgets
// (OperatorScript::ForgetHeardEvents) lets go of the oldest, and the numbers
// of the others stay as they were.
class HeardEvents {
 public:
  void Add(OperatorEvent event) { events_.push_back(std::move(event)); }
  // How many events were heard in all: the number the next one gets.
  std::size_t Count() const { return first_ + events_.size(); }
  // Event `number`, one still held (not forgotten, below Count()).
  const OperatorEvent& operator[](std::size_t number) const { return events_[number - first_]; }
  // Lets go of the events numbered below `number`.
  void ForgetBefore(std::size_t number);
  // The last event of `kind` heard, forgotten or not; nullptr when none was.
  const OperatorEvent* Last(std::string_view kind) const;
  // The events still held, oldest first.
  auto begin() const { return events_.begin(); }
  auto end() const { return events_.end(); }

 private:
  std::deque<OperatorEvent> events_;           // growing never moves the ones before
  std::size_t first_ = 0;                      // the number of events_.front()
  std::vector<OperatorEvent> last_forgotten_;  // of each kind let go of
};

// When a step may act, counted from the moment the step became the next
// one: event guards count the events raised since, delays run from then.
class Guard {
 public:
  // A guard looks at the events heard only while its check runs: a script
  // that forgets lets go of those its next step's check has looked at.
  struct Context {
    EventLoop& loop;
    const HeardEvents& heard;  // the events the script heard
    std::size_t first_event;   // heard[first_event] came after
    TimePoint start;
  };
  using Check = std::function<bool()>;
  using Arm = std::function<Check(const Context&)>;

  Guard() = default;  // always holds
  Guard(std::string what, Arm arm) : what_(std::move(what)), arm_(std::move(arm)) {}

  const std::string& What() const { return what_; }
  Check Armed(const Context& context) const { return arm_ ? arm_(context) : Check{}; }

 private:
  std::string what_;
  Arm arm_;
};

Guard When(std::function<bool()> pred, std::string what);
// The `count`-th event of `kind` with `subject` ("" for any subject).
Guard OnEvent(std::string_view kind, std::string subject, int count = 1);
Guard FormShown(std::string form);
Guard FormActivated(std::string form);
Guard MessageShown(long number);
Guard CommandPosted(std::string text, int count = 1);
Guard AfterDelay(Duration delay);

class OperatorScript {
 public:
  class Step {
   public:
    // Sets the guard; call it right after Add.
    Step& When(Guard guard);
    // Fails the run when the step has not acted `limit` of virtual time after
    // it became the next one (rather than waiting for the livelock budget).
    Step& Within(Duration limit);

   private:
    friend class OperatorScript;
    Step(std::size_t number, Action action) : number_(number), action_(std::move(action)) {}
    std::size_t number_;
    Action action_;
    Guard guard_;
    Guard::Check check_;
    bool armed_ = false;
    std::size_t first_event_ = 0;  // when it became the next step
    TimePoint start_{0};
    std::optional<Duration> within_;
  };

  // Becomes `loop`'s operator for the life of the script (a headless loop).
  explicit OperatorScript(EventLoop& loop = Loop());
  ~OperatorScript();
  OperatorScript(const OperatorScript&) = delete;
  OperatorScript& operator=(const OperatorScript&) = delete;

  Step& Add(Action action);
  // An act taken on any turn it can act, ahead of the steps, for the
  // script's whole life (an operator who answers every message box).
  void AddStanding(Action action) { standing_.push_back(std::move(action)); }

  bool Finished() const { return steps_.empty(); }
  std::size_t Performed() const { return performed_; }
  // Why the run failed because of the script ("" when it did not).
  const std::string& Failure() const { return failure_; }
  const HeardEvents& Heard() const { return heard_; }
  // From now on the events heard are let go of once the next step's guard
  // has looked at them (all of them when no step is left), so a long run
  // does not hold them; Heard() then holds only those not looked at yet.
  void ForgetHeardEvents() { forget_heard_ = true; }
  // The next step and what it waits for, for stuck-run reports.
  std::string Describe() const;

 private:
  // Why a step did not act on its turn; its words are made only when asked.
  enum class Waiting { kNothing, kGuard, kBlocker };

  bool Turn();
  // Whether the step can act now; else notes why not.
  bool Ready(Step& step);
  // What the next step waited for on its last turn ("" when nothing).
  std::string WaitingText() const;
  void Fail(std::size_t number, const std::string& what, const std::string& why);
  void BecomeNext(Step& step);

  EventLoop& loop_;
  OperatorTurns& turns_;
  std::deque<Step> steps_;
  std::vector<Action> standing_;
  std::size_t added_ = 0;
  std::size_t performed_ = 0;
  HeardEvents heard_;
  bool forget_heard_ = false;
  Waiting waiting_ = Waiting::kNothing;  // on the next step's last turn
  std::string blocked_by_;               // the blocker's words, kBlocker
  std::string failure_;
  OperatorEventListener listener_;
};

}  // namespace kenvar::ui
