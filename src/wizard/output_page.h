#pragma once
// The data output page, shared by both wizards: the output file (save as,
// clear), append, the summation array switches, the report and plot
// switches, the best-fit feature and its compensation type, and the Q-Data
// fields. The wizards differ only in what their OutputVariant says: the
// formats and how a name selects one, which controls they have, and a few
// rules. The page reads it once, when it is built.
//
// The output file's name keeps its case, and a path with a comma is refused
// (it travels inside an "AG" command's fields).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/scan_settings.h"

namespace kenvar::ui {
class Control;
class PictureBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

class WizardFrame;

struct OutputFormatChoice {
  std::string_view ending;  // lower case: "csv", "dat" ...
  int code = 0;
  bool q_data = false;  // shows the PART, PIECE and R fields
};

struct OutputVariant {
  // Save dialog filter; filter index n is formats[n - 1].
  std::string filter;
  std::vector<OutputFormatChoice> formats;
  // A name selects its format by its last three characters (else by the
  // extension after its last dot).
  bool by_last_three = false;
  bool has_clear_button = true;
  bool has_display_target_report = true;
  bool file_label_visible = false;
  // Plot points and append stay disabled whatever the operator does.
  bool fixed_plot_and_append = false;
  // Best fit also clears and disables plot points and the target report.
  bool best_fit_clears_reports = true;
  // Compensation types listed in lower case ("+x") instead of "+X".
  bool lower_case_comp_types = false;
  // A dialog still holding the target file (".trg") proposes a new name.
  bool drop_target_file_name = true;
};

OutputVariant TargetWizardOutput();
// The unknown-contour wizard's: five formats by the name's last three
// characters (Q-Data with its PART, PIECE and R fields), no Clear button
// and no target report switch, plot points and append fixed, lower-case
// compensation types.
OutputVariant UnknownWizardOutput();

class OutputPage {
 public:
  OutputPage(WizardFrame& frame, ui::PictureBox& panel, OutputVariant variant);

  ui::Control* Shown();
  void LoadTexts();
  // Next: a file name or the summation array, and with best fit a feature
  // and a compensation type.
  bool NextEnabled() const;
  // A file name or the summation array.
  bool OutputReady() const;
  // The format code of an output name (0, or -1 with append, when none).
  int FormatCode(const std::string& name) const;

 private:
  // A check box showing a scan setting, which a click sets.
  struct SettingSwitch {
    const char* name;
    bool host::ScanSettings::*setting;
  };

  void Build(ui::PictureBox& panel);
  void BuildSettingSwitches(ui::PictureBox& panel, ui::Control& output);
  const OutputFormatChoice* FormatOf(const std::string& name) const;
  void OnSave();
  void OnClear();
  void OnAppendClicked();
  void OnBufferMoveClicked();
  void OnBestFitClicked();
  void OnFeatureChosen();
  void OnCompTypeChosen();
  void FillCompTypes(int feature);
  void ShowQDataFields(bool shown);
  void StoreQData(int index);
  bool Checked(const char* name) const;

  WizardFrame& frame_;
  const OutputVariant variant_;
  // The switches each showing of the page sets from the scan settings, and
  // the ones best fit clears and disables.
  std::vector<SettingSwitch> shown_settings_;
  std::vector<const char*> taken_by_best_fit_;
  // The texts of the controls only this wizard's page has.
  std::vector<std::function<void()>> own_texts_;
};

}  // namespace kenvar::wizard
