/*
 * Walks a wizard forward one act per call and writes the generated target file typed into it.
 * WalkWizardTo does nothing while the hourglass shows and hands the unknown-contour wizard to its
 * own walk. For other wizards it fills the page shown and then presses Next if it can: automatic
 * mode on page 1 when the wanted page lies past the output page, the target file on page 3 and the
 * summation array on page 4. Each call returns false after acting, so the caller keeps calling
 * until it gets true on the wanted page.
 */
#include "wizard_walk.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/host_directories.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/option_button.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/screen.h"
#include "wizard/frm_unknown.h"
#include "wizard/unknown_scan_definition.h"
#include "wizard/wizard_frame.h"

namespace kenvar::app {
namespace {

// Points in the target file typed when page 3 shows an empty file box.
constexpr int kTargetPoints = 720;
constexpr int kTargetStep = 3;
constexpr int kOutputStep = 4;

std::string Fixed(double value, const char* pattern) {
  return platform::FormatNumber(value, pattern, '.');
}

}  // namespace

// After a first line "MM", each line holds X, Y, Z and a direction for one point on a circle of
// radius 20 around (200, 100) at Z 20. E.g. with 4 points the second line is
// 200.0000,120.0000,20.0000,0.000000,1.000000,0.000000.
std::string WriteScreenshotTargets(int points) {
  const std::string path =
      platform::JoinPath(platform::PrivateTempDirectory(), "screenshot_targets.trg");
  std::ofstream out(path);
  out << "MM\n";
  for (int i = 0; i < points; ++i) {
    const double angle = 2 * std::numbers::pi * i / points;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    out << Fixed(200 + 20 * c, "0.0000") << ',' << Fixed(100 + 20 * s, "0.0000") << ",20.0000,"
        << Fixed(c, "0.000000") << ',' << Fixed(s, "0.000000") << ",0.000000\n";
  }
  // The stream's state after all the writes decides, so a file that failed to open or to be
  // written gives an empty path.
  return out ? path : std::string();
}

namespace {

// The unknown-contour wizard: a scan of 2 mm steps along X over the table
// on page 2, the summation array as output on page 3; the advanced tabs
// (steps 5 to 7) through the switch on page 2 and the tab strip.
bool WalkUnknownWizardTo(wizard::FrmUnknown& form, int page) {
  // The walk is done once the wanted page shows.
  const int shown = form.ShownPage() + 1;
  if (shown == page) return true;
  auto& advanced = form.Get<ui::CheckBox>("chkAdvanced");
  // For an advanced step, from page 2 or an advanced tab, one call turns the switch on and a later
  // call clicks tab page - kDccTabStep + 1, so step kDccTabStep asks for tab 1.
  if (page >= wizard::kDccTabStep && (shown == 2 || shown >= wizard::kDccTabStep)) {
    if (!advanced.Checked()) {
      advanced.OperatorClick();
    } else {
      auto& tabs = form.Get<ui::TabStrip>("TabStrip1");
      tabs.OperatorClickTab(tabs.TabAt(page - wizard::kDccTabStep + 1).key);
    }
    return false;
  }
  if (shown == 1) {
    // Only an automatic run shows its command list.
    auto& automatic = form.Get<ui::OptionButton>("optMode", 1);
    if (!automatic.Value() && automatic.EffectivelyEnabled()) automatic.OperatorClick();
  } else if (shown == 2) {
    auto& increment = form.Get<ui::TextBox>("txtData", wizard::kIncrementField);
    // The second X is typed only together with the increment, so once the increment reads 2
    // neither is typed again.
    if (increment.Text() != "2") {
      increment.SetText("2");
      form.Get<ui::TextBox>("txtData", wizard::kSecondX).SetText("100");
    }
  } else if (shown == 3) {
    auto& summation = form.Get<ui::CheckBox>("chkBufferMove");
    if (!summation.Checked()) summation.OperatorClick();
  }
  auto& next = form.Get<ui::CommandButton>("cmdNext");
  // Next is pressed only when both it and the form are enabled; otherwise a later call tries
  // again.
  if (next.EffectivelyEnabled() && form.Enabled()) next.OperatorClick();
  return false;
}

}  // namespace

bool WalkWizardTo(ui::Form& form, int page) {
  auto* wizard = dynamic_cast<wizard::WizardFrame*>(&form);
  // A form that is not a wizard counts as reached at once.
  if (wizard == nullptr) return true;
  // PageLoad shows the hourglass until the page is ready (its values queried).
  if (wizard->MousePointer() != ui::mouse_pointer::kDefault) return false;
  if (auto* unknown = dynamic_cast<wizard::FrmUnknown*>(wizard)) {
    return WalkUnknownWizardTo(*unknown, page);
  }
  const int shown = wizard->ShownPage() + 1;
  // A page past the wanted one also counts as reached.
  if (shown >= page) return true;
  auto& next = form.Get<ui::CommandButton>("cmdNext");
  // Automatic mode is chosen only when the walk goes past the output page.
  if (shown == 1 && page > kOutputStep) {
    // Only an automatic run shows its command list in the editor.
    auto& automatic = form.Get<ui::OptionButton>("optMode", 1);
    if (!automatic.Value()) automatic.OperatorClick();
  } else if (shown == kTargetStep) {
    auto& spec = form.Get<ui::TextBox>("txtTargetFileSpec");
    // Written only while the box is empty, so a run writes the file once.
    if (spec.Text().empty()) spec.SetText(WriteScreenshotTargets(kTargetPoints));
  } else if (shown == kOutputStep) {
    auto& summation = form.Get<ui::CheckBox>("chkBufferMove");
    if (!summation.Checked()) summation.OperatorClick();
  }
  if (next.EffectivelyEnabled() && form.Enabled()) next.OperatorClick();
  return false;
}

}  // namespace kenvar::app
