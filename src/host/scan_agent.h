#pragma once
// host::ScanAgent: what the dialogs call on a scan agent. Placeholder with
// the members the insert-command and select-tip dialogs use, until the full
// interface lands.

#include <memory>
#include <optional>
#include <string>

#include "host/agent.h"
#include "host/command.h"
#include "host/common_data.h"
#include "host/context.h"

namespace kenvar::host {

class ScanAgent : public Agent {
 public:
  virtual void InternalSendCommand(const Command& command,
                                   std::optional<bool> report_errors = {}) = 0;
  virtual void InternalPostPriority(const Command& command) = 0;
  virtual std::shared_ptr<host::Context> Context() const = 0;
  virtual std::shared_ptr<CommonData> MLB() = 0;
  virtual std::string LinearFormat() = 0;
  virtual bool RotaryTable() const = 0;
  virtual bool Touch() const { return false; }
  virtual bool Large() const { return false; }
  virtual bool Cancel() const = 0;
  virtual void SetCancel(bool value) = 0;
  virtual void InternalInsertCommand(const std::string& key, const std::string& command,
                                     int type) = 0;
};

}  // namespace kenvar::host
