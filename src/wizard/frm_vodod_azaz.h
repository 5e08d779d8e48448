#pragma once
// frmVododAzaz: the target-file scan wizard. Five pages on the shared frame:
// mode and probe compensation, DCC settings and working plane, the target
// file, the data output, and the motion editor.

#include <memory>
#include <string>

#include "wizard/wizard_frame.h"

namespace kenvar::wizard {

class DccPage;
class ModePage;
class OutputPage;
class TargetFilePage;

inline constexpr const char* kTargetWizardName = "frmVododAzaz";

class FrmVododAzaz : public WizardFrame {
 public:
  FrmVododAzaz();
  ~FrmVododAzaz() override;

  std::string TargetFileSpec() const override;
  const OutputPage& Output() const { return *output_; }

 protected:
  void InitializeWizard() override;
  ui::Control* PreparePage(int step) override;
  void LoadPageTexts(int step) override;
  bool NextEnabled(int page) override;

 private:
  std::unique_ptr<ModePage> mode_;
  std::unique_ptr<DccPage> dcc_;
  std::unique_ptr<TargetFilePage> target_;
  std::unique_ptr<OutputPage> output_;
};

// Creates the window (owned, so its controls load on first use).
std::shared_ptr<FrmVododAzaz> CreateTargetWizard();

}  // namespace kenvar::wizard
