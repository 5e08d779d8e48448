/*
 * Builds the window shared by both scan wizards and forwards the operator's actions to the scan
 * agent. The constructor creates every control once, in BuildFrame, and wires the handlers.
 * Initialize stores the agent and its host objects, runs the wizard's own setup, resets the
 * per-page text flags and arms Timer1. The first tick of that timer starts the agent's MainThread
 * after Initialize has returned. PageLoad swaps the visible panel, asks the derived wizard to
 * prepare the page and load its texts, and then applies the navigation rule. ReleaseReferences
 * drops the agent, after which every hook and handler that checks Agent() does nothing.
 */
#include "wizard/wizard_frame.h"

#include <span>

#include "host/context.h"
#include "host/scan_settings.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/help.h"
#include "ui/controls/command_button.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/image_list.h"
#include "ui/controls/line.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/timer.h"
#include "ui/dialog_services.h"
#include "ui/picture.h"
#include "ui/screen.h"
#include "wizard/discard_question.h"
#include "wizard/machine_picture.h"

namespace kenvar::wizard {
namespace {

using namespace frame_layout;

// Geometry in twips, the same unit as frame_layout. The highlight line is drawn 15 twips below the
// shadow line (6570 - 6555), which gives a two-tone separator.
constexpr int kPictureLeft = 90;
constexpr int kPictureTop = 120;
constexpr int kPictureWidth = 1650;
constexpr int kPictureHeight = 6315;
constexpr int kLineLeft = 90;
constexpr int kLineRight = 10275;
constexpr int kShadowLineY = 6555;
constexpr int kHighlightLineY = 6570;
constexpr int kIconPixels = 16;
constexpr const char* kHelpPrefix = "QN";

// Holds a button's control name, its left edge in twips, and the resource id of its caption, which
// WindowLoad loads.
struct NavigationButton {
  const char* name;
  int left;
  long caption;
};
// The buttons sit 1275 twips apart (6615 - 5340). With kButtonWidth at 1125, that leaves a gap of
// 150 twips between neighbours.
constexpr NavigationButton kButtons[] = {{"cmdBack", 5340, i18n::kStrBackButton},
                                         {"cmdNext", 6615, i18n::kStrNextButton},
                                         {"cmdCancel", 7890, i18n::kStrCancelButton},
                                         {"cmdHelp", 9165, i18n::kStrHelpButton}};

constexpr const char* kCommandImages[] = {kIconBlank, kIconCurrent, kIconDeleted};
constexpr const char* kToolbarImages[] = {"Pause",   "Start",   "Record",  "Restart", "StepBack",
                                          "Step",    "Stop",    "Insert",  "Delete",  "Blank",
                                          "Current", "Deleted", "Undelete"};

// The image size is set before any image is added. Each key gets a new blank 16x16 picture.
void FillImages(ui::ImageList& list, std::span<const char* const> keys) {
  list.SetImageSize(kIconPixels, kIconPixels);
  for (const char* key : keys) list.Add(key, ui::Picture::Create(kIconPixels, kIconPixels));
}

}  // namespace

// page_texts_loaded_ is sized from options_.pages, so options_ must stay declared before it in the
// class.
WizardFrame::WizardFrame(FrameOptions options)
    : ui::Form(options.name),
      options_(std::move(options)),
      page_texts_loaded_(options_.pages, false) {
  BuildFrame();
  on_load = [this] { WindowLoad(); };
  on_query_unload = [this](int& cancel, int mode) { OnQueryUnload(cancel, mode); };
}

WizardFrame::~WizardFrame() = default;

void WizardFrame::BuildFrame() {
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, kWidth, kHeight);
  auto& picture = Add<ui::PictureBox>("picType");
  picture.Move(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
  // The picture is drawn in pixels. At 15 twips per pixel, 1650 x 6315 twips becomes 110 x 421
  // pixels.
  picture.SetPicture(DrawMachinePicture(kPictureWidth / ui::Screen().TwipsPerPixelX(),
                                        kPictureHeight / ui::Screen().TwipsPerPixelY()));
  // All panels share one position and are stacked. PageLoad keeps exactly one of them visible.
  for (int i = 0; i < options_.panels; ++i) {
    auto& panel = Add<ui::PictureBox>("picAgent", i);
    panel.SetBorderStyle(0);
    panel.Move(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
  }
  auto& shadow = Add<ui::Line>("linSeparator", 0);
  shadow.SetPoints(kLineLeft, kShadowLineY, kLineRight, kShadowLineY);
  shadow.SetBorderColor(ui::colors::kButtonShadow);
  auto& highlight = Add<ui::Line>("linSeparator", 1);
  highlight.SetPoints(kLineLeft, kHighlightLineY, kLineRight, kHighlightLineY);
  highlight.SetBorderColor(ui::colors::k3DHighlight);
  for (const NavigationButton& spec : kButtons) {
    Add<ui::CommandButton>(spec.name).Move(spec.left, kButtonTop, kButtonWidth, kButtonHeight);
  }
  // Back stays disabled until UpdateNavigation asks the agent with OkToBack.
  Get<ui::CommandButton>("cmdBack").SetEnabled(false);
  Get<ui::CommandButton>("cmdNext").on_click = [this] { OnNext(); };
  Get<ui::CommandButton>("cmdBack").on_click = [this] { OnBack(); };
  Get<ui::CommandButton>("cmdCancel").on_click = [this] { OnCancel(); };
  Get<ui::CommandButton>("cmdCancel").SetCancel(true);  // Escape presses it
  Get<ui::CommandButton>("cmdHelp").on_click = [this] { OnHelp(); };
  // The timer stays off until Initialize arms it.
  auto& timer = Add<ui::Timer>("Timer1");
  timer.SetEnabled(false);
  timer.on_timer = [this] { StartTick(); };
  Add<ui::CommonDialog>("CommonDialog1");
  FillImages(Add<ui::ImageList>("imlCommands"), kCommandImages);
  FillImages(Add<ui::ImageList>("imlToolbar"), kToolbarImages);
  // Each hook looks up Agent() again on every call, so after ReleaseReferences the hooks do
  // nothing or report false.
  MotionEditor::Hooks hooks{.load_command_list =
                                [this] {
                                  if (auto agent = Agent()) agent->MELoadCommandList();
                                },
                            .set_command =
                                [this](const std::string& key) {
                                  if (auto agent = Agent()) agent->MESetCommand(key);
                                },
                            .teach_mode =
                                [this] {
                                  auto agent = Agent();
                                  return agent && agent->TeachMode();
                                },
                            .rcu_on_line = [this] { return mlb_ && mlb_->MpOnLine(); }};
  // editor_step counts from 1 and panels count from 0, so step 5 puts the editor on picAgent(4).
  editor_ =
      std::make_unique<MotionEditor>(*this, Panel(options_.editor_step - 1), std::move(hooks));
}

bool WizardFrame::Initialize(host::ScanAgent& agent, long language) {
  agent_ = &agent;
  fmc_ = agent.FMC();
  mlb_ = agent.MLB();
  shown_page_ = 0;
  if (fmc_) fmc_->SetSummationArray("");
  // Runs after agent_, fmc_ and mlb_ are set, so the wizard's own setup can use them.
  InitializeWizard();
  help_context_ = kHelpContextDefault;
  // Clears the flags so that a new run loads every page's texts again.
  page_texts_loaded_.assign(options_.pages, false);
  help_available_ = platform::SelectHelpFile(language, kHelpPrefix);
  host::SharedScanSettings().language_id = language;
  auto& timer = Get<ui::Timer>("Timer1");
  // The agent's run starts from a later pass of the event loop, not from inside Initialize.
  timer.SetInterval(1);
  timer.SetEnabled(true);
  return true;
}

void WizardFrame::StartTick() {
  // The timer is disabled before anything else, so MainThread is started only once per arming.
  Get<ui::Timer>("Timer1").SetEnabled(false);
  if (const auto agent = Agent()) agent->MainThread();
}

void WizardFrame::WindowLoad() {
  // A repeated load event does nothing. Captions and centring are applied only once.
  if (window_loaded_) return;
  window_loaded_ = true;
  ui::Screen().SetMousePointer(ui::mouse_pointer::kHourglass);
  ui::ApplyDialogFont(*this);
  // The first ShowEditorPage consumes this flag.
  images_pending_ = true;
  ui::CenterForm(*this);
  for (int i = 0; i < options_.panels; ++i) Panel(i).SetVisible(false);
  SetCaption(i18n::LoadResText(options_.caption));
  for (const NavigationButton& spec : kButtons) {
    Get<ui::CommandButton>(spec.name).SetCaption(i18n::LoadResText(spec.caption));
  }
  LoadWizardWindow();
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
}

void WizardFrame::PageLoad(int& page) {
  // page counts from 1. With 6 panels, page 0 or page 7 returns without changing anything.
  if (page < 1 || page > options_.panels) return;
  SetMousePointer(ui::mouse_pointer::kHourglass);
  if (const auto agent = Agent()) agent->AddHistory(page);
  // The old panel is hidden before shown_page_ moves on.
  Panel(shown_page_).SetVisible(false);
  shown_page_ = page - 1;
  // PreparePage runs before SetHelpContextID, so a page can change help_context_ through
  // SetHelpContext.
  ui::Control* focus = PreparePage(page);
  LoadTexts(page);
  SetHelpContextID(help_context_);
  auto& panel = Panel(shown_page_);
  panel.SetVisible(true);
  panel.ZOrder(0);
  UpdateNavigation(shown_page_);
  if (focus != nullptr && focus->CanReceiveFocus()) focus->SetFocus();
  SetMousePointer(ui::mouse_pointer::kDefault);
}

void WizardFrame::LoadTexts(int step) {
  // Step 3 uses flag 2. Step 0 wraps to a huge index and fails the bounds test, so its texts load
  // without being tracked.
  const auto flag = static_cast<std::size_t>(step - 1);
  if (flag < page_texts_loaded_.size()) {
    // With texts_every_time set, the texts load on every showing, but the flag is still recorded.
    if (!options_.texts_every_time && page_texts_loaded_[flag]) return;
    page_texts_loaded_[flag] = true;
  }
  LoadPageTexts(step);
}

ui::Control* WizardFrame::ShowEditorPage(bool load_texts) {
  ui::Control& focus = editor_->PageShown(images_pending_, load_texts);
  // The editor is told to build its images only on the first showing after a window load.
  images_pending_ = false;
  return &focus;
}

void WizardFrame::UpdateNavigation(int page) {
  bool next = false;
  try {
    // If the derived rule throws, Next simply stays disabled.
    next = NextEnabled(page);
  } catch (const std::exception&) {
    next = false;
  }
  SetNextEnabled(next);
  const auto agent = Agent();
  // Back is enabled only when an agent is held and it allows going back.
  Get<ui::CommandButton>("cmdBack").SetEnabled(agent && agent->OkToBack());
}

void WizardFrame::SetNextEnabled(bool enabled) {
  auto& next = Get<ui::CommandButton>("cmdNext");
  next.SetEnabled(enabled);
  // Disabling Next does not take the default-button role away from it.
  if (enabled) next.SetDefault(true);
}

void WizardFrame::ShowSelf() {
  Show();
  ZOrder(0);
}

void WizardFrame::DisableAll(bool disable) {
  // Help is not in this list, so it stays usable.
  for (const char* name : {"cmdNext", "cmdBack", "cmdCancel"}) {
    Get<ui::CommandButton>(name).SetEnabled(!disable);
  }
}

std::string WizardFrame::OutputFileName() const {
  return FileDialog().FileName();
}

ui::PictureBox& WizardFrame::Panel(int index) const {
  return Get<ui::PictureBox>("picAgent", index);
}

ui::CommonDialog& WizardFrame::FileDialog() const {
  return Get<ui::CommonDialog>("CommonDialog1");
}

std::string WizardFrame::DefaultScanFileName() const {
  const auto agent = Agent();
  const auto context = agent ? agent->Context() : nullptr;
  // Without an agent or a context, an empty information file name is passed.
  return wizard::DefaultScanFileName(context ? context->ProgramInformationFile() : std::string(),
                                     options_.name_stem);
}

void WizardFrame::OnNext() {
  // The hourglass is not reset here. PageLoad sets the default pointer when it finishes.
  SetMousePointer(ui::mouse_pointer::kHourglass);
  if (const auto agent = Agent()) agent->SetAdvance(true);
}

void WizardFrame::OnBack() {
  if (const auto agent = Agent()) agent->SetbAck(true);
}

void WizardFrame::OnCancel() {
  // After points were measured the operator is asked before they go.
  if (shown_page_ + 1 == options_.editor_step && fmc_ &&
      !AgreesToDiscard(MeasuredPoints(fmc_->tmpScanDataFile()), Caption())) {
    // If the operator refuses, the agent's cancel flag is never set.
    return;
  }
  if (const auto agent = Agent()) agent->SetCancel(true);
}

void WizardFrame::OnHelp() {
  // help_available_ comes from SelectHelpFile in Initialize.
  if (help_available_) {
    platform::ShowHelpContext(this, help_context_);
    return;
  }
  i18n::ShowMessage(i18n::kStrHelpNotAvailable,
                    i18n::message_options::kCritical | i18n::message_options::kOkOnly);
}

void WizardFrame::OnQueryUnload(int& cancel, int mode) {
  // Only the close box is intercepted. Any other unload mode proceeds normally.
  if (mode != ui::unload_mode::kFormControlMenu) return;
  cancel = 1;
  // The close box is Cancel, and like the button it does nothing while
  // Cancel is disabled (during Play) or the window is disabled.
  auto& button = Get<ui::CommandButton>("cmdCancel");
  if (Enabled() && button.EffectivelyEnabled()) OnCancel();
}

// After this call, Agent(), FMC() and MLB() are empty. The editor's rcu_on_line hook then reports
// false.
void WizardFrame::ReleaseReferences() {
  ui::Screen().SetMousePointer(ui::mouse_pointer::kHourglass);
  agent_ = nullptr;
  mlb_.reset();
  fmc_.reset();
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
}

}  // namespace kenvar::wizard
