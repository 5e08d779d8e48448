#pragma once
// Registers Kenvar's agents with the host's object factory under their
// ProgIDs, so a host (the simulated one, or a real host adapter) can create
// them by name, e.g. for an "AG Kenvar.TargetReport" command. Call once at
// start-up; registering again replaces the creators.

#include "host/object_factory.h"

namespace kenvar::agent {

void RegisterAgents(host::ObjectFactory& factory = host::Factory());

}  // namespace kenvar::agent
