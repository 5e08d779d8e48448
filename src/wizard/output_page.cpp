/*
 * Builds and runs the data output page: the output file, append and summation switches, best-fit
 * feature and compensation choices, and three Q-Data fields. An OutputVariant chooses each
 * wizard's filter, format codes and behaviours. Handlers write choices to the shared
 * host::ScanSettings and, when present, to frame_.FMC(), and the agent receives the output path.
 * Controls are looked up by name on the frame on each use, so Build must run before Shown,
 * LoadTexts or any handler.
 */
#include "wizard/output_page.h"

#include <array>

#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "platform/host_directories.h"
#include "platform/number_format.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "pointfiles/text_routines.h"
#include "ui/control_error.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "wizard/file_names.h"
#include "wizard/number_entry.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

constexpr const char* kScanDataFile = "tmpScanData.csv";
constexpr long kSaveFlags =
    ui::file_dialog_flag::kOverwritePrompt | ui::file_dialog_flag::kHideReadOnly;

struct FitFeature {
  const char* best_fit_type;
  int feature_type;
};
// By position of cboFeatureType: circle, cone, cylinder, ellipse, line,
// plane, sphere.
constexpr std::array<FitFeature, 7> kFitFeatures = {
    {{"bc", 5}, {"bk", 14}, {"bi", 11}, {"bd", 17}, {"b2", 3}, {"bp", 2}, {"bs", 8}}};
// Positions of line and plane in kFitFeatures and cboFeatureType, the two features FillCompTypes
// gives direction choices.
constexpr int kLine = 4;
constexpr int kPlane = 5;

constexpr long kQDataLabels[] = {i18n::kStrQDataPart, i18n::kStrQDataPiece, i18n::kStrQDataR};

// The two axes spanning the plane, each with both signs. The plane name is compared upper-cased,
// and an unknown plane gives none, leaving only "off".
std::vector<std::string> LineDirections(const std::string& plane) {
  const std::string lower = platform::ToUpperAscii(plane);
  if (lower == "XY") return {"+X", "-X", "+Y", "-Y"};
  if (lower == "YZ") return {"+Y", "-Y", "+Z", "-Z"};
  if (lower == "ZX") return {"+X", "-X", "+Z", "-Z"};
  return {};
}

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The filter entries and formats run in the same order, so the nth filter is formats[n-1]. OnSave
// relies on this when it sets the filter index from a format's position.
OutputVariant TargetWizardOutput() {
  return {.filter = "CSV (*.csv)|*.csv|CADL (*.cdl)|*.cdl|DXF (*.dxf)|*.dxf|IGES (*.igs)|*.igs",
          .formats = {{"csv", 1}, {"cdl", 2}, {"dxf", 3}, {"igs", 4}}};
}

// Endings are taken from the last three characters, and .dat is the Q-Data format whose q_data
// flag shows the extra fields. There is no Clear button or target report, plot and append are
// fixed, and comp types are shown lower case.
OutputVariant UnknownWizardOutput() {
  return {.filter =
              "CSV (*.csv)|*.csv|DXF (*.dxf)|*.dxf|IGES (*.igs)|*.igs|Q-Data (*.dat)|*.dat|"
              "CADL (*.cdl)|*.cdl",
          .formats = {{"csv", 1}, {"dxf", 2}, {"igs", 3}, {"dat", 4, true}, {"cdl", 5}},
          .by_last_three = true,
          .has_clear_button = false,
          .has_display_target_report = false,
          .file_label_visible = true,
          .fixed_plot_and_append = true,
          .best_fit_clears_reports = false,
          .lower_case_comp_types = true,
          .drop_target_file_name = false};
}

OutputPage::OutputPage(WizardFrame& frame, ui::PictureBox& panel, OutputVariant variant)
    : frame_(frame), variant_(std::move(variant)) {
  Build(panel);
}

