/*
 * Places the mode page's controls in its panel and keeps them in step with the agent and with the
 * frame's probe compensation state. The constructor places the controls once and wires the mode
 * options and the compensation box to their handlers. Shown refreshes enabled states and values
 * each time the page shows and picks the focus; LoadTexts only sets captions. The compensation
 * state lives on the frame and is copied to FMC both when the page shows and on each click.
 */
#include "wizard/mode_page.h"

#include "i18n/string_numbers.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {

ModePage::ModePage(WizardFrame& frame, ui::PictureBox& panel) : frame_(frame) {
  Place<ui::Label>(frame, panel, "lblHeading", 0, {120, 120, 7965, 615}).SetWordWrap(true);
  auto& mode = Place<ui::Frame>(frame, panel, "fraMode", {120, 840, 7965, 3255});
  for (int i = 0; i < 2; ++i) {
    // The two mode rows start at 360 and 1920, and each hint label sits 360 below its option.
    const int top = 360 + i * 1560;
    auto& option = Place<ui::OptionButton>(frame, mode, "optMode", i, {240, top, 4000, 315});
    option.on_click = [this, i] { ModeChosen(i); };
    Place<ui::Label>(frame, mode, "lblMode", i, {600, top + 360, 7125, 495}).SetWordWrap(true);
  }
  // The manual option and its hint are disabled from the start. Shown may still turn manual on
  // through SetValue when DCC is missing.
  frame.Get<ui::OptionButton>("optMode", 0).SetEnabled(false);
  frame.Get<ui::Label>("lblMode", 0).SetEnabled(false);
  // The operator prompt label and combo start disabled, and nothing on this page enables them.
  Place<ui::Label>(frame, mode, "lblOpPrompt", {600, 1260, 1800, 255}).SetEnabled(false);
  auto& prompt = Place<ui::ComboBox>(frame, mode, "cboOpPrompt", {2520, 1200, 3000, 315});
  prompt.SetEnabled(false);
  auto& comp = Place<ui::CheckBox>(frame, panel, "chkProbeComp", {240, 4440, 3600, 315});
  comp.on_click = [this] { ProbeCompClicked(); };
  Place<ui::Label>(frame, panel, "lblProbeComp", {600, 4800, 7485, 735}).SetWordWrap(true);
}

ui::Control* ModePage::Shown() {
  auto& manual = frame_.Get<ui::OptionButton>("optMode", 0);
  auto& automatic = frame_.Get<ui::OptionButton>("optMode", 1);
  const auto agent = frame_.Agent();
  // Without an agent, DCC counts as unavailable.
  const bool dcc = agent && agent->DCCAvailable();
  automatic.SetEnabled(dcc);
  // Without DCC the automatic option is disabled, so the manual option is forced on.
  if (!dcc) manual.SetValue(true);
  frame_.Get<ui::CheckBox>("chkProbeComp").SetValue(frame_.ProbeCompState() ? 1 : 0);
  if (const auto& fmc = frame_.FMC()) fmc->SetProbeCompState(frame_.ProbeCompState());
  // Nothing here enables the manual option, so the focus goes to automatic when DCC exists and to
  // the compensation box otherwise.
  if (manual.Enabled()) return &manual;
  if (automatic.Enabled()) return &automatic;
  // Without DCC neither mode can be chosen; the compensation box takes it.
  return &frame_.Get<ui::CheckBox>("chkProbeComp");
}

void ModePage::LoadTexts() {
  SetText<ui::Label>(frame_, "lblHeading", 0, i18n::kStrModePageHeading);
  SetText<ui::Frame>(frame_, "fraMode", -1, i18n::kStrModeFrame);
  SetText<ui::OptionButton>(frame_, "optMode", 0, i18n::kStrManualMode);
  SetText<ui::OptionButton>(frame_, "optMode", 1, i18n::kStrAutomaticMode);
  SetText<ui::Label>(frame_, "lblMode", 0, i18n::kStrManualModeHint);
  SetText<ui::Label>(frame_, "lblMode", 1, i18n::kStrAutomaticModeHint);
  SetText<ui::Label>(frame_, "lblOpPrompt", -1, i18n::kStrOperatorPrompt);
  SetText<ui::CheckBox>(frame_, "chkProbeComp", -1, i18n::kStrProbeComp);
  SetText<ui::Label>(frame_, "lblProbeComp", -1, i18n::kStrProbeCompHint);
}

void ModePage::ModeChosen(int mode) {
  if (const auto agent = frame_.Agent()) {
    // Every click on an option sets the mode by its index (0 manual, 1 automatic) and then calls
    // AutoMode.
    agent->SetMode(mode);
    agent->AutoMode();
  }
}

void ModePage::ProbeCompClicked() {
  const bool checked = frame_.Get<ui::CheckBox>("chkProbeComp").Checked();
  // The frame keeps the state, so the next Shown restores the box; FMC receives the same value at
  // once.
  frame_.SetProbeCompState(checked);
  if (const auto& fmc = frame_.FMC()) fmc->SetProbeCompState(checked);
}

}  // namespace kenvar::wizard
