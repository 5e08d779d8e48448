#pragma once
// FormSelectTip: the operator chooses one tip of the machine's probe set and
// gets the host command that selects it ("GT T1"). The insert-DCC-command
// dialog opens it through MeasureSelectTip and inserts that command; nothing
// is sent to the machine from here. Created for one call and released by
// the caller.

#include <memory>
#include <string>

#include "host/context.h"
#include "ui/form.h"

namespace kenvar::ui {
class ListView;
}

namespace kenvar::dialogs {

struct ProbeSet;

inline constexpr const char* kFormSelectTipName = "FormSelectTip";
inline constexpr long kSelectTipHelpContext = 21009;

class FormSelectTip : public ui::Form {
 public:
  FormSelectTip();

  // Lists the probe set's tips and shows the dialog modally. True when the
  // operator chose a tip: `command` then holds "GT " and its name. False when
  // the probe set is missing (after saying so) or the operator cancelled.
  // Raises the settings error 5001 when the machine key cannot be opened.
  bool MeasureSelectTip(std::shared_ptr<host::Context> context, std::string& command, bool touch,
                        bool large);

  const std::string& CmmName() const { return cmm_name_; }
  const std::string& TipName() const { return tip_name_; }
  bool NoProbeFile() const { return no_probe_file_; }
  bool Accepted() const { return accepted_; }
  bool Cancelled() const { return cancelled_; }

 protected:
  void ReleaseReferences() override;

 private:
  void BuildControls();
  void OnLoad();
  void LoadCaptions();
  bool FillList();
  void ShowTips(const ProbeSet& set);
  void SelectMotion();
  void OnItemClick(const std::string& text);
  void OnOK();
  void OnCancel();
  ui::ListView& Tips() const;

  std::shared_ptr<host::Context> context_;
  bool touch_ = false;
  bool large_ = false;
  std::string probe_set_;
  std::string cmm_name_;
  std::string tip_name_;
  bool accepted_ = false;
  bool cancelled_ = false;
  bool no_probe_file_ = false;
  bool laid_out_ = false;
};

}  // namespace kenvar::dialogs
