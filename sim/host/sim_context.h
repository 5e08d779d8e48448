#pragma once
// The context the simulated host hands one agent. Every call goes to the
// host, which may be gone: the context then answers as a host that has
// closed (nothing posted, identifiers 0, empty texts).

#include <memory>

#include "host/context.h"

namespace kenvar::sim {

class SimHost;

class SimContext final : public host::Context {
 public:
  SimContext(std::weak_ptr<SimHost> host, int slot) : host_(std::move(host)), slot_(slot) {}

  long Language() const override;
  std::int32_t CommandPost(const host::Command& command, bool wait, bool report_errors) override;
  void CommandAbort(std::int32_t id) override;
  bool LastAbortStatus() const override;
  void CommandPostPriority(const host::Command& command) override;
  void AgentComplete(bool cancelled) override;
  void MonitorEventPost(int kind, const std::vector<host::Value>& info) override;
  void SetInstructionAccumulator(std::vector<std::string> instructions) override;
  std::string ProgramInformationFile() const override;
  std::string UserKey() const override;
  std::string MachineKey() const override;
  host::Value MachineProperty(const std::string& name) const override;
  long HostMlbVersion() const override;
  long CommonDataProcess() const override;
  long CommonDataHandle() const override;

 private:
  std::weak_ptr<SimHost> host_;
  int slot_;
};

}  // namespace kenvar::sim
