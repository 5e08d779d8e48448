#pragma once
// host::Agent: the side of an agent (a scan agent, the target report agent,
// a companion started by an "AG" command) that the host calls. The host
// reaches these members only through the event loop, never inline inside a
// call the agent is making, and an agent never lets an exception out of
// them: entry points catch and report (monitor event or message box).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/object.h"
#include "platform/error.h"

namespace kenvar::host {

class Context;

// What Initialize hands back: success, or failure with (for the one agent
// that passes its error to the host, the target report agent) the error.
struct [[nodiscard]] InitializeResult {
  InitializeResult(bool ok_value = false) : ok(ok_value) {}  // NOLINT: converts from bool
  InitializeResult(Error failure) : ok(false), error(std::move(failure)) {}  // NOLINT
  bool ok = false;
  std::optional<Error> error;
};

class Agent : public Object {
 public:
  // The host hands the agent its context and the command line (the "AG"
  // command's arguments, or the scan agents' "/NOCODE").
  virtual InitializeResult Initialize(std::shared_ptr<Context> context,
                                      const std::string& command_line) = 0;
  // After AgentComplete, or when the host closes: release every host object.
  virtual void Terminate() = 0;
  // The command posted with identifier `id` has ended.
  virtual void CommandComplete(std::int32_t id) = 0;
  // The host runs a command: the agent enables/disables its windows.
  virtual void PostEnable() {}
  virtual void PostDisable() {}
  virtual std::string Name() const = 0;
  // Brings the agent's window to the front; agents without one ignore it.
  virtual void ShowSelf() {}
};

}  // namespace kenvar::host
