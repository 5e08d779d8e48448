#pragma once
// wizard::WizardForm: what a scan agent calls on its wizard window (the
// target-file wizard frmVododAzaz, the unknown scan wizard frmUnknown). The
// agent runs the page state machine; the window shows the page the agent
// asks for, turns Next/Back/Cancel into the agent's Advance/bAck/Cancel
// flags and passes the operator's settings to the feature library and to the
// shared scan settings. The last page is the motion editor: the agent keeps
// the command list, the window the visible list and the toolbar.
//
// The agent creates the window, calls Initialize, later unloads it; it
// outlives its window. Motion-editor keys are the command list's record keys
// (text of a number), "END" for the closing item; the window adds and strips
// its own prefix, callers never see it.

#include <optional>
#include <string>

#include "host/scan_settings.h"

namespace kenvar::host {
class ScanAgent;
}

namespace kenvar::ui {
class Form;
class ListView;
}  // namespace kenvar::ui

namespace kenvar::wizard {

// Step numbers the agent passes to PageLoad.
inline constexpr int kKnownScanCommandListPage = 5;
inline constexpr int kUnknownScanCommandListPage = 4;

class WizardForm {
 public:
  virtual ~WizardForm() = default;

  // Keeps the agent and its FMC and MLB; shown page 0; writes the wizard's
  // starting scan settings and language; starts the start-up timer whose
  // first tick calls the agent's MainThread (after Initialize has returned
  // to the host). Returns true; the agent treats false as a failure to
  // create the wizard.
  virtual bool Initialize(host::ScanAgent& agent, long language) = 0;
  // Unloads the window: releases the agent's host objects it holds. Nothing
  // is called on the agent afterwards.
  virtual void Unload() = 0;

  // Shows the page of `page` (1-based step): calls the agent's
  // AddHistory(page), hides the page shown, prepares and shows the new one,
  // applies the Next/Back rule (Back as the agent's OkToBack says). Taken by
  // reference: the window may change the step it shows.
  virtual void PageLoad(int& page) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Shows the window modeless and brings it to the front.
  virtual void ShowSelf() = 0;
  // Enables / disables the whole window while the host runs a command.
  virtual void PostEnable() = 0;
  virtual void PostDisable() = 0;
  // Next, Back and Cancel disabled (true) or enabled (false) while the agent
  // runs the command list.
  virtual void DisableAll(bool disable) = 0;
  // True while the agent records with the remote control unit: the toolbar
  // is then the agent's. Loading the command list page resets it.
  virtual bool RCUActive() const = 0;
  virtual void SetRCUActive(bool value) = 0;

  // The window's caption (titles the agent's message boxes).
  virtual std::string Caption() const = 0;
  // The target file text (txtTargetFileSpec; "" on the unknown scan wizard).
  virtual std::string TargetFileSpec() const = 0;
  // The last file the window's file dialog chose (CommonDialog1.FileName):
  // the run's output file.
  virtual std::string OutputFileName() const = 0;
  // The window itself (focus, pointer, the agent's message box owner).
  virtual ui::Form& Window() = 0;
  // The motion editor's command list (lvwCommands): the agent widens its
  // command column to the longest text.
  virtual ui::ListView& CommandList() = 0;

  // Unknown scan wizard: the shared soft-probe and third-axis choices.
  virtual bool AnalogProbe() const { return host::SharedScanSettings().soft_probe; }
  virtual bool ThirdAxisData() const { return host::SharedScanSettings().third_axis_data; }

  // ---- Motion editor --------------------------------------------------
  // Removes every item; the current key becomes empty.
  virtual void MEClearList() = 0;
  // Adds an item: tag "" (live), "DELETED" (shown deleted) or "END"; placed
  // above the item keyed `insert_key` (MEInsertKey when omitted), appended
  // when that key is empty.
  virtual void MEAddItem(const std::string& key, const std::string& text,
                         const std::string& tag = "",
                         std::optional<std::string> insert_key = std::nullopt) = 0;
  // Marks the item deleted (true) or live again (false); clears the
  // selection.
  virtual void MEDeleteItem(const std::string& key, bool deleted) = 0;
  // Makes the item current ("END" for an empty key), scrolls it into view
  // and, unless RCUActive, sets the toolbar for its position.
  virtual void MESetCurrent(const std::string& key) = 0;
  // A toolbar command by key ("Start", "Pause", "Step", "Stop", "Restart",
  // "StepBack", "Record", "Insert", "Delete", "Undelete"): disables at once
  // what must not be pressed meanwhile, then calls the agent's
  // MESetCommand with the key as passed. An empty key does nothing.
  virtual void MEButtonClick(const std::string& key) = 0;
  // The selected item's key, or the current key when nothing is selected.
  virtual std::string MESelectedKey() const = 0;
  // Current item; setting "" sets "END".
  virtual std::string MECurrentKey() const = 0;
  virtual void SetMECurrentKey(const std::string& key) = 0;
  // Where inserted commands go; "" when unset.
  virtual std::string MEInsertKey() const = 0;
  virtual void SetMEInsertKey(const std::string& key) = 0;
  // The command list's solve marker, set while loading; "" when unset.
  virtual std::string MESolveKey() const = 0;
  virtual void SetMESolveKey(const std::string& key) = 0;
  // The current key is "END": the list has been run to its end.
  virtual bool MEEnd() const = 0;
};

}  // namespace kenvar::wizard
