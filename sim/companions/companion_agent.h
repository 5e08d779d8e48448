#pragma once
// Base of the simulated host's companion agents (started by "AG" commands).
// A companion does its work when the host initialises it: when the work
// raises a kenvar::Error, Initialize hands it back and the "AG" command
// fails (S0 -10) with that description; otherwise a companion that is done
// reports AgentComplete at once, and one that shows a dialog reports it
// when the dialog closes (the "AG" command completes only then).

#include <memory>
#include <string>

#include "host/agent.h"
#include "host/context.h"

namespace kenvar::sim::companions {

class CompanionAgent : public host::Agent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string& command_line) override;
  void Terminate() override { context_.reset(); }
  void CommandComplete(std::int32_t /*id*/) override {}

 protected:
  // Does the work; true when it is finished, false when Finish follows later.
  virtual bool Run(const std::string& command_line) = 0;
  void Finish(bool cancelled);
  host::Context* Context() const { return context_.get(); }
  // The host's unit, from the common-data object.
  bool HostInches() const;

 private:
  std::shared_ptr<host::Context> context_;
};

}  // namespace kenvar::sim::companions
