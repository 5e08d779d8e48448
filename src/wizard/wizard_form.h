#pragma once
// wizard::WizardForm: what a scan agent calls on its wizard window. The
// agent runs the states; the window shows the page asked for, turns the
// operator's buttons into the agent's flags and keeps the motion editor.

#include <memory>
#include <optional>
#include <string>

namespace kenvar::host {
class ScanAgent;
}

namespace kenvar::wizard {

class WizardForm {
 public:
  virtual ~WizardForm() = default;

  // Keeps the agent and starts the timer that runs its MainThread once.
  virtual bool Initialize(const std::shared_ptr<host::ScanAgent>& agent, long language) = 0;
  // Shows the page of `page` (the step, 1-based).
  virtual void PageLoad(int& page) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowSelf() = 0;
  virtual void PostEnable() = 0;
  virtual void PostDisable() = 0;
  // Next, Back and Cancel disabled when true, enabled when false.
  virtual void DisableAll(bool disable) = 0;
  virtual bool RCUActive() const = 0;
  virtual void SetRCUActive(bool active) = 0;
  // Unloads the window (the agent's end of run and Terminate).
  virtual void Unload() = 0;

  // Motion editor.
  virtual void MEClearList() = 0;
  virtual void MEAddItem(const std::string& key, const std::string& text,
                         const std::optional<std::string>& tag = {},
                         const std::optional<std::string>& insert_key = {}) = 0;
  virtual void MEDeleteItem(const std::string& key, bool deleted) = 0;
  virtual void MESetCurrent(const std::string& key) = 0;
  virtual void MEButtonClick(const std::string& key) = 0;
  virtual std::string MESelectedKey() const = 0;
  virtual std::string MECurrentKey() const = 0;
  virtual void SetMECurrentKey(const std::string& key) = 0;
  virtual std::string MEInsertKey() const = 0;
  virtual void SetMEInsertKey(const std::string& key) = 0;
  virtual std::string MESolveKey() const = 0;
  virtual void SetMESolveKey(const std::string& key) = 0;
  virtual bool MEEnd() const = 0;

  virtual std::string Caption() const = 0;
  // The target file (the target-file wizard's page 3; "" elsewhere).
  virtual std::string TargetFileSpec() const = 0;
  // The last file chosen in the window's file dialog.
  virtual std::string DialogFileName() const = 0;
};

}  // namespace kenvar::wizard
