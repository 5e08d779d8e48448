/*
 * Runs a companion's work inside Initialize and turns the outcome into the host's answer: a raised
 * kenvar::Error drops the context and becomes the result, and finished work reports completion at
 * once.
 */
#include "sim/companions/companion_agent.h"

#include "host/common_data.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "platform/error.h"

namespace kenvar::sim::companions {

host::InitializeResult CompanionAgent::Initialize(std::shared_ptr<host::Context> context,
                                                  const std::string& command_line) {
  context_ = std::move(context);
  bool finished = false;
  try {
    finished = Run(command_line);
  } catch (const Error& error) {
    context_.reset();
    return error;
  }
  // Run returning false keeps the context, so the agent's own later Finish can still reach the
  // host.
  if (finished) Finish(false);
  return true;
}

void CompanionAgent::Finish(bool cancelled) {
  // The local copy keeps the context alive for this call even if completion leads to Terminate
  // resetting context_.
  if (const auto context = context_) context->AgentComplete(cancelled);
}

bool CompanionAgent::HostInches() const {
  if (!context_) return false;
  const auto common = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
  return common->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle()) &&
         common->Inches();
}

}  // namespace kenvar::sim::companions
