// Opening the inspection report, the buttons that end it and the records
// appended for an accepted report.
#include "inspection/form_inspection_rpt.h"

#include <vector>

#include "host/scan_settings.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "inspection/automatic_nominals.h"
#include "inspection/feature_name_rules.h"
#include "inspection/id_history.h"
#include "inspection/layout_defaults.h"
#include "inspection/mod_rpt_results.h"
#include "inspection/program_information.h"
#include "inspection/report_format.h"
#include "inspection/result_tables.h"
#include "platform/error.h"
#include "platform/reg_entry.h"
#include "platform/text_util.h"
#include "pointfiles/feature_types.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/event_loop.h"

namespace kenvar::inspection {

namespace {

// The list index LoadLayout selects in cboCharClass on every opening; it ends up after the comma
// of the SF record unless the operator picks another class.
constexpr int kPreselectedCharClass = 2;
// The program information file section where NameAccepted marks each accepted name with the value
// "1".
constexpr const char* kSupportFunctionsSection = "SupportFunctions";

// The kind of feature a host type code measures, as results name it.
results::FeatureKind ResultsFeatureKind(long type) {
  using results::FeatureKind;
  if (type == 1) return FeatureKind::kPoint;
  if (type == 2) return FeatureKind::kPlane;
  if (type == 3) return FeatureKind::kLine;
  // Types 16 and up, such as 19 or 5001, and any code below 1 fall through to kOther.
  if (type >= 4 && type <= 6) return FeatureKind::kCircle;
  if (type >= 7 && type <= 9) return FeatureKind::kSphere;
  if (type >= 10 && type <= 12) return FeatureKind::kCylinder;
  if (type >= 13 && type <= 15) return FeatureKind::kCone;
  return FeatureKind::kOther;
}

// Every report message carries the report's title resource; without options it shows just an OK
// button.
void ShowTitled(const i18n::MessageText& text, int options = i18n::message_options::kOkOnly) {
  i18n::ShowMessage(text, options, i18n::LoadResText(i18n::kStrReportMessageTitle));
}

}  // namespace

// The activation callback may fire many times, but OnFirstActivate acts once; the unload callback
// can restore host values, which RestoreHostValues does only for a cancelled report.
FormInspectionRpt::FormInspectionRpt() : ui::Form(kFormInspectionRptName) {
  BuildControls();
  WireEvents();
  on_activate = [this] { OnFirstActivate(); };
  on_unload = [this](int&) { RestoreHostValues(); };
}

std::int16_t FormInspectionRpt::Invoke(int mode, const std::shared_ptr<host::ScanAgent>& agent,
                                       std::string& feature_name, bool touch_screen,
                                       bool large_font, SavedRows& save_rows,
                                       SavedColumns& save_columns) {
  (void)touch_screen;
  // Starting at kCancel means any end of the modal loop where no OK, Repeat or Remeasure handler
  // set the result counts as a cancel.
  result_ = report_result::kCancel;
  try {
    Open(mode, agent, large_font, save_rows, save_columns);
    ShowModal();
    if (result_ == report_result::kOk || result_ == report_result::kRepeat) {
      // OnOk and OnRepeat only hide the form, so its controls still hold the operator's entries
      // once ShowModal returns.
      feature_name = platform::TrimBlanks(Get<ui::TextBox>("txtFeatureName").Text());
      // Records are appended before KeepAccepted, so the kept feature reflects the layout as
      // AppendReportRecords left it.
      AppendReportRecords();
      KeepAccepted(feature_name);
    }
    if (result_ == report_result::kRepeat || result_ == report_result::kRemeasure) {
      // Refilling lets the caller open the next report with this report's rows and columns.
      RefillCollections(save_rows, save_columns);
    }
  } catch (const ui::StuckRun&) {
    // StuckRun passes through untouched instead of becoming an error message like other errors.
    throw;
  } catch (const Error& error) {
    // A failure while opening or appending becomes a cancel, so the restore below puts the host's
    // result array back.
    result_ = report_result::kCancel;
    i18n::ShowErrorMessage(error);
  }
  // RestoreHostValues guards against a second run, so the later unload callback changes nothing.
  if (result_ == report_result::kCancel) RestoreHostValues();
  Unload();
  return result_;
}

void FormInspectionRpt::Terminate() {
  result_ = report_result::kCancel;
  RestoreHostValues();
  Unload();
}

void FormInspectionRpt::Open(int mode, const std::shared_ptr<host::ScanAgent>& agent,
                             bool large_font, const SavedRows& save_rows,
                             const SavedColumns& save_columns) {
  (void)mode;
  agent_ = agent;
  // All three host objects are required; if one is missing, the Error goes to Invoke's catch while
  // opened_ is still false, so no restore is tried.
  fmc_ = agent->FMC();
  mlb_ = agent->MLB();
  context_ = agent->Context();
  if (!fmc_ || !mlb_ || !context_) {
    throw Error(5000, "FormInspectionRpt.Invoke", "the agent has no host objects");
  }
  PlaceOnLoad(large_font);
  std::vector<std::string> type_names;
  pointfiles::FeatureTypeNames(type_names);
  Get<ui::TextBox>("txtFeatureName").SetMaxLength(FeatureNameLimit(context_->HostMlbVersion()));
  information_file_ = context_->ProgramInformationFile();
  // A missing information file only informs the operator; the report still opens, and NameAccepted
  // then writes no used-name mark.
  if (platform::TrimBlanks(information_file_).empty()) {
    ShowTitled(i18n::ResMessage(i18n::kStrNoProgramInformationFile),
               i18n::message_options::kInformation);
  }
  // A non-positive S4 falls back to type 1.
  feature_type_ = mlb_->S4() > 0 ? mlb_->S4() : 1;
  // Type names are read two entries past the type code, so type 4 uses entry 6; an index past the
  // list leaves the caption empty.
  const std::size_t name_entry = static_cast<std::size_t>(feature_type_) + 2;
  Get<ui::Label>("lblFeatureType")
      .SetCaption(name_entry < type_names.size() ? type_names[name_entry] : std::string());
  linear_decimals_ = static_cast<std::int16_t>(mlb_->S6A(1));
  angular_decimals_ = static_cast<std::int16_t>(mlb_->S6A(2));
  // The sequence label shows S6A(0) plus one, for example 7 when S6A(0) is 6.
  Get<ui::Label>("lblSeqNum").SetCaption(std::to_string(mlb_->S6A(0) + 1));
  sequence_ = NextFeatureSequence(information_file_, feature_type_);
  default_name_ = DefaultFeatureName(feature_type_, sequence_);
  user_key_ = context_->UserKey();
  LoadLayout(save_rows, save_columns);
  // The snapshot is taken before ApplyAutomaticNominals writes to the host, so a cancel also
  // removes the automatic nominals.
  initial_ = ReadResultArray(*mlb_);
  working_ = initial_;
  // Set before nominals and recomputation so the guarded handlers and RestoreHostValues treat the
  // report as open from here on.
  opened_ = true;
  ApplyAutomaticNominals();
  RecomputeAllRows();
  UpdateScrollRange();
  RedrawGrid();
  // Keeping this default name unchanged is what makes AppendReportRecords record the sequence
  // number.
  Get<ui::TextBox>("txtFeatureName").SetText(default_name_);
  FillIdHistory();
  // With the automatic feature mode off the operator may measure again.
  const bool auto_feature = agent->AutoFeatureMode();
  Get<ui::CommandButton>("cmdRepeat").SetVisible(!auto_feature);
  Get<ui::CommandButton>("cmdRemeasure").SetVisible(!auto_feature);
  // The feature list shows only in automatic feature mode, exactly when Repeat and Remeasure are
  // hidden.
  Get<ui::ComboBox>("cboFeatures").SetVisible(auto_feature);
}

// Asks LoadReportLayout for the user's layout of this feature type, tolerancing mode and first
// axis, given the saved collections. It then copies its headings, column titles and grid rows into
// the controls.
void FormInspectionRpt::LoadLayout(const SavedRows& save_rows, const SavedColumns& save_columns) {
  platform::RegEntry registry;
  LayoutRequest request;
  request.user_key = user_key_;
  request.feature_type = feature_type_;
  request.limit_tolerancing = mlb_->LimitTolerancing();
  request.first_axis = mlb_->s1();
  request.saved_rows = save_rows;
  request.saved_columns = save_columns;
  layout_ = LoadReportLayout(registry, request);
  const ReportHeadings& headings = layout_.headings;
  Check("chkFeatureName").SetValue(headings.feature_name ? 1 : 0);
  Check("chkFeatureType").SetValue(headings.feature_type ? 1 : 0);
  Check("chkSeqNum").SetValue(headings.seq_num ? 1 : 0);
  Check("chkIDData").SetValue(headings.id_data ? 1 : 0);
  Check("chkShowValues").SetValue(headings.display_values ? 1 : 0);
  Check("chkColHead").SetValue(headings.column_titles ? 1 : 0);
  Check("chkShowGraph").SetValue(headings.feature_graph ? 1 : 0);
  // The form plot box always starts unchecked, whatever the saved headings say.
  Check("chkShowForm").SetValue(0);
  // Both click handlers run after the boxes are set, so the controls that depend on them match the
  // loaded headings.
  OnShowValuesClick();
  OnIdDataClick();
  Get<ui::ComboBox>("cboCharClass").SetListIndex(kPreselectedCharClass);
  for (int box = 0; box < kGridColumns; ++box) {
    // A negative column entry is an unused box and shows the unused title.
    ColumnTitle(box).SetText(layout_.columns[box] >= 0
                                 ? layout_.results.GetColName(layout_.columns[box])
                                 : i18n::LoadResText(i18n::kStrUnusedTitle));
  }
  // Each grid row caches the report row it shows; a negative tag marks a row that cell handlers
  // skip.
  for (int row = 0; row < kGridRows; ++row) row_tags_[row] = RowAtGridRow(row);
}

void FormInspectionRpt::ApplyAutomaticNominals() {
  for (const NominalValue& nominal : AutomaticNominals(*fmc_, feature_type_)) {
    // Each nominal goes into both the report copy and the host, so the two agree before
    // recomputation.
    working_[nominal.da_index][kNominalColumn] = nominal.value;
    mlb_->SetS(nominal.da_index, kNominalColumn, nominal.value);
  }
}

void FormInspectionRpt::RecomputeAllRows() {
  for (int da = 0; da < host::kResultRows; ++da) {
    // A row the host refuses to recompute keeps the deviation and out-of-tolerance values read at
    // opening.
    if (!Recompute(da)) continue;
    working_[da][kDeviationColumn] = mlb_->s(da, kDeviationColumn);
    working_[da][kOutOfTolColumn] = mlb_->s(da, kOutOfTolColumn);
  }
}

void FormInspectionRpt::FillIdHistory() {
  platform::RegEntry registry;
  id_history_ = ReadIdHistory(registry);
  auto& list = Get<ui::ComboBox>("cboIDData");
  list.Clear();
  for (const auto& text : id_history_) list.AddItem(text);
}

// The first activation adds the form plot tab where the feature has one and
// shows the Format tab.
void FormInspectionRpt::OnFirstActivate() {
  // Runs only once, and only after Open succeeded.
  if (activated_once_ || !opened_) return;
  activated_once_ = true;
  // The form plot tab is added only for features where HasFormPlot holds.
  form_plot_tab_ = HasFormPlot();
  if (form_plot_tab_) {
    Get<ui::TabStrip>("tabReport")
        .AddTab("FormPlot", i18n::LoadResText(i18n::kStrFormPlotTab),
                i18n::LoadResText(i18n::kStrFormPlotTabTip));
  }
  OnShowValuesClick();
  ShowFormatTab();
}

// Refuses a name FeatureNameRefused rejects, and asks before reusing a name marked "1" in the
// information file. Either way out returns focus to the name box and keeps the report open. An
// accepted name is then marked as used.
bool FormInspectionRpt::NameAccepted() {
  auto& name_box = Get<ui::TextBox>("txtFeatureName");
  const std::string name(platform::TrimBlanks(name_box.Text()));
  if (FeatureNameRefused(name, default_name_)) {
    ShowTitled(i18n::ResMessage(i18n::kStrFeatureNameRejected),
               i18n::message_options::kInformation);
    FocusOn(name_box);
    return false;
  }
  const std::string key = SupportFunctionKey(name);
  // Only the exact value "1" counts as in use.
  if (ReadProgramValue(information_file_, kSupportFunctionsSection, key) == "1") {
    const int answer = i18n::ShowMessage(i18n::ResMessage(i18n::kStrFeatureNameInUse, name),
                                         i18n::message_options::kYesNo,
                                         i18n::LoadResText(i18n::kStrReportMessageTitle));
    if (answer != i18n::message_result::kYes) {
      FocusOn(name_box);
      return false;
    }
  }
  if (!platform::TrimBlanks(information_file_).empty()) {
    // The mark is written on acceptance, before any record is appended, and only when an
    // information file is named.
    WriteProgramValue(information_file_, kSupportFunctionsSection, key, "1");
  }
  return true;
}

void FormInspectionRpt::OnOk() {
  // A refused name leaves result_ unchanged and the dialog open.
  if (!NameAccepted()) return;
  result_ = report_result::kOk;
  host::SharedScanSettings().show_fit_plot = Check("chkShowForm").Checked();
  // Hiding instead of unloading lets Invoke read the controls after ShowModal returns.
  Hide();
}

void FormInspectionRpt::OnRepeat() {
  // Repeat sets no fit plot flag here; AppendReportRecords sets it for both OK and Repeat.
  if (!NameAccepted()) return;
  result_ = report_result::kRepeat;
  Hide();
}

void FormInspectionRpt::OnRemeasure() {
  // Remeasure skips the name check and appends nothing; Invoke only refills the collections.
  result_ = report_result::kRemeasure;
  Hide();
}

void FormInspectionRpt::OnCancel() {
  result_ = report_result::kCancel;
  // This unloads at once; Invoke's later restore and unload then find the work done.
  RestoreHostValues();
  Unload();
}

// Every value the dialog changed in the host's result array goes back to
// what it was when the report opened.
void FormInspectionRpt::RestoreHostValues() {
  // No restore happens before Open finished, more than once, or without the host's array.
  if (!opened_ || host_values_restored_ || !mlb_) return;
  // OK, Repeat and Remeasure keep the operator's entries in the host.
  if (result_ != report_result::kCancel) return;
  host_values_restored_ = true;
  RestoreResultArray(*mlb_, initial_);
}

void FormInspectionRpt::AppendRecord(const std::string& command) {
  // A zero return is reported as a failed append, and the remaining records are still appended.
  if (fmc_->AppendRecord(1, command) == 0) {
    ShowTitled(i18n::ResMessage(i18n::kStrCommandNotAppended));
  }
}

void FormInspectionRpt::AppendReportRecords() {
  // Headings are synced and saved as the user's defaults before any record is appended. The
  // records then go in this order: changed values, SF, ID, and RP when values are shown.
  SyncHeadings();
  platform::RegEntry registry;
  SaveHeadingDefaults(registry, user_key_, layout_.headings);
  // Only values that differ between the opening snapshot and the working copy produce records.
  for (const std::string& record : ChangedValueRecords(initial_, working_)) AppendRecord(record);
  const std::string name(platform::TrimBlanks(Get<ui::TextBox>("txtFeatureName").Text()));
  // For a name ABC and class index 2 the record is "SF ABC,2".
  AppendRecord("SF " + name + "," + std::to_string(Get<ui::ComboBox>("cboCharClass").ListIndex()));
  RecordIdText();
  if (Check("chkShowValues").Checked()) {
    // The format layout is restored and the headings synced again, so the RP text describes the
    // layout RestoreFormatLayout leaves.
    RestoreFormatLayout();
    SyncHeadings();
    AppendRecord("RP " + ReportFormatText(layout_));
  }
  host::SharedScanSettings().show_fit_plot = Check("chkShowForm").Checked();
  // Only a kept default name records its sequence number in the information file.
  if (name == default_name_) RecordFeatureSequence(information_file_, feature_type_, sequence_);
}

void FormInspectionRpt::RecordIdText() {
  const std::string text = Get<ui::TextBox>("txtID").Text();
  // Nothing is kept or appended when ID data is unchecked or the text is empty; the text is not
  // trimmed.
  if (!Check("chkIDData").Checked() || text.empty()) return;
  // The history is updated and saved before the ID record is appended.
  RememberId(id_history_, text);
  platform::RegEntry registry;
  SaveIdHistory(registry, id_history_);
  AppendRecord("ID " + text);
}

void FormInspectionRpt::KeepAccepted(const std::string& feature_name) {
  results::InspectedFeature feature;
  feature.kind = ResultsFeatureKind(feature_type_);
  feature.type = feature_type_;
  feature.name = feature_name;
  const RptResults& rows = layout_.results;
  // Walks the selected rows in report order and skips rows with no DA index, so the feature lists
  // the rows as the report ordered them.
  for (std::int16_t order = 0; order < rows.RowsSelected(); ++order) {
    const std::int16_t index = rows.RowOrderToIndex(order);
    const int da = rows.GetDAIndex(index);
    if (da < 0) continue;
    const ResultRowValues& values = working_[static_cast<std::size_t>(da)];
    const std::string mnemonic = rows.GetRowMnemonic(index);
    feature.rows.push_back({mnemonic, IsAngularDAIndex(da), IsToleranceOnlyRow(mnemonic),
                            values[kActualColumn], values[kNominalColumn], values[kPlusTolColumn],
                            values[kMinusTolColumn], values[kDeviationColumn],
                            values[kOutOfTolColumn]});
  }
  accepted_feature_ = std::move(feature);
  const std::string id = Get<ui::TextBox>("txtID").Text();
  // Text typed while ID data is unchecked is dropped, and the accepted ID stays empty.
  accepted_id_ = Check("chkIDData").Checked() ? id : std::string();
}

void FormInspectionRpt::RefillCollections(SavedRows& save_rows, SavedColumns& save_columns) const {
  // A saved Format-tab layout takes precedence over the current one; the copy is needed because
  // the optional may be empty.
  const ReportLayout layout = saved_format_ ? *saved_format_ : layout_;
  save_columns.assign(layout.columns.begin(), layout.columns.end());
  save_rows.clear();
  // Rows are stored in report order, so three selected rows give three indices, first row first.
  for (std::int16_t order = 0; order < layout.results.RowsSelected(); ++order) {
    save_rows.push_back(layout.results.RowOrderToIndex(order));
  }
}

// Drops the four host references so the form no longer keeps the host objects alive.
void FormInspectionRpt::ReleaseReferences() {
  agent_.reset();
  fmc_.reset();
  mlb_.reset();
  context_.reset();
}

}  // namespace kenvar::inspection
