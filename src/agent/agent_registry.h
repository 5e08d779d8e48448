#pragma once
// Kenvar's agents by ProgID. RegisterAgents makes them known to the host's
// object factory, so a host (the simulated one, or a real host adapter) can
// create them by name, e.g. for an "AG Kenvar.TargetReport" command. Call it
// once at start-up; registering again replaces the creators.

#include <memory>
#include <string>

#include "host/agent.h"
#include "host/object_factory.h"

namespace kenvar::agent {

// A new agent of class `prog_id` (without regard to case); null when Kenvar
// has no such agent.
std::shared_ptr<host::Agent> CreateAgent(const std::string& prog_id);

void RegisterAgents(host::ObjectFactory& factory = host::Factory());

}  // namespace kenvar::agent
