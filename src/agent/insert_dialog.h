#pragma once
// What the agents call on the insert-DCC-command dialog (FormDCC), and how
// they get one: the dialog library registers its creator, tests their own.

#include <functional>
#include <memory>
#include <string>

#include "host/scan_agent.h"

namespace kenvar::agent {

class InsertDialog {
 public:
  virtual ~InsertDialog() = default;
  // False when the dialog cannot start (the agent then shows 113023).
  virtual bool Initialize(host::ScanAgent& agent, bool touch, bool large) = 0;
  // The key the inserted commands go before.
  virtual void SetInsertKey(const std::string& key) = 0;
  // Shows the dialog modally; returns when it closes.
  virtual void ShowModal() = 0;
  // Closes the dialog if it shows and releases the agent.
  virtual void Terminate() = 0;
};

using InsertDialogCreator = std::function<std::shared_ptr<InsertDialog>()>;
// Registers (or, with an empty creator, removes) the dialog's creator.
void RegisterInsertDialog(InsertDialogCreator creator);
// Registers `creator` unless a creator is registered already.
void RegisterInsertDialogIfNone(InsertDialogCreator creator);
// A new dialog; null when none is registered.
std::shared_ptr<InsertDialog> CreateInsertDialog();

}  // namespace kenvar::agent
