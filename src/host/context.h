#pragma once
// host::Context: the host's context object handed to an agent's Initialize.
// One context serves one agent: completions of the commands it posts go to
// that agent, through the event loop, in posting order.

#include <cstdint>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/value.h"

namespace kenvar::host {

// Monitor event kind used for error reports.
inline constexpr int kMonitorEventError = 9;

class Context {
 public:
  virtual ~Context() = default;

  // Windows language identifier; 0 asks for the default language.
  virtual long Language() const = 0;

  // Queues `command` and returns its identifier at once; the agent's
  // CommandComplete(id) follows when it has ended. `wait` is always true
  // from the agents; `report_errors` false leaves a failure to the caller
  // (S0) instead of a host message.
  virtual std::int32_t CommandPost(const Command& command, bool wait, bool report_errors) = 0;
  // Abandons a posted command: it is never completed later.
  virtual void CommandAbort(std::int32_t id) = 0;
  // True when the host itself aborted the last command.
  virtual bool LastAbortStatus() const = 0;
  // Runs ahead of the queue, with no completion call.
  virtual void CommandPostPriority(const Command& command) = 0;

  // The agent has finished; the host then calls its Terminate.
  virtual void AgentComplete(bool cancelled) = 0;
  // Error report: kind 9 with (error number, source, description, "").
  virtual void MonitorEventPost(int kind, const std::vector<Value>& info) = 0;
  // Text list recorded into the part program: "3", a title, then one command
  // per element. Handed over: a long list is not copied.
  virtual void SetInstructionAccumulator(std::vector<std::string> instructions) = 0;

  // Path of the part program's initialisation file ("" when there is none).
  virtual std::string ProgramInformationFile() const = 0;
  // Settings-store key paths below the maker's root.
  virtual std::string UserKey() const = 0;
  virtual std::string MachineKey() const = 0;
  // "DCCAvailable", "RotaryTableAvailable", "PROBESKEY": a value or Null.
  virtual Value MachineProperty(const std::string& name) const = 0;
  virtual long HostMlbVersion() const = 0;
  // Handed to the common-data object's Initialize.
  virtual long CommonDataProcess() const = 0;
  virtual long CommonDataHandle() const = 0;
};

}  // namespace kenvar::host
