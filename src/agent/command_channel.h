#pragma once
// The command channel of an agent: posts one command (a text or a list run as
// one) to the host and waits, letting the event loop run, until the host
// completes it or a request interrupts the wait. Host completions, the
// operator's clicks and the host's Terminate all arrive inside the wait.
//
// Only one command is tracked: a send made re-entrantly (from a click inside
// the wait) takes over the pending flag and identifier. The requests are
// cleared when a send starts; the one that ended a wait is its outcome, and
// for the internal-terminate and cancel requests the channel has already
// aborted the command at the host. What the agent then does (terminate,
// report AgentComplete) is the agent's business.

#include <cstdint>
#include <memory>
#include <string>

#include "host/command.h"
#include "host/context.h"

namespace kenvar::agent {

enum class SendOutcome {
  kCompleted,                   // the host completed the command
  kNoContext,                   // nothing was posted
  kTerminateRequested,          // the host terminated the agent meanwhile
  kInternalTerminateRequested,  // the agent asked to end (command aborted)
  kCancelRequested,             // the command was cancelled (command aborted)
};

class CommandChannel {
 public:
  // Posts `command` (report errors on) and waits; the context is held for
  // the whole call. Throws what the wait throws (ui::StuckRun included).
  SendOutcome Send(std::shared_ptr<host::Context> context, const host::Command& command);

  // The host's CommandComplete: the identifier is not compared, as the host
  // completes in posting order and only one command is tracked.
  void Complete() { pending_ = false; }
  bool Pending() const { return pending_; }
  std::int32_t LastCommandId() const { return last_id_; }

  void RequestTerminate() { terminate_ = true; }
  void RequestInternalTerminate() { internal_terminate_ = true; }
  void RequestCancel() { cancel_ = true; }

 private:
  bool Interrupted() const { return terminate_ || internal_terminate_ || cancel_; }

  bool pending_ = false;
  std::int32_t last_id_ = 0;
  bool terminate_ = false;
  bool internal_terminate_ = false;
  bool cancel_ = false;
};

}  // namespace kenvar::agent
