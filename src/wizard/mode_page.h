#pragma once
// The mode and probe compensation page, step 1 of both wizards: manual or
// automatic (DCC) mode, the operator prompt (never enabled), and the probe
// compensation check box whose state the window keeps for the teach routine.

namespace kenvar::ui {
class Control;
class PictureBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

class WizardFrame;

class ModePage {
 public:
  ModePage(WizardFrame& frame, ui::PictureBox& panel);

  // Enables automatic mode only with DCC (else selects manual), shows the
  // probe compensation state; returns the control that takes the focus.
  ui::Control* Shown();
  void LoadTexts();

 private:
  void ModeChosen(int mode);
  void ProbeCompClicked();

  WizardFrame& frame_;
};

}  // namespace kenvar::wizard
