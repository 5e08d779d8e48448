#pragma once
// The data output page, shared by both wizards: the output file (save as,
// clear), append, the summation array switches, the report and plot
// switches, the best-fit feature and its compensation type, and the Q-Data
// fields. The wizards differ only in what OutputVariant says: the formats
// and how a name selects one, which buttons they have, and a few rules.
//
// The output file's name keeps its case, and a path with a comma is refused
// (it travels inside an "AG" command's fields).

#include <string>
#include <string_view>
#include <vector>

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
  // Cancelling the save dialog ends the handler (else it goes on with what
  // the dialog leaves).
  bool cancel_ends_save = true;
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
  void Build(ui::PictureBox& panel);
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
  OutputVariant variant_;
};

}  // namespace kenvar::wizard
