#include "agent/command_channel.h"

#include <iterator>
#include <string>

#include "ui/event_loop.h"

namespace kenvar::agent {
namespace {

const std::string kWaitName = "command channel: waiting for a command to complete";

bool Holds(const std::function<bool()>& test) {
  return test && test();
}

}  // namespace

// ---------------------------------------------------------------- IssuedIds

void IssuedIds::Add(std::int32_t id) {
  const std::int64_t value = id;
  auto next = runs_.upper_bound(value);
  if (next != runs_.begin()) {
    auto previous = std::prev(next);
    if (previous->second >= value) return;
    if (previous->second + 1 == value) {
      previous->second = value;
      if (next != runs_.end() && next->first == value + 1) {
        previous->second = next->second;
        runs_.erase(next);
      }
      return;
    }
  }
  if (next != runs_.end() && next->first == value + 1) {
    const std::int64_t last = next->second;
    runs_.erase(next);
    runs_.emplace(value, last);
    return;
  }
  runs_.emplace(value, value);
}

bool IssuedIds::Contains(std::int32_t id) const {
  const std::int64_t value = id;
  auto next = runs_.upper_bound(value);
  return next != runs_.begin() && std::prev(next)->second >= value;
}

// ---------------------------------------------------------------- CommandChannel

// One level of waiting: pushed when the command is posted, popped however the
// send ends; a command that did not complete is then abandoned.
class CommandChannel::WaitScope {
 public:
  WaitScope(CommandChannel& channel, std::int32_t id)
      : channel_(channel), level_(channel.waits_.size()) {
    channel_.waits_.push_back({id, false});
  }
  ~WaitScope() {
    const Wait wait = channel_.waits_[level_];
    channel_.waits_.resize(level_);
    if (!wait.done) channel_.abandoned_.insert(wait.id);
  }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;

  bool Done() const { return channel_.waits_[level_].done; }

 private:
  CommandChannel& channel_;
  std::size_t level_;
};

SendOutcome CommandChannel::Send(const std::shared_ptr<host::Context>& context,
                                 const host::Command& command, bool report_errors,
                                 const WaitStops& stops) {
  if (!context) return SendOutcome::kNoContext;
  if (Holds(stops.ended)) return SendOutcome::kEnded;
  // The enclosing wait must stop: this send must not start anything new.
  if (Pending() && Holds(stops.interrupted)) return SendOutcome::kInterrupted;

  const std::int32_t id = context->CommandPost(command, true, report_errors);
  last_id_ = id;
  issued_.Add(id);
  WaitScope scope(*this, id);
  ui::Loop().WaitUntil(
      [&] { return scope.Done() || Holds(stops.ended) || Holds(stops.interrupted); }, kWaitName);
  if (Holds(stops.ended)) return SendOutcome::kEnded;
  // A command the host completed is completed, even when the agent's
  // interruption came in the same pass: nothing was aborted, and the caller
  // must go on past it rather than send it again.
  if (scope.Done()) return SendOutcome::kCompleted;
  context->CommandAbort(id);
  return SendOutcome::kInterrupted;
}

void CommandChannel::Complete(std::int32_t id) {
  for (auto wait = waits_.rbegin(); wait != waits_.rend(); ++wait) {
    if (wait->id == id && !wait->done) {
      wait->done = true;
      return;
    }
  }
  if (abandoned_.erase(id) > 0) return;  // its wait was given up: dropped
  if (issued_.Contains(id)) return;      // completed before: dropped
  if (!waits_.empty()) waits_.back().done = true;
}

}  // namespace kenvar::agent
