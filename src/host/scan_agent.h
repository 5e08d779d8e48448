#pragma once
// host::ScanAgent: what the host, the wizards and the dialogs call on a scan
// agent (VododAzaz, Measure).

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
  virtual std::shared_ptr<kenvar::host::Context> Context() const = 0;
  virtual std::shared_ptr<FeatureLibrary> FMC() = 0;
  virtual std::shared_ptr<CommonData> MLB() = 0;
  virtual void InternalSendCommand(const Command& command,
                                   std::optional<bool> report_errors = {}) = 0;
  virtual int Resolution() = 0;
  virtual bool DCCAvailable() = 0;
  virtual bool TeachMode() const = 0;
  virtual bool OkToBack() const = 0;
  virtual double Altitude() = 0;
  virtual void SetAltitude(double value) = 0;
  virtual void AddHistory(int page) = 0;
  virtual void MainThread() = 0;
  virtual bool Advance() const = 0;
  virtual void SetAdvance(bool value) = 0;
  virtual bool bAck() const = 0;
  virtual void SetbAck(bool value) = 0;
  virtual bool Cancel() const = 0;
  virtual void SetCancel(bool value) = 0;
  virtual int Mode() const = 0;
  virtual void SetMode(int mode) = 0;
  virtual bool AutoMode() const = 0;
  virtual std::string FileName() const = 0;
  virtual void SetFileName(const std::string& name) = 0;
  virtual void MELoadCommandList() = 0;
  virtual void MESetCommand(const std::string& key) = 0;
};

}  // namespace kenvar::host
