#pragma once
// host::ScanAgent: what the host's dialogs call on a scan agent. Placeholder
// with the members the inspection report uses, until the full contract lands.

#include <memory>
#include <optional>
#include <string>

#include "host/agent.h"
#include "host/command.h"
#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"

namespace kenvar::host {

class ScanAgent : public Agent {
 public:
  virtual std::shared_ptr<host::Context> Context() const = 0;
  virtual std::shared_ptr<FeatureLibrary> FMC() const = 0;
  virtual std::shared_ptr<CommonData> MLB() const = 0;
  virtual std::string LinearFormat() const = 0;
  virtual std::string AngularFormat() const = 0;
  virtual void InternalSendCommand(const Command& command,
                                   std::optional<bool> report_errors = {}) = 0;
  virtual bool AutoFeatureMode() const { return false; }
  virtual bool Touch() const { return false; }
  virtual bool Large() const { return false; }
};

}  // namespace kenvar::host
