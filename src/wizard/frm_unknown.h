#pragma once
// frmUnknown: the unknown-contour scan wizard. Four pages on the shared
// frame: mode and probe compensation, the scan parameters, the data output
// and the motion editor; and, behind the Advanced Settings switch on the
// scan parameters page, three tabs (DCC, Scan, Filter) that take the page's
// place until the switch is cleared.

#include <memory>

#include "wizard/wizard_frame.h"

namespace kenvar::wizard {

class ModePage;
class OutputPage;
class UnknownDccTab;
class UnknownScanPage;
class UnknownScanTab;

inline constexpr const char* kUnknownWizardName = "frmUnknown";
// Steps of the advanced settings tabs.
inline constexpr int kDccTabStep = 5;
inline constexpr int kScanTabStep = 6;
inline constexpr int kFilterTabStep = 7;

class FrmUnknown : public WizardFrame {
 public:
  FrmUnknown();
  ~FrmUnknown() override;

  // The tab shown last (kDccTabStep at first).
  int AdvancedStep() const { return advanced_step_; }
  UnknownScanPage& ScanPage() const { return *scan_; }
  const OutputPage& Output() const { return *output_; }

 protected:
  void InitializeWizard() override;
  void LoadWizardWindow() override;
  ui::Control* PreparePage(int step) override;
  void LoadPageTexts(int step) override;
  bool NextEnabled(int page) override;

 private:
  void BuildAdvanced();
  void AdvancedClicked();
  void ShowAdvanced(bool shown);
  ui::Control* PrepareTab(int step);

  std::unique_ptr<ModePage> mode_;
  std::unique_ptr<UnknownScanPage> scan_;
  std::unique_ptr<OutputPage> output_;
  std::unique_ptr<UnknownDccTab> dcc_;
  std::unique_ptr<UnknownScanTab> scan_tab_;
  int advanced_step_ = kDccTabStep;
};

// Creates the window (owned, so its controls load on first use).
std::shared_ptr<FrmUnknown> CreateUnknownWizard();

}  // namespace kenvar::wizard
