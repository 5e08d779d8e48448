#pragma once
// The unknown-contour wizard's advanced settings tabs. DCC (step 5): the
// machine's probe and table speeds, overdrive, touch speed, backoff,
// clearance, altitude and the move and touch tolerances, queried once per
// wizard; clicking one opens the machine's parameter dialog. Scan (step 6):
// the soft probe and third-axis switches and the working plane, which only
// sets the library's plane (no command). The Filter tab (step 7) is empty.

namespace kenvar::ui {
class Control;
class PictureBox;
class TextBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

class WizardFrame;

class UnknownDccTab {
 public:
  UnknownDccTab(WizardFrame& frame, ui::PictureBox& panel, ui::TextBox& scan_altitude);

  ui::Control* Shown();
  // Texts and the machine's values: the first showing only.
  void LoadTexts();

 private:
  void BuildValues(ui::PictureBox& panel);
  void BuildTolerances(ui::PictureBox& panel);
  void OpenValue(int index);
  void OpenTolerance(int tolerance);

  WizardFrame& frame_;
  ui::TextBox& scan_altitude_;
};

class UnknownScanTab {
 public:
  UnknownScanTab(WizardFrame& frame, ui::PictureBox& panel);

  // The soft probe switches as the run allows them; returns the focus.
  ui::Control* Shown();
  // Texts and the host's working plane: the first showing only.
  void LoadTexts();

 private:
  WizardFrame& frame_;
};

}  // namespace kenvar::wizard