void OutputPage::Build(ui::PictureBox& panel) {
  auto& form = frame_;
  Place<ui::Label>(form, panel, "lblHeading", 2, {120, 120, 7965, 615}).SetWordWrap(true);
  auto& output = Place<ui::Frame>(form, panel, "fraDataOutput", {120, 840, 7965, 1935});
  auto& label = Place<ui::Label>(form, output, "lblFileName", {240, 300, 1500, 255});
  label.SetVisible(variant_.file_label_visible);
  Place<ui::TextBox>(form, output, "txtFileName", {240, 600, 4380, 315}).SetEnabled(false);
  if (variant_.has_clear_button) {
    Place<ui::CommandButton>(form, output, "cmdClear", {4740, 585, 1335, 345}).on_click = [this] {
      OnClear();
    };
    // Texts of optional controls are queued here so LoadTexts sets only those that exist.
    own_texts_.emplace_back(
        [this] { SetText<ui::CommandButton>(frame_, "cmdClear", -1, i18n::kStrClearButton); });
  }
  Place<ui::CommandButton>(form, output, "cmdSave", {6195, 585, 1575, 345}).on_click = [this] {
    OnSave();
  };
  auto& append = Place<ui::CheckBox>(form, output, "chkAppendData", {240, 1080, 3600, 315});
  append.SetEnabled(false);
  append.on_click = [this] { OnAppendClicked(); };
  Place<ui::CheckBox>(form, output, "chkClearBuffer", {240, 1440, 3600, 315}).on_click = [this] {
    if (const auto& fmc = frame_.FMC()) fmc->SetClearBuffer(Checked("chkClearBuffer"));
  };
  Place<ui::CheckBox>(form, output, "chkBufferMove", {3960, 1080, 3885, 315}).on_click = [this] {
    OnBufferMoveClicked();
  };
  BuildSettingSwitches(panel, output);

  auto& feature = Place<ui::Frame>(form, panel, "fraFeature", {120, 3300, 7965, 1335});
  feature.SetEnabled(false);
  auto& best_fit = Place<ui::CheckBox>(form, feature, "chkBestFit", {240, 300, 3600, 315});
  best_fit.SetEnabled(false);
  best_fit.on_click = [this] { OnBestFitClicked(); };
  auto& types = Place<ui::ComboBox>(form, feature, "cboFeatureType", {240, 780, 3000, 315});
  types.SetStyle(ui::combo_style::kDropDownList);
  types.SetEnabled(false);
  types.on_click = [this] { OnFeatureChosen(); };
  auto& comps = Place<ui::ComboBox>(form, feature, "cboCompType", {3600, 780, 1800, 315});
  comps.SetStyle(ui::combo_style::kDropDownList);
  comps.SetEnabled(false);
  comps.on_click = [this] { OnCompTypeChosen(); };

  auto& info = Place<ui::Frame>(form, panel, "fraAddInfo", {120, 4740, 7965, 1455});
  for (int i = 0; i < 3; ++i) {
    // Rows are 360 apart, with tops 300, 660 and 1020; each box sits 45 higher to line up with its
    // label.
    const int top = 300 + i * 360;
    Place<ui::Label>(form, info, "lblQData", i, {240, top, 1200, 255}).SetVisible(false);
    auto& field = Place<ui::TextBox>(form, info, "txtQData", i, {1560, top - 45, 3000, 315});
    field.SetVisible(false);
    // Fields 0 and 1 (PART, PIECE) take letters, spaces, signs and decimals. Field 2 (R) takes
    // decimals but no sign.
    const bool text = i < 2;
    AttachFieldRules(field, {.allow_negative = text, .allow_decimal = true, .takes_text = text});
    // Wraps the lost-focus handler that AttachFieldRules set. The selection is cleared first, then
    // the value is stored and navigation updated.
    field.on_lost_focus = [this, i, base = field.on_lost_focus] {
      base();
      StoreQData(i);
      frame_.UpdateNavigation();
    };
  }
}

// The target report (the target-file wizard's page only) and plot points
// (fixed on the unknown wizard's page): a switch the operator may change
// shows its setting each time the page shows.
void OutputPage::BuildSettingSwitches(ui::PictureBox& panel, ui::Control& output) {
  // Each click writes the switch into the shared ScanSettings through the member pointer. Only
  // changeable switches are reloaded by Shown. With best_fit_clears_reports, every bound switch is
  // also reset and locked by OnBestFitClicked.
  auto bind = [this](ui::CheckBox& box, SettingSwitch setting, bool changeable) {
    box.on_click = [this, setting] {
      host::SharedScanSettings().*setting.setting = Checked(setting.name);
    };
    box.SetEnabled(changeable);
    if (changeable) shown_settings_.push_back(setting);
    if (variant_.best_fit_clears_reports) taken_by_best_fit_.push_back(setting.name);
  };
  if (variant_.has_display_target_report) {
    bind(Place<ui::CheckBox>(frame_, output, "chkDisplayTargetReport", {3960, 1440, 3885, 315}),
         {"chkDisplayTargetReport", &host::ScanSettings::display_target_report}, true);
    own_texts_.emplace_back([this] {
      SetText<ui::CheckBox>(frame_, "chkDisplayTargetReport", -1, i18n::kStrDisplayTargetReport);
    });
  }
  bind(Place<ui::CheckBox>(frame_, panel, "chkPlotPoints", {360, 2880, 3600, 315}),
       {"chkPlotPoints", &host::ScanSettings::plot_points}, !variant_.fixed_plot_and_append);
}

