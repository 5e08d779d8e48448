#pragma once
// The target-file wizard's page of the target file: typed or chosen through
// the file dialog. Next needs an existing target (.trg) or CSV file; a folder
// or a path with a comma is refused. A typed path that is no target file says
// why under the box (no such file, a folder, another kind of file).

#include <string>

namespace kenvar::ui {
class Control;
class PictureBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

class WizardFrame;

class TargetFilePage {
 public:
  TargetFilePage(WizardFrame& frame, ui::PictureBox& panel);

  ui::Control* Shown();
  void LoadTexts();
  // The navigation rule: a name longer than 4 characters that fits the
  // host's command fields.
  bool NextEnabled() const;
  std::string TargetFileSpec() const;

 private:
  void OnBrowse();
  void OnChanged();

  WizardFrame& frame_;
  bool refusal_reported_ = false;
};

// An existing regular file whose name ends in ".trg" or ".csv" (any case).
bool IsTargetFile(const std::string& path);

}  // namespace kenvar::wizard
