#include "agent/command_channel.h"

#include "ui/event_loop.h"

namespace kenvar::agent {
namespace {
const std::string kWaitName = "command channel: waiting for a command to complete";
}

SendOutcome CommandChannel::Send(std::shared_ptr<host::Context> context,
                                 const host::Command& command) {
  if (!context) return SendOutcome::kNoContext;
  terminate_ = internal_terminate_ = cancel_ = false;
  pending_ = true;
  last_id_ = context->CommandPost(command, true, true);
  ui::Loop().WaitUntil([this] { return !pending_ || Interrupted(); }, kWaitName);
  pending_ = false;
  if (terminate_) return SendOutcome::kTerminateRequested;
  if (internal_terminate_) {
    context->CommandAbort(last_id_);
    return SendOutcome::kInternalTerminateRequested;
  }
  if (cancel_) {
    context->CommandAbort(last_id_);
    return SendOutcome::kCancelRequested;
  }
  return SendOutcome::kCompleted;
}

}  // namespace kenvar::agent