ui::Control* OutputPage::Shown() {
  // Q-Data fields are hidden each time the page shows, until a save to a Q-Data format shows them.
  ShowQDataFields(false);
  auto& append = frame_.Get<ui::CheckBox>("chkAppendData");
  append.SetCaption(i18n::LoadResText(i18n::kStrAppendData));
  if (const auto& fmc = frame_.FMC()) append.SetValue(fmc->AppendScanData() ? 1 : 0);
  const auto& settings = host::SharedScanSettings();
  for (const SettingSwitch& shown : shown_settings_) {
    frame_.Get<ui::CheckBox>(shown.name).SetValue(settings.*shown.setting ? 1 : 0);
  }
  // The Save button takes the focus.
  return &frame_.Get<ui::CommandButton>("cmdSave");
}

void OutputPage::LoadTexts() {
  SetText<ui::Label>(frame_, "lblHeading", 2, i18n::kStrDataOutputHeading);
  SetText<ui::Frame>(frame_, "fraDataOutput", -1, i18n::kStrDataOutputFrame);
  SetText<ui::Label>(frame_, "lblFileName", -1, i18n::kStrFileNameLabel);
  SetText<ui::CommandButton>(frame_, "cmdSave", -1, i18n::kStrSaveAsButton);
  SetText<ui::CheckBox>(frame_, "chkAppendData", -1, i18n::kStrAppendData);
  SetText<ui::CheckBox>(frame_, "chkClearBuffer", -1, i18n::kStrClearSummation);
  SetText<ui::CheckBox>(frame_, "chkBufferMove", -1, i18n::kStrSendToSummation);
  for (const auto& own_text : own_texts_) own_text();
  SetText<ui::CheckBox>(frame_, "chkPlotPoints", -1, i18n::kStrPlotPoints);
  SetText<ui::Frame>(frame_, "fraFeature", -1, i18n::kStrFeatureFrame);
  SetText<ui::CheckBox>(frame_, "chkBestFit", -1, i18n::kStrBestFit);
  SetText<ui::Frame>(frame_, "fraAddInfo", -1, i18n::kStrAdditionalInformation);
  for (int i = 0; i < 3; ++i) {
    frame_.Get<ui::Label>("lblQData", i).SetCaption(i18n::LoadResText(kQDataLabels[i]) + "=");
  }
  auto& types = frame_.Get<ui::ComboBox>("cboFeatureType");
  // Filled only while empty, so repeated calls add no duplicates. Its order must match
  // kFitFeatures.
  if (types.ListCount() == 0) {
    for (const long number : i18n::kStrFitFeatures) types.AddItem(i18n::LoadResText(number));
  }
}

bool OutputPage::Checked(const char* name) const {
  return frame_.Get<ui::CheckBox>(name).Checked();
}

// Output is ready with a file name, or with data going to the summation buffer.
bool OutputPage::OutputReady() const {
  return !frame_.Get<ui::TextBox>("txtFileName").Text().empty() || Checked("chkBufferMove");
}

bool OutputPage::NextEnabled() const {
  const bool feature_missing = frame_.Get<ui::ComboBox>("cboFeatureType").Text().empty() ||
                               frame_.Get<ui::ComboBox>("cboCompType").Text().empty();
  // With best fit checked, both a feature and a compensation type must also be chosen.
  return OutputReady() && !(Checked("chkBestFit") && feature_missing);
}

const OutputFormatChoice* OutputPage::FormatOf(const std::string& name) const {
  // With by_last_three, "PART.DAT" gives "dat", and a name under three characters matches no
  // format.
  const std::string ending =
      variant_.by_last_three
          ? LowerAscii(name.size() >= 3 ? name.substr(name.size() - 3) : std::string())
          : pointfiles::FileExtension(name);
  for (const OutputFormatChoice& format : variant_.formats) {
    if (format.ending == ending) return &format;
  }
  return nullptr;
}

