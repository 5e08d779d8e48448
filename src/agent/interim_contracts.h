#pragma once
// Stand-in for the shared scan agent contracts (host/scan_agent.h,
// host/scan_settings.h, wizard/wizard_form.h) until they are on main: the
// names are the agreed ones, only what the agents use so far. Removed when
// the shared headers arrive.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/agent.h"
#include "host/command.h"
#include "host/common_data.h"
#include "host/feature_library.h"

namespace kenvar::host {

// Everything the wizards and dialogs call on a scan agent.
class ScanAgent : public Agent {
 public:
  virtual bool InternalSendCommand(const Command& command,
                                   std::optional<bool> report_errors = {}) = 0;
  virtual bool CallbackSendCommand(const Command& command) = 0;
  virtual void InternalPostPriority(const Command& command) = 0;
  virtual std::shared_ptr<Context> GetContext() const = 0;
  virtual std::shared_ptr<FeatureLibrary> FMC() = 0;
  virtual std::shared_ptr<CommonData> MLB() = 0;
  virtual std::string LinearFormat() = 0;
  virtual std::string AngularFormat() = 0;
  virtual long Resolution() = 0;
  virtual bool RotaryTable() const = 0;
  virtual bool DCCAvailable() const = 0;
  virtual bool Touch() const { return false; }
  virtual bool Large() const { return false; }
  virtual void AddHistory(int page) = 0;
  virtual bool OkToBack() const = 0;
  virtual bool Cancel() const = 0;
  virtual void SetCancel(bool value) = 0;
  virtual bool bAck() const = 0;
  virtual void SetbAck(bool value) = 0;
  virtual bool Advance() const = 0;
  virtual void SetAdvance(bool value) = 0;
  virtual void InternalInsertCommand(const std::string& key, const std::string& text, int type) = 0;
  virtual void MELoadCommandList() = 0;
  virtual void MESetCommand(const std::string& key) = 0;
  virtual void MainThread() = 0;
  virtual bool AutoFeatureMode() const { return false; }
  virtual bool ReportCircles() const { return false; }
};

// The process-wide scan settings (the fields the agent core uses).
struct ScanSettings {
  bool BestFit = false;
  bool DisplayTargetReport = true;
  bool NoCode = false;
  bool ScanRunActive = false;
  int ScanModeValue = 0;
  bool SoftProbe = false;
  bool ProbeComp = true;
  bool AnalogOptionsEnabled = false;
};
ScanSettings& SharedScanSettings();

}  // namespace kenvar::host

namespace kenvar::wizard {

// What an agent calls on its wizard form.
class WizardForm {
 public:
  virtual ~WizardForm() = default;
  virtual bool Initialize(std::shared_ptr<host::ScanAgent> agent, long language) = 0;
  virtual void PageLoad(int& page) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowSelf() = 0;
  virtual void PostEnable() = 0;
  virtual void PostDisable() = 0;
  virtual void DisableAll(bool disable) = 0;
  virtual bool RCUActive() const = 0;
  // Closes the form and every form it opened; releases the agent.
  virtual void Unload() = 0;
  virtual std::string Caption() const = 0;
  virtual std::string TargetFileSpec() const = 0;
  virtual std::string OutputFileName() const = 0;

  // The motion editor.
  virtual void MEClearList() = 0;
  virtual void MEAddItem(const std::string& key, const std::string& text,
                         const std::string& status = {}) = 0;
  virtual void MEDeleteItem(const std::string& key, bool deleted) = 0;
  virtual void MESetCurrent(const std::string& key) = 0;
  virtual void MEButtonClick(const std::string& name) = 0;
  virtual std::string MECurrentKey() const = 0;
  virtual std::string MESelectedKey() const = 0;
  virtual std::string MEInsertKey() const = 0;
  virtual void SetMEInsertKey(const std::string& key) = 0;
  virtual std::string MESolveKey() const = 0;
  virtual void SetMESolveKey(const std::string& key) = 0;
  virtual std::string MEEnd() const { return "END"; }
  // Widens the editor's command column to show `text`.
  virtual void MEFitCommandColumn(const std::string& text) = 0;
  virtual void SetMousePointer(int pointer) = 0;
};

}  // namespace kenvar::wizard
