/*
 * Builds the target-file wizard on the shared frame. There are four page objects for steps 1..4,
 * with the motion editor as step 5, and the frame's hooks send each step to its page. Unlike the
 * unknown wizard, this one is built with texts_every_time set, and each step sets its own help
 * context. InitializeWizard writes the shared scan settings and the FMC modes for a target run
 * before any page shows.
 */
#include "wizard/frm_vodod_azaz.h"

#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "platform/host_directories.h"
#include "ui/controls/common_dialog.h"
#include "wizard/dcc_page.h"
#include "wizard/mode_page.h"
#include "wizard/number_entry.h"
#include "wizard/output_page.h"
#include "wizard/target_file_page.h"

namespace kenvar::wizard {
namespace {

constexpr int kPanels = 9;  // panels 5..8 exist and stay empty
constexpr int kPages = 5;
constexpr int kEditorStep = 5;
// There is one help context per step, indexed by step - 1, so step 3 (the target file) gets 27016.
constexpr long kHelpContexts[kPages] = {27015, 27019, 27016, 27017, 27018};

enum Step { kModeStep = 1, kDccStep, kTargetStep, kOutputStep };

}  // namespace

// The page members are built after the base, so each one takes its panel from the already-built
// frame.
FrmVododAzaz::FrmVododAzaz()
    : WizardFrame({.name = kTargetWizardName,
                   .panels = kPanels,
                   .pages = kPages,
                   .editor_step = kEditorStep,
                   .caption = i18n::kStrTargetWizardCaption,
                   .name_stem = "KNOWN",
                   .texts_every_time = true}),
      mode_(std::make_unique<ModePage>(*this, Panel(kModeStep - 1))),
      dcc_(std::make_unique<DccPage>(*this, Panel(kDccStep - 1))),
      target_(std::make_unique<TargetFilePage>(*this, Panel(kTargetStep - 1))),
      output_(std::make_unique<OutputPage>(*this, Panel(kOutputStep - 1), TargetWizardOutput())) {}

FrmVododAzaz::~FrmVododAzaz() = default;

std::shared_ptr<FrmVododAzaz> CreateTargetWizard() {
  return std::make_shared<FrmVododAzaz>();
}

std::string FrmVododAzaz::TargetFileSpec() const {
  return target_->TargetFileSpec();
}

void FrmVododAzaz::InitializeWizard() {
  auto& settings = host::SharedScanSettings();
  // These shared settings are set again at the start of every run, whatever an earlier run left in
  // them.
  settings.scan_mode_value = 1;
  settings.plot_points = false;
  settings.display_target_report = true;
  if (const auto& fmc = FMC()) {
    fmc->SetAppendScanData(false);
    fmc->SetAnalogMode(false);
  }
  const auto agent = Agent();
  // Without an agent, the length format is built from resolution 0.
  SetNumberFormat(LengthFormat(agent ? agent->Resolution() : 0));
  FileDialog().SetInitDir(platform::HostTempDirectory());
}

ui::Control* FrmVododAzaz::PreparePage(int step) {
  // Steps outside 1..kPages keep the previous help context, so the array is never indexed out of
  // range.
  if (step >= 1 && step <= kPages) SetHelpContext(kHelpContexts[step - 1]);
  switch (step) {
    case kModeStep:
      return mode_->Shown();
    case kDccStep:
      return dcc_->Shown();
    case kTargetStep:
      return target_->Shown();
    case kOutputStep:
      return output_->Shown();
    case kEditorStep:
      return ShowEditorPage(true);
    default:
      return nullptr;
  }
}

void FrmVododAzaz::LoadPageTexts(int step) {
  switch (step) {
    case kModeStep:
      return mode_->LoadTexts();
    case kDccStep:
      return dcc_->LoadTexts();
    case kTargetStep:
      return target_->LoadTexts();
    case kOutputStep:
      return output_->LoadTexts();
    default:
      return;  // the editor sets its texts when it shows
  }
}

bool FrmVododAzaz::NextEnabled(int page) {
  // page + 1 turns the page index into its step. The mode, DCC and editor steps always allow Next.
  switch (page + 1) {
    case kTargetStep:
      return target_->NextEnabled();
    case kOutputStep:
      return output_->NextEnabled();
    default:
      return true;
  }
}

}  // namespace kenvar::wizard