int OutputPage::FormatCode(const std::string& name) const {
  if (const OutputFormatChoice* format = FormatOf(name)) return format->code;
  // No matching format gives -1 with append checked, else 0.
  return frame_.Get<ui::CheckBox>("chkAppendData").Checked() ? -1 : 0;
}

void OutputPage::OnSave() {
  auto& dialog = frame_.FileDialog();
  auto& file_name = frame_.Get<ui::TextBox>("txtFileName");
  dialog.SetFilter(variant_.filter);
  // A .trg name left in the shared dialog is not offered as the output name.
  if (variant_.drop_target_file_name && pointfiles::FileExtension(dialog.FileName()) == "trg") {
    dialog.SetFileName("");
  }
  if (!dialog.FileName().empty()) {
    if (const OutputFormatChoice* format = FormatOf(file_name.Text())) {
      // The pointer difference gives the format's position, and filter indices count from 1. A
      // .dxf name on the target variant gives index 3.
      dialog.SetFilterIndex(static_cast<int>(format - variant_.formats.data()) + 1);
    }
  } else {
    dialog.SetFileName(frame_.DefaultScanFileName());
    dialog.SetFilterIndex(1);
  }
  dialog.SetFlags(kSaveFlags);
  // Cancel raises an error numbered kCancelled, which ends the save quietly; any other error
  // propagates.
  dialog.SetCancelError(true);
  try {
    dialog.ShowSave();
  } catch (const Error& error) {
    if (error.Number() == ui::error_number::kCancelled) return;
    throw;
  }
  const std::string path = dialog.FileName();
  if (!AcceptPath(path)) return;
  // The box shows only the file title, while the agent receives the full path.
  file_name.SetText(dialog.FileTitle());
  if (const auto agent = frame_.Agent()) agent->SetFileName(path);
  frame_.SetNextEnabled(OutputReady());
  if (const OutputFormatChoice* format = FormatOf(file_name.Text())) {
    host::SharedScanSettings().output_format = format->code;
    ShowQDataFields(format->q_data);
  } else {
    host::SharedScanSettings().output_format = FormatCode(file_name.Text());
  }
  // Saving over an existing file hands it to FMC as the old scan data, with a temporary CSV in the
  // host temp directory.
  if (const auto& fmc = frame_.FMC(); fmc && !path.empty() && platform::FileExists(path)) {
    fmc->SetOldScanDataFile(path);
    fmc->SettmpScanDataFile(platform::JoinPath(platform::HostTempDirectory(), kScanDataFile));
  }
  if (!dialog.FileName().empty() && !variant_.fixed_plot_and_append) {
    frame_.Get<ui::CheckBox>("chkAppendData").SetEnabled(true);
  }
}

void OutputPage::OnClear() {
  frame_.Get<ui::TextBox>("txtFileName").SetText("");
  if (const auto agent = frame_.Agent()) agent->SetFileName("");
  if (const auto& fmc = frame_.FMC()) {
    fmc->SetOldScanDataFile("");
    fmc->SettmpScanDataFile("");
  }
  frame_.SetNextEnabled(OutputReady());
  auto& append = frame_.Get<ui::CheckBox>("chkAppendData");
  append.SetEnabled(false);
  // Append was just disabled, so appending is false here, and the setting and FMC are both turned
  // off.
  const bool appending = append.Checked() && append.Enabled();
  host::SharedScanSettings().append_data = appending;
  if (const auto& fmc = frame_.FMC()) fmc->SetAppendScanData(appending);
}

void OutputPage::OnAppendClicked() {
  const bool checked = Checked("chkAppendData");
  host::SharedScanSettings().append_data = checked;
  if (const auto& fmc = frame_.FMC()) fmc->SetAppendScanData(checked);
}

void OutputPage::OnBufferMoveClicked() {
  const bool checked = Checked("chkBufferMove");
  if (const auto& fmc = frame_.FMC()) fmc->SetBufferMove(checked);
  // Summation switches the feature frame and best fit on or off. The feature combo follows best
  // fit's current check.
  frame_.Get<ui::Frame>("fraFeature").SetEnabled(checked);
  frame_.Get<ui::CheckBox>("chkBestFit").SetEnabled(checked);
  frame_.Get<ui::ComboBox>("cboFeatureType").SetEnabled(Checked("chkBestFit"));
  frame_.SetNextEnabled(OutputReady());
}

