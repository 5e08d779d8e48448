#pragma once
// The host-side agent the command line posts through: it keeps its context
// and remembers the last command the host completed.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "host/agent.h"
#include "host/context.h"

namespace kenvar::runner {

class CommandLineAgent : public host::Agent {
 public:
  explicit CommandLineAgent(std::string name) : name_(std::move(name)) {}

  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    return true;
  }
  void Terminate() override { context_.reset(); }
  void CommandComplete(std::int32_t id) override { last_completed_ = id; }
  std::string Name() const override { return name_; }

  std::shared_ptr<host::Context> context_;
  std::int32_t last_completed_ = 0;

 private:
  std::string name_;
};

}  // namespace kenvar::runner
