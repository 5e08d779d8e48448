/*
 * Builds the unknown-contour wizard on the shared frame. The constructor adds the Advanced switch,
 * its heading and the tab strip, then creates one page object per page or tab. The frame's hooks
 * route each step to that object's Shown, LoadTexts or NextEnabled. Steps 1..3 are ordinary pages.
 * Steps kDccTabStep..kFilterTabStep are panels moved into the tab strip. Checking the Advanced
 * switch swaps the scan parameters page for the tabs, and advanced_step_ remembers the last tab
 * shown so that checking it again returns there.
 */
#include "wizard/frm_unknown.h"

#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "wizard/mode_page.h"
#include "wizard/output_page.h"
#include "wizard/page_controls.h"
#include "wizard/unknown_advanced_tabs.h"
#include "wizard/unknown_scan_page.h"

namespace kenvar::wizard {
namespace {

constexpr int kPanels = 7;  // panels 4..6 are the advanced tabs
constexpr int kEditorStep = kUnknownScanCommandListPage;
enum Step { kModeStep = 1, kScanStep, kOutputStep };
// Captions and keys line up by index with tabs 1..3 and with steps kDccTabStep..kFilterTabStep.
constexpr long kTabCaptions[] = {i18n::kStrDccTab, i18n::kStrScanTab, i18n::kStrFilterTab};
constexpr const char* kTabKeys[] = {"DCC", "Scan", "Filter"};
// The tabs' panels inside the tab strip (the strip's coordinates).
constexpr Box kTabPanel = {0, 480, 8025, 4800};

}  // namespace

FrmUnknown::FrmUnknown()
    : WizardFrame({.name = kUnknownWizardName,
                   .panels = kPanels,
                   .pages = kPanels,
                   .editor_step = kEditorStep,
                   .caption = i18n::kStrUnknownWizardCaption,
                   .name_stem = "UNKNOWN",
                   .texts_every_time = false}) {
  SetControlBox(false);
  SetShowInTaskbar(false);
  BuildAdvanced();
  mode_ = std::make_unique<ModePage>(*this, Panel(kModeStep - 1));
  // scan_ must be built before dcc_, because the DCC tab is handed the scan page's altitude field.
  scan_ = std::make_unique<UnknownScanPage>(*this, Panel(kScanStep - 1));
  output_ = std::make_unique<OutputPage>(*this, Panel(kOutputStep - 1), UnknownWizardOutput());
  dcc_ =
      std::make_unique<UnknownDccTab>(*this, Panel(kDccTabStep - 1), scan_->Field(kAltitudeField));
  scan_tab_ = std::make_unique<UnknownScanTab>(*this, Panel(kScanTabStep - 1));
}

FrmUnknown::~FrmUnknown() = default;

std::shared_ptr<FrmUnknown> CreateUnknownWizard() {
  return std::make_shared<FrmUnknown>();
}

void FrmUnknown::BuildAdvanced() {
  using namespace frame_layout;
  auto& advanced = Add<ui::CheckBox>("chkAdvanced");
  advanced.Move(600, kButtonTop, 3600, kButtonHeight);
  advanced.SetVisible(false);
  advanced.on_click = [this] { AdvancedClicked(); };
  auto& heading = Add<ui::Label>("lblAdvSetPage");
  heading.Move(kPanelLeft, 180, 8160, 375);
  heading.SetWordWrap(true);
  heading.SetVisible(false);
  auto& tabs = Add<ui::TabStrip>("TabStrip1");
  tabs.Move(kPanelLeft, 600, 8160, 5835);
  tabs.SetVisible(false);
  // Each key also serves as the tab's first caption; LoadWizardWindow replaces it with the
  // translated text.
  for (const char* key : kTabKeys) tabs.AddTab(key, key);
  tabs.on_click = [this] {
    // Tab numbers start at 1, so tab 1 (DCC) gives 1 + 5 - 1 = step 5. ShownPage() + 1 turns the
    // shown page into a step, so clicking the tab already shown loads nothing.
    int step = Get<ui::TabStrip>("TabStrip1").SelectedIndex() + kDccTabStep - 1;
    if (step != ShownPage() + 1) PageLoad(step);
  };
  // The tab steps' panels move into the strip at kTabPanel's strip coordinates, so they show and
  // hide together with it.
  for (int step = kDccTabStep; step <= kFilterTabStep; ++step) {
    auto& panel = Panel(step - 1);
    panel.SetContainer(&tabs);
    panel.Move(kTabPanel.left, kTabPanel.top, kTabPanel.width, kTabPanel.height);
  }
}

void FrmUnknown::InitializeWizard() {
  // Each run of the wizard starts again on the DCC tab.
  advanced_step_ = kDccTabStep;
  auto& settings = host::SharedScanSettings();
  // Without FMC, the analog mode and third-axis data are left as they are and only the scan page's
  // defaults load.
  if (const auto& fmc = FMC()) {
    fmc->SetAnalogMode(settings.soft_probe);
    settings.third_axis_data = fmc->ThirdAxisData();
  }
  scan_->LoadDefaults();
}

void FrmUnknown::LoadWizardWindow() {
  Get<ui::TabStrip>("TabStrip1").SetVisible(false);
  SetText<ui::CheckBox>(*this, "chkAdvanced", -1, i18n::kStrAdvancedSettings);
  SetText<ui::Label>(*this, "lblAdvSetPage", -1, i18n::kStrAdvancedSettingsHeading);
  auto& tabs = Get<ui::TabStrip>("TabStrip1");
  // SetTabCaption numbers tabs from 1, hence i + 1.
  for (int i = 0; i < 3; ++i) tabs.SetTabCaption(i + 1, i18n::LoadResText(kTabCaptions[i]));
}

ui::Control* FrmUnknown::PreparePage(int step) {
  // Tab steps bypass the visibility line below, so the switch that was visible on the scan step
  // stays visible while the tabs show.
  if (step >= kDccTabStep) return PrepareTab(step);
  Get<ui::CheckBox>("chkAdvanced").SetVisible(step == kScanStep);
  switch (step) {
    case kModeStep:
      return mode_->Shown();
    case kScanStep:
      return scan_->Shown();
    case kOutputStep:
      return output_->Shown();
    case kEditorStep:
      return ShowEditorPage(true);
    default:
      return nullptr;
  }
}

ui::Control* FrmUnknown::PrepareTab(int step) {
  advanced_step_ = step;
  // Selecting the tab keeps the strip matched to the step even when the step is reached without a
  // tab click. For example, step 6 selects tab 2.
  Get<ui::TabStrip>("TabStrip1").SelectTab(step - kDccTabStep + 1);
  switch (step) {
    case kDccTabStep:
      return dcc_->Shown();
    case kScanTabStep:
      return scan_tab_->Shown();
    default:
      // The Filter tab has no page object, so the switch takes the focus.
      return &Get<ui::CheckBox>("chkAdvanced");
  }
}

void FrmUnknown::LoadPageTexts(int step) {
  switch (step) {
    case kModeStep:
      return mode_->LoadTexts();
    case kScanStep:
      return scan_->LoadTexts();
    case kOutputStep:
      return output_->LoadTexts();
    case kDccTabStep:
      return dcc_->LoadTexts();
    case kScanTabStep:
      return scan_tab_->LoadTexts();
    default:
      return;  // the editor sets its texts when it shows; Filter has none
  }
}

bool FrmUnknown::NextEnabled(int page) {
  // page + 1 turns the page index into the step whose Next is asked about.
  switch (page + 1) {
    case kScanStep:
      return scan_->NextEnabled();
    case kOutputStep:
      return output_->NextEnabled();
    default:
      return true;
  }
}

void FrmUnknown::AdvancedClicked() {
  if (Get<ui::CheckBox>("chkAdvanced").Checked()) {
    // Checking the switch shows the tabs and reloads whichever tab was shown last.
    ShowAdvanced(true);
    int step = advanced_step_;
    PageLoad(step);
    return;
  }
  ShowAdvanced(false);
  // Clearing the switch hides the tabs, adds one history entry through the agent (when there is
  // one) and reloads the scan step. The axis list is rebuilt only after that page has loaded.
  if (const auto agent = Agent()) agent->AddHistory(1);
  int step = kScanStep;
  PageLoad(step);
  scan_->RebuildAxisList();
}

// The tabs take the scan parameters page's place, and Back and Next give
// way to the switch.
void FrmUnknown::ShowAdvanced(bool shown) {
  for (const char* name : {"cmdBack", "cmdNext"}) Get<ui::CommandButton>(name).SetVisible(!shown);
  // Only showing the tabs hides the scan panel; when the tabs are cleared, the PageLoad of the
  // scan step brings it back.
  if (shown) Panel(kScanStep - 1).SetVisible(false);
  Get<ui::Label>("lblAdvSetPage").SetVisible(shown);
  Get<ui::TabStrip>("TabStrip1").SetVisible(shown);
}

}  // namespace kenvar::wizard