void OutputPage::OnBestFitClicked() {
  frame_.UpdateNavigation();
  const bool checked = Checked("chkBestFit");
  host::SharedScanSettings().best_fit = checked;
  if (const auto& fmc = frame_.FMC()) fmc->SetBestFit(checked);
  frame_.Get<ui::ComboBox>("cboFeatureType").SetEnabled(checked);
  frame_.Get<ui::ComboBox>("cboCompType").SetEnabled(checked);
  // Checking best fit unchecks and disables these switches. Unchecking re-enables them without
  // restoring their values.
  for (const char* name : taken_by_best_fit_) {
    auto& box = frame_.Get<ui::CheckBox>(name);
    if (checked) box.SetValue(0);
    box.SetEnabled(!checked);
  }
}

void OutputPage::OnFeatureChosen() {
  frame_.UpdateNavigation();
  const int feature = frame_.Get<ui::ComboBox>("cboFeatureType").ListIndex();
  // A ListIndex outside kFitFeatures, such as -1 with nothing chosen, changes nothing.
  if (feature < 0 || feature >= static_cast<int>(kFitFeatures.size())) return;
  if (const auto& fmc = frame_.FMC()) fmc->SetBestFitType(kFitFeatures[feature].best_fit_type);
  FillCompTypes(feature);
  host::SharedScanSettings().fit_feature_type = kFitFeatures[feature].feature_type;
  auto& comps = frame_.Get<ui::ComboBox>("cboCompType");
  comps.SetListIndex(0);  // "off"
}

void OutputPage::FillCompTypes(int feature) {
  auto& comps = frame_.Get<ui::ComboBox>("cboCompType");
  comps.Clear();
  std::vector<std::string> items = {"off"};
  // Directions are offered with a soft probe or when ProbeCompState() is false; otherwise only
  // "off" is listed. A cylinder (position 2) gets off, int and ext.
  const bool compensates = host::SharedScanSettings().soft_probe || !frame_.ProbeCompState();
  if (compensates) {
    std::vector<std::string> more;
    if (feature == kLine) {
      // Without FMC the plane is empty, so a line gets only "off".
      more = LineDirections(frame_.FMC() ? frame_.FMC()->ActivePlane() : std::string());
    } else if (feature == kPlane) {
      more = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};
    } else {
      more = {"int", "ext"};
    }
    items.insert(items.end(), more.begin(), more.end());
  }
  for (std::string& item : items) {
    comps.AddItem(variant_.lower_case_comp_types ? LowerAscii(item) : item);
  }
}

void OutputPage::OnCompTypeChosen() {
  frame_.UpdateNavigation();
  const std::string chosen = frame_.Get<ui::ComboBox>("cboCompType").Text();
  // FMC receives the lower-case text whatever case the variant shows.
  if (const auto& fmc = frame_.FMC()) fmc->SetProbeCompType(LowerAscii(chosen));
}

void OutputPage::ShowQDataFields(bool shown) {
  for (int i = 0; i < 3; ++i) {
    frame_.Get<ui::Label>("lblQData", i).SetVisible(shown);
    frame_.Get<ui::TextBox>("txtQData", i).SetVisible(shown);
  }
  frame_.Get<ui::Frame>("fraAddInfo")
      .SetCaption(
          i18n::LoadResText(shown ? i18n::kStrQDataInformation : i18n::kStrAdditionalInformation));
}

void OutputPage::StoreQData(int index) {
  auto& field = frame_.Get<ui::TextBox>("txtQData", index);
  auto& fields = host::SharedScanSettings().q_data_fields;
  // PART and PIECE travel as fields of the output command, which commas
  // separate: a regional decimal comma is written as a point.
  if (index == 0) fields.part = platform::ToPointDecimal(field.Text());
  if (index == 1) fields.piece = platform::ToPointDecimal(field.Text());
  if (index != 2) return;
  // R text that does not parse is stored as 0, and the field is rewritten in the frame's number
  // format.
  const double r = platform::ParseRegionalNumber(field.Text()).value_or(0);
  field.SetText(platform::FormatNumber(r, frame_.NumberFormat()));
  fields.r = r;
}

}  // namespace kenvar::wizard
