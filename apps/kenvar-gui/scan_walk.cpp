/*
 * Drives the target-file wizard one act per Step call. It picks automatic mode, types the target
 * file path, presses Save so a chooser that always gives the output path fills the file name, sets
 * the finish check boxes, presses Start on the motion editor's toolbar and, for a finished run,
 * presses Next. played_ and finished_ carry the walk's progress from one call to the next, so Step
 * must be called repeatedly, each time with the wizard form.
 */
#include "scan_walk.h"

#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/file_chooser.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/controls/toolbar.h"
#include "ui/screen.h"
#include "wizard/wizard_frame.h"

namespace kenvar::app {
namespace {

// Page numbers as shown, counted from 1, while ShownPage counts from 0.
constexpr int kModeStep = 1;
constexpr int kTargetStep = 3;
constexpr int kOutputStep = 4;
constexpr int kListStep = 5;

// Answers every save dialog with one file and every overwrite question with Yes.
class FixedFileChooser : public ui::FileChooser {
 public:
  explicit FixedFileChooser(std::string path) : path_(std::move(path)) {}
  // Every request gets the same path, whatever it asks for.
  ui::FileDialogAnswer Choose(const ui::FileDialogRequest&) override { return {false, path_, 0}; }
  bool ConfirmOverwrite(const std::string&) override { return true; }

 private:
  std::string path_;
};

void SetCheck(ui::CheckBox& box, bool checked) {
  // Clicks only when the box differs and can be clicked, so later calls leave a box already set
  // alone.
  if (box.Checked() != checked && box.EffectivelyEnabled()) box.OperatorClick();
}

}  // namespace

ScanWalk::ScanWalk(std::string targets, std::string output, ScanEnd end,
                   std::function<bool()> host_busy)
    : targets_(std::move(targets)),
      output_(std::move(output)),
      end_(end),
      host_busy_(std::move(host_busy)) {}

std::shared_ptr<ui::FileChooser> ScanWalk::FileChooser() const {
  return std::make_shared<FixedFileChooser>(output_);
}

bool ScanWalk::Step(ui::Form& form) {
  auto* wizard = dynamic_cast<wizard::WizardFrame*>(&form);
  // A form that is not a wizard, or a finished walk, reports done at once.
  if (wizard == nullptr || finished_) return true;
  // No act while the hourglass shows or the form is disabled; the result is whether Play has
  // already run.
  if (wizard->MousePointer() != ui::mouse_pointer::kDefault || !form.Enabled()) return played_;
  auto& next = form.Get<ui::CommandButton>("cmdNext");
  const int shown = wizard->ShownPage() + 1;
  if (shown == kModeStep) {
    auto& automatic = form.Get<ui::OptionButton>("optMode", 1);
    if (!automatic.Value() && automatic.EffectivelyEnabled()) automatic.OperatorClick();
  } else if (shown == kTargetStep) {
    auto& spec = form.Get<ui::TextBox>("txtTargetFileSpec");
    if (spec.Text() != targets_) spec.SetText(targets_);
  } else if (shown == kOutputStep) {
    // An empty file name means the dialog has not answered yet: Save is pressed and this call
    // ends, leaving Next for a later call.
    if (form.Get<ui::TextBox>("txtFileName").Text().empty()) {
      form.Get<ui::CommandButton>("cmdSave").OperatorClick();
      return false;
    }
    // The scan plot shows at the finish when the target report does not.
    SetCheck(form.Get<ui::CheckBox>("chkDisplayTargetReport"), end_ != ScanEnd::kPlot);
    SetCheck(form.Get<ui::CheckBox>("chkPlotPoints"), end_ == ScanEnd::kPlot);
  } else if (shown == kListStep) {
    if (!played_) {
      // Start is pressed only once the agent no longer waits for a host command.
      if (host_busy_()) return false;
      played_ = true;
      form.Get<ui::Toolbar>("tlbMotionEdit").OperatorClickButton("Start");
      // For kPlaying the walk is done here; for the other ends later calls wait for the list's
      // end.
      return end_ == ScanEnd::kPlaying;
    }
    // Until MEEnd reports the list's end, each call returns true without pressing Next.
    if (end_ == ScanEnd::kPlaying || !wizard->MEEnd()) return played_;
  }
  if (next.EffectivelyEnabled()) {
    next.OperatorClick();
    // Next on the list page ends the walk; on any other page it only moves on.
    finished_ = shown == kListStep;
  }
  return finished_;
}

}  // namespace kenvar::app
