#pragma once
// The command channel every agent posts through: one command (a text, or a
// list the host runs as one) goes to the host, and the send waits, letting
// the event loop run, until the host completes that very command, the agent
// interrupts the wait or the agent ends. Host completions, the operator's
// clicks, the host's Terminate and further sends (from a dialog opened
// inside the wait) all arrive inside the wait.
//
// Waits nest, and each send waits for its own command:
// - a completion ends the wait of the command it names, whichever level that
//   wait is at; an outer wait whose command completed while an inner wait
//   ran returns as soon as the inner one has;
// - the completion of a command whose wait was abandoned (interrupted,
//   ended, or left by an exception) arrives late and is dropped;
// - a completion naming an identifier this channel never issued ends the
//   innermost wait (hosts that complete with some other identifier);
// - a repeated completion of a completed command is dropped.
//
// What interrupts a wait is the agent's: it hands the channel two tests that
// are looked at after every pass of the loop. The channel never clears the
// agent's flags, so an interruption raised inside a nested send is still set
// when the enclosing wait looks, and that wait stops too; a send made while
// an enclosing wait is interrupted posts nothing. A wait whose command has
// completed reports it completed even when the interruption came in the same
// pass: the outcome tells the caller whether the command ran.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "host/command.h"
#include "host/context.h"

namespace kenvar::agent {

enum class SendOutcome {
  kCompleted,    // the host completed this command
  kNoContext,    // nothing was posted
  kEnded,        // the agent ended meanwhile: left to the host, nothing aborted
  kInterrupted,  // the agent interrupted the wait before the command completed,
                 // and the command was aborted (or, inside an interrupted
                 // wait, nothing was posted)
};

// The agent's tests, looked at before posting and after every pass.
struct WaitStops {
  // The agent is ending (terminated): stop, and call the host no more.
  std::function<bool()> ended;
  // The operator or the agent interrupts: abort the command and stop.
  std::function<bool()> interrupted;
};

// Identifiers a channel has issued, kept as runs of consecutive numbers so a
// long run of sends costs a few entries.
class IssuedIds {
 public:
  void Add(std::int32_t id);
  bool Contains(std::int32_t id) const;
  std::size_t Runs() const { return runs_.size(); }

 private:
  std::map<std::int64_t, std::int64_t> runs_;  // first -> last, disjoint, not adjacent
};

class CommandChannel {
 public:
  // Posts `command` and waits for its completion; the context is held for
  // the whole call. Throws what the wait throws (ui::StuckRun included); the
  // command is then abandoned.
  SendOutcome Send(const std::shared_ptr<host::Context>& context, const host::Command& command,
                   bool report_errors, const WaitStops& stops);

  // The host's CommandComplete(id), matched as described above.
  void Complete(std::int32_t id);

  // A send is waiting (at any level).
  bool Pending() const { return !waits_.empty(); }
  // How many sends wait, one inside the other.
  std::size_t Depth() const { return waits_.size(); }
  // The identifier of the command posted last.
  std::int32_t LastCommandId() const { return last_id_; }
  // Abandoned commands whose late completion has not arrived yet.
  std::size_t Abandoned() const { return abandoned_.size(); }

 private:
  struct Wait {
    std::int32_t id = 0;
    bool done = false;
  };
  class WaitScope;

  std::vector<Wait> waits_;  // innermost last
  std::unordered_set<std::int32_t> abandoned_;
  IssuedIds issued_;
  std::int32_t last_id_ = 0;
};

}  // namespace kenvar::agent
