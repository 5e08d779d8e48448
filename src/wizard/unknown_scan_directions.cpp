/*
 * Places the seven scan-direction option buttons on a wizard frame and sets which are offered,
 * finding them again through the frame by name and index rather than keeping pointers. The
 * constructor wires each click to Chosen. SetTouchDirections and SetAnalogDirections set the
 * enabled options for the probe kind. A click, or UpdateTrackDirection, sends either a direction
 * vector or the tracking text to the frame's FMC when there is one. The shared scan settings are
 * read and written across these calls, and errors raised while setting the options up are shown in
 * a message box instead of propagating.
 */
#include "wizard/unknown_scan_directions.h"

#include "host/scan_settings.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "platform/error.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

// The only option enabled, and the one selected, when the options are first placed.
constexpr int kMinusZ = 5;
// Where each option sits around the axis picture (frame twips).
constexpr Box kOptionBoxes[kDirectionOptions] = {
    {5640, 1230, 700, 285}, {3600, 1230, 700, 285}, {4620, 660, 700, 285},  {4620, 1800, 700, 285},
    {5640, 660, 700, 285},  {3600, 1800, 700, 285}, {3600, 2280, 1500, 285}};

// Setting the options up failed: the error, "-" and its number, titled with
// its source.
void ShowDirectionError(const Error& error) {
  i18n::ShowMessage(i18n::DescribeError(error) + " - " + std::to_string(error.Number()),
                    i18n::message_options::kInformation, error.Source());
}

// A label and field enabled on the window background, or disabled on the
// button face.
void EnableEntry(ui::Label& label, ui::TextBox& field, bool enabled) {
  label.SetEnabled(enabled);
  field.SetEnabled(enabled);
  field.SetBackColor(enabled ? ui::colors::kWindowBackground : ui::colors::kButtonFace);
}

}  // namespace

// other_ is a reference, so the caller's vector must outlive this object, and Chosen sends
// whatever it holds at click time.
ScanDirections::ScanDirections(WizardFrame& frame, ui::Control& container, const Vec3& other)
    : frame_(frame), other_(other) {
  for (int i = 0; i < kDirectionOptions; ++i) {
    auto& option =
        Place<ui::OptionButton>(frame, container, "optScanDirection", i, kOptionBoxes[i]);
    // The "Other" option gets no caption here.
    if (i < kOtherDirection) option.SetCaption(kAxisDirections[i].caption);
    option.SetEnabled(i == kMinusZ);
    // Each handler captures its own index; Chosen ignores the click unless that option is now set.
    option.on_click = [this, i] { Chosen(i); };
  }
  frame.Get<ui::OptionButton>("optScanDirection", kMinusZ).SetValue(true);
  EnableOther(false);
  EnableTargets(false);
}

// Returns the first set option in index order, or -1 when none is set.
int ScanDirections::Selected() const {
  for (int i = 0; i < kDirectionOptions; ++i) {
    if (frame_.Get<ui::OptionButton>("optScanDirection", i).Value()) return i;
  }
  return -1;
}

void ScanDirections::SetTouchDirections() {
  try {
    // When no rule exists for the axis pair, the options keep their enabled states and selection;
    // only the targets entry is disabled.
    if (const auto rule = TouchDirectionsFor(host::SharedScanSettings().dep_ind_axis)) {
      for (int i = 0; i < kDirectionOptions; ++i) {
        frame_.Get<ui::OptionButton>("optScanDirection", i).SetEnabled(rule->enabled[i]);
      }
      const int selected = Selected();
      // A missing selection (-1) and a selection the rule disables both fall back to the rule's
      // default option.
      if (selected < 0 || !rule->enabled[selected]) {
        frame_.Get<ui::OptionButton>("optScanDirection", rule->default_option).SetValue(true);
      }
    }
    EnableTargets(false);
  } catch (const Error& error) {
    ShowDirectionError(error);
  }
}

void ScanDirections::SetAnalogDirections() {
  try {
    for (int i = 0; i < kDirectionOptions; ++i) {
      // The selection is left as it is; only the enabled states change.
      frame_.Get<ui::OptionButton>("optScanDirection", i).SetEnabled(i != kOtherDirection);
    }
    EnableTargets(true);
    UpdateTrackDirection();
  } catch (const Error& error) {
    ShowDirectionError(error);
  }
}

void ScanDirections::UpdateTrackDirection() {
  auto& settings = host::SharedScanSettings();
  const int selected = Selected();
  // Only the axis options have tracking text, so with "Other" or nothing selected the stored
  // auto_track_direction is kept and sent again.
  if (selected >= 0 && selected < kOtherDirection) {
    settings.auto_track_direction = kAxisDirections[selected].track_text;
  }
  // The settings change even when the frame has no FMC.
  if (const auto& fmc = frame_.FMC()) fmc->SetAutoTrackDirection(settings.auto_track_direction);
}

void ScanDirections::Chosen(int option) {
  if (!frame_.Get<ui::OptionButton>("optScanDirection", option).Value()) return;
  // The I/J/K entry is enabled only for "Other"; choosing an axis disables it again.
  EnableOther(option == kOtherDirection);
  if (host::SharedScanSettings().soft_probe) {
    UpdateTrackDirection();
    return;
  }
  const Vec3& vector = option == kOtherDirection ? other_ : kAxisDirections[option].vector;
  if (const auto& fmc = frame_.FMC()) fmc->SetDirectionVector(vector[0], vector[1], vector[2]);
}

void ScanDirections::EnableTargets(bool enabled) {
  EnableEntry(frame_.Get<ui::Label>("lblScanParam", 1),
              frame_.Get<ui::TextBox>("txtData", kTargetsField), enabled);
}

void ScanDirections::EnableOther(bool enabled) {
  // The three label/field pairs are lblScanDirect 0..2 and txtData kDirectionI..kDirectionI+2.
  for (int i = 0; i < 3; ++i) {
    EnableEntry(frame_.Get<ui::Label>("lblScanDirect", i),
                frame_.Get<ui::TextBox>("txtData", kDirectionI + i), enabled);
  }
}

}  // namespace kenvar::wizard
