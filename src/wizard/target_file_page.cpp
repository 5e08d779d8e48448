/*
 * Builds the target-file page's controls on the wizard panel and keeps Next and a note under the
 * path box in step with the path, whether typed or picked through the open dialog. Typing runs
 * OnChanged, which enables Next only for an existing .trg or .csv file that fits a command field,
 * and shows why any other path fails. Browsing writes the chosen path into the box and enables
 * Next. refusal_reported_ keeps AcceptPath's report of an unfit typed path to once per run of
 * unfit edits.
 */
#include "wizard/target_file_page.h"

#include <filesystem>

#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/text_util.h"
#include "ui/control_error.h"
#include "ui/controls/command_button.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "wizard/file_names.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

constexpr long kOpenFlags =
    ui::file_dialog_flag::kFileMustExist | ui::file_dialog_flag::kHideReadOnly;
// Shorter names are ignored by browsing and keep Next off; five characters are enough for a
// one-letter name with a four-character ending, such as "a.trg".
constexpr std::size_t kShortestName = 5;

bool IsFolder(const std::string& path) {
  // The error-code overload keeps a path that cannot be examined from throwing; such a path counts
  // as no folder.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool HasTargetEnding(const std::string& path) {
  if (path.size() < 4) return false;
  // Compared in upper case, so "Part.Trg" and "PART.TRG" both pass.
  const std::string ending = platform::ToUpperAscii(path.substr(path.size() - 4));
  return ending == ".CSV" || ending == ".TRG";
}

// What is wrong with a typed path as a target file (0: nothing, or nothing
// typed yet).
long TargetPathFault(const std::string& path) {
  // An emptied box clears the note instead of reporting a missing file.
  if (path.empty()) return 0;
  std::error_code error;
  // The folder test comes first, because a folder exists and would otherwise get the less precise
  // "not a target kind" text.
  if (IsFolder(path)) return i18n::kStrTargetPathIsFolder;
  if (!std::filesystem::exists(path, error)) return i18n::kStrTargetPathMissing;
  if (!HasTargetEnding(path)) return i18n::kStrTargetPathNotTargetKind;
  return 0;
}

}  // namespace

bool IsTargetFile(const std::string& path) {
  std::error_code error;
  // Unlike TargetPathFault, this needs a regular file, so a folder named "x.trg" fails.
  return HasTargetEnding(path) && std::filesystem::is_regular_file(path, error);
}

TargetFilePage::TargetFilePage(WizardFrame& frame, ui::PictureBox& panel) : frame_(frame) {
  Place<ui::Label>(frame, panel, "lblHeading", 1, {120, 120, 7965, 615}).SetWordWrap(true);
  Place<ui::Label>(frame, panel, "lblTargetFile", {120, 1560, 7965, 255})
      .SetAlignment(ui::alignment::kCenter);
  auto& spec = Place<ui::TextBox>(frame, panel, "txtTargetFileSpec", {240, 1920, 6240, 315});
  spec.on_change = [this] { OnChanged(); };
  Place<ui::Label>(frame, panel, "lblTargetFileNote", {240, 2325, 6240, 255});
  Place<ui::CommandButton>(frame, panel, "cmdSelectTarget", {6600, 1905, 1335, 345}).on_click =
      [this] { OnBrowse(); };
}

ui::Control* TargetFilePage::Shown() {
  return &frame_.Get<ui::CommandButton>("cmdSelectTarget");
}

void TargetFilePage::LoadTexts() {
  SetText<ui::Label>(frame_, "lblHeading", 1, i18n::kStrTargetFileHeading);
  SetText<ui::Label>(frame_, "lblTargetFile", -1, i18n::kStrTargetFileLabel);
  SetText<ui::CommandButton>(frame_, "cmdSelectTarget", -1, i18n::kStrBrowseButton);
}

std::string TargetFilePage::TargetFileSpec() const {
  return frame_.Get<ui::TextBox>("txtTargetFileSpec").Text();
}

bool TargetFilePage::NextEnabled() const {
  const std::string spec = TargetFileSpec();
  // Neither existence nor ending is checked here; for example, "ab.tr" (5 characters, fitting)
  // passes this rule.
  return spec.size() >= kShortestName && FitsCommandField(spec);
}

void TargetFilePage::OnBrowse() {
  auto& dialog = frame_.FileDialog();
  dialog.SetFilter(i18n::LoadResText(i18n::kStrTargetFileLabel) +
                   " (*.trg)|*.trg|CSV (*.csv)|*.csv");
  dialog.SetFlags(kOpenFlags);
  // Cancelling changes nothing (the dialog may still hold another file).
  dialog.SetCancelError(true);
  // Only a cancel is swallowed; any other dialog error is rethrown to the caller.
  try {
    dialog.ShowOpen();
  } catch (const Error& error) {
    if (error.Number() == ui::error_number::kCancelled) return;
    throw;
  }
  const std::string chosen = dialog.FileName();
  if (chosen.size() < kShortestName) return;
  if (IsFolder(chosen)) {
    i18n::ShowMessage(i18n::ResMessage(i18n::kStrTargetNotAFile, chosen),
                      i18n::message_options::kExclamation);
    return;
  }
  // When AcceptPath refuses the path, the box keeps its previous text.
  if (!AcceptPath(chosen)) return;
  frame_.Get<ui::TextBox>("txtTargetFileSpec").SetText(chosen);
  // The dialog was opened with kFileMustExist, so Next is enabled without re-testing the file.
  frame_.SetNextEnabled(true);
}

void TargetFilePage::OnChanged() {
  const std::string spec = TargetFileSpec();
  const bool fits = FitsCommandField(spec);
  frame_.SetNextEnabled(fits && IsTargetFile(spec));
  const long fault = TargetPathFault(spec);
  frame_.Get<ui::Label>("lblTargetFileNote").SetCaption(fault == 0 ? "" : i18n::LoadResText(fault));
  // A comma or control character typed is reported once, not at every further key.
  if (!fits && !refusal_reported_) AcceptPath(spec);
  // A fitting edit re-arms the report: typing "a," reports at the comma, "a,b" does not report
  // again, and deleting back to "a" lets the next comma report once more.
  refusal_reported_ = !fits;
}

}  // namespace kenvar::wizard
