#pragma once
// The host window's own agent: posts the commands typed at the console and
// reports each completion with the registers it changed, as "kenvar host"
// prints them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/agent.h"
#include "host/context.h"
#include "sim/host/registers.h"
#include "sim/host/sim_host.h"

namespace kenvar::app {

class ConsoleAgent : public host::Agent {
 public:
  // `report` receives one line per completed command.
  ConsoleAgent(sim::SimHost& host, std::function<void(const std::string&)> report)
      : host_(host), report_(std::move(report)) {}

  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    return true;
  }
  void Terminate() override { context_.reset(); }
  void CommandComplete(std::int32_t id) override;
  std::string Name() const override { return "kenvar-gui console"; }

  // Posts `command`; false (with a line saying why) when it can't.
  bool Post(const std::string& command);

 private:
  struct Posted {
    std::string text;
    sim::Registers before;
    std::size_t messages = 0;
  };

  sim::SimHost& host_;
  std::function<void(const std::string&)> report_;
  std::shared_ptr<host::Context> context_;
  std::map<std::int32_t, Posted> posted_;
};

}  // namespace kenvar::app
