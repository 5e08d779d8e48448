/*
 * Drives a report dialog for a scan run: it reads the target and actual files the scan agent
 * names, pairs them and lists each pair compared against plus and minus tolerances. Invoke
 * prepares the host objects, loads saved defaults and shows the dialog modally; the first
 * activation reads the files and fills the list. On OK the defaults are saved and tolerance and ID
 * records appended through fmc_; KeepAccepted and TakeAcceptedPairs hand the pairs out.
 */
#include "report/frm_target_scan_report.h"

#include <exception>
#include <utility>

#include "host/scan_settings.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "platform/help.h"
#include "platform/number_format.h"
#include "platform/number_text.h"
#include "pointfiles/file_error_messages.h"
#include "pointfiles/list_extremes.h"
#include "pointfiles/point_rows.h"
#include "pointfiles/text_routines.h"
#include "report/report_defaults.h"
#include "report/result_list.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/event_loop.h"
#include "ui/lifetime.h"

namespace kenvar::report {
namespace {

std::string ReportTitle() {
  return i18n::LoadResText(i18n::kStrReportMessageTitle);
}

void SetPointer(int pointer) {
  ui::Screen().SetMousePointer(pointer);
}

}  // namespace

// Each call starts from cancel, page 1 and unchanged tolerances; any Error or std::exception from
// preparing, showing or saving becomes a message box and a cancel result.
int FrmTargetScanReport::Invoke(int iMode, std::shared_ptr<host::ScanAgent> objNewAgent,
                                bool bTouchScreen, bool bLargeFont) {
  const auto alive = ui::KeepAlive(*this);
  touch_screen_ = bTouchScreen;
  large_font_ = bLargeFont;
  result_ = kResultCancel;
  tolerances_changed_ = false;
  page_ = 1;
  try {
    Prepare(objNewAgent);
    help_available_ = platform::SelectHelpFile(context_->Language(), "QN");
    // A missing program information file only informs; the dialog still opens.
    if (context_->ProgramInformationFile().empty()) {
      i18n::ShowMessage(i18n::ResMessage(i18n::kStrNoProgramInformationFile),
                        i18n::message_options::kInformation, ReportTitle());
    }
    LoadDefaults();
    SetPointer(ui::mouse_pointer::kHourglass);
    ShowModal();
    if (result_ == kResultOk) {
      SaveDefaults();
      AppendRecords();
    }
  } catch (const ui::StuckRun&) {
    throw;
  } catch (const Error& error) {
    i18n::ShowErrorMessage(error, ReportTitle());
    result_ = kResultCancel;
  } catch (const std::exception& error) {
    i18n::ShowMessage(error.what(), i18n::message_options::kCritical, ReportTitle());
    result_ = kResultCancel;
  }
  SetPointer(ui::mouse_pointer::kDefault);
  Unload();
  return result_;
}

// Refuses a null agent or one lacking any of its three host objects. The file names come from the
// agent and their boxes are disabled with the browse buttons hidden.
void FrmTargetScanReport::Prepare(const std::shared_ptr<host::ScanAgent>& agent) {
  if (!agent) throw Error(kErrorNoAgent, kTargetScanReportName, "no scan agent");
  agent_ = agent;
  fmc_ = agent->FMC();
  mlb_ = agent->MLB();
  context_ = agent->Context();
  if (!fmc_ || !mlb_ || !context_) {
    throw Error(kErrorNoAgent, kTargetScanReportName, "the scan agent has no host objects");
  }
  // The run's files, as the agent names them.
  target_file_ = agent->RunTargetFile();
  actual_file_ = agent->RunDataFile();
  Get<ui::CommandButton>("cmdBrowse1").SetVisible(false);  // loads the dialog
  Get<ui::CommandButton>("cmdBrowse2").SetVisible(false);
  auto& target = Get<ui::TextBox>("txtTargetFileSpec");
  target.SetText(target_file_);
  target.SetEnabled(false);
  auto& actual = Get<ui::TextBox>("txtCSVFile");
  actual.SetText(actual_file_);
  actual.SetEnabled(false);
  auto& ok = Get<ui::CommandButton>("cmdOK");
  ok.SetDefault(true);
  ok.SetEnabled(true);
  target_set_ = true;
  actual_set_ = true;
  file_inch_ = mlb_->Inches();
  Get<ui::Frame>("fraActFileUnits").SetEnabled(FilesSet());
  for (int index = 0; index < 2; ++index) {
    Get<ui::OptionButton>("optUnits", index).SetEnabled(FilesSet());
  }
}

void FrmTargetScanReport::LoadDefaults() {
  const HeadingDefaults defaults = LoadHeadingDefaults(context_->UserKey());
  Get<ui::CheckBox>("chkIDData").SetValue(defaults.id_data ? 1 : 0);
  Get<ui::CheckBox>("chkColHead").SetValue(0);
  Get<ui::CheckBox>("chkShowValues").SetValue(defaults.display_values ? 1 : 0);
  Get<ui::CheckBox>("chkColHead").SetValue(defaults.column_titles ? 1 : 0);
  Get<ui::CheckBox>("chkShowForm").SetValue(0);
  host::SharedScanSettings().show_fit_plot = false;

  // The host's two values become the plus and minus tolerances, handed back to the agent as text
  // and shown in the boxes in the length format.
  const Tolerances tolerances{mlb_->s(8, 2), mlb_->s(8, 3)};
  agent_->SetsPlusTol(platform::RealText(tolerances.plus));
  agent_->SetsMinusTol(platform::RealText(tolerances.minus));
  const std::string format = ToleranceFormat();
  Get<ui::TextBox>("txtTolData", 0).SetText(platform::FormatNumber(tolerances.plus, format));
  Get<ui::TextBox>("txtTolData", 1).SetText(platform::FormatNumber(tolerances.minus, format));
  tolerances_changed_ = false;
  auto& settings = host::SharedScanSettings();
  const double largest = pointfiles::MaxOfList(tolerances.plus, tolerances.minus);
  // With a largest tolerance of 0.05 the magnification is 20; with no positive tolerance it is 0
  // rather than a division by zero.
  settings.magnification = largest > 0 ? 1 / largest : 0;
  Get<ui::TextBox>("txtMagnification")
      .SetText(platform::FormatNumber(settings.magnification, format));

  auto& history = Get<ui::ComboBox>("cboIDData");
  for (const std::string& entry : LoadIdHistory()) history.AddItem(entry);
}

// A failed save is shown and swallowed so AppendRecords still runs after it.
void FrmTargetScanReport::SaveDefaults() {
  HeadingDefaults defaults;
  defaults.id_data = Get<ui::CheckBox>("chkIDData").Checked();
  defaults.display_values = Get<ui::CheckBox>("chkShowValues").Checked();
  defaults.column_titles = Get<ui::CheckBox>("chkColHead").Checked();
  try {
    SaveHeadingDefaults(context_->UserKey(), defaults);
  } catch (const Error& error) {
    // The operator's defaults are lost, not the report's records.
    i18n::ShowErrorMessage(error, ReportTitle());
  }
}

// The tolerance records, then the identification with its history. Numbers
// in records always use ".", whatever the operator's separator.
void FrmTargetScanReport::AppendRecords() {
  // The tolerances come from the boxes as typed, not from the host, and both DV records are
  // appended even when the ID is skipped.
  const Tolerances tolerances = BoxTolerances();
  Append("DV 8,2," + platform::RealText(tolerances.plus));
  Append("DV 8,3," + platform::RealText(tolerances.minus));
  const std::string id = Get<ui::TextBox>("txtID").Text();
  // An ID is appended only when its check box is set and the box is not empty.
  if (!Get<ui::CheckBox>("chkIDData").Checked() || id.empty()) return;
  auto& history = Get<ui::ComboBox>("cboIDData");
  std::vector<std::string> entries;
  for (int i = 0; i < history.ListCount(); ++i) entries.push_back(history.List(i));
  // The history is stored only when AddToIdHistory reports a change; a failed store is shown and
  // the ID record still goes out.
  if (AddToIdHistory(entries, id)) {
    try {
      StoreIdHistory(entries);
    } catch (const Error& error) {
      i18n::ShowErrorMessage(error, ReportTitle());
    }
  }
  Append("ID " + id);
}

void FrmTargetScanReport::Append(const std::string& record) {
  // A zero return means the record was not appended; the message is shown and the next record is
  // still tried.
  if (fmc_->AppendRecord(1, record) == 0) {
    i18n::ShowMessage(i18n::ResMessage(i18n::kStrCommandNotAppended),
                      i18n::message_options::kOkOnly, ReportTitle());
  }
}

void FrmTargetScanReport::OnActivate() {
  // Acts on the first activation only, and not at all without an agent (before Prepare or after
  // ReleaseReferences).
  if (activated_ || !agent_) return;
  activated_ = true;
  ReadFiles();
  if (target_failed_) return;
  ShowPage(1, true);
  view_no_ = ViewOfPlane(fmc_->ActivePlane(), view_no_);
  Get<ui::TextBox>("txtID").SetMaxLength(static_cast<int>(kIdLength));
  ui::BringWindowToTop(*this);
  SetPointer(ui::mouse_pointer::kDefault);
  ready_ = true;
}

// Only rows of this read are paired: a failed read keeps the rows completed
// before the failure, and a file that cannot be read at all pairs nothing.
void FrmTargetScanReport::ReadFiles() {
  SetPointer(ui::mouse_pointer::kHourglass);
  const pointfiles::ScopedFileErrorMessages file_errors;
  const bool want_inch = mlb_->Inches();
  const pointfiles::RowsRead targets = pointfiles::ReadTargetRows(target_file_, want_inch);
  // Without targets there is nothing to pair: the count and pairs are dropped, the list cleared
  // and the dialog unloaded.
  if (targets.failed) {
    target_failed_ = true;
    pair_count_ = 0;
    compared_.reset();
    Get<ui::ListView>("lvwOutput").Clear();
    SetPointer(ui::mouse_pointer::kDefault);
    Unload();
    return;
  }
  const std::int32_t actuals = ReadActualFile(want_inch);
  // The actual rows count even when the actual read failed, so the rows it completed are still
  // paired.
  pair_count_ = static_cast<std::int32_t>(pointfiles::MinOfList(targets.rows, actuals));
  Compute();
  SetPointer(ui::mouse_pointer::kDefault);
}

std::int32_t FrmTargetScanReport::ReadActualFile(bool want_inch) {
  actual_failed_ = true;
  const auto format = pointfiles::FormatOfExtension(pointfiles::FileExtension(actual_file_));
  // An unknown extension, or one naming the target format, cannot hold actual points; nothing is
  // read and no actual rows are counted.
  if (!format || *format == pointfiles::PointFormat::kTarget) {
    i18n::ShowMessage(i18n::ResMessage(i18n::kStrActualFileNotReadable, actual_file_),
                      i18n::message_options::kCritical, ReportTitle());
    return 0;
  }
  const pointfiles::RowsRead actuals =
      pointfiles::ReadActualRows(*format, actual_file_, want_inch, file_inch_);
  actual_failed_ = actuals.failed;
  return actuals.rows;
}

// The pairs compared once, without text; the list makes a row's texts when
// it is read.
void FrmTargetScanReport::Compute() {
  SetPointer(ui::mouse_pointer::kHourglass);
  const Tolerances tolerances = BoxTolerances();
  compared_ =
      std::make_shared<std::vector<results::TargetPair>>(ComparedPairs(pair_count_, tolerances));
  compared_with_ = tolerances;
  FillResultList(Get<ui::ListView>("lvwOutput"), compared_, tolerances, agent_->LinearFormat());
  SetPointer(ui::mouse_pointer::kDefault);
}

// As the list shows them, unless the tolerances were typed and not yet
// applied.
void FrmTargetScanReport::KeepAccepted(const Tolerances& tolerances) {
  // compared_with_ equal to the given tolerances means the list's pairs are reused; otherwise the
  // pairs are compared again with them.
  const bool listed = compared_ && tolerances == compared_with_;
  accepted_pairs_ = listed ? compared_
                           : std::make_shared<std::vector<results::TargetPair>>(
                                 ComparedPairs(pair_count_, tolerances));
  const bool id_checked = Get<ui::CheckBox>("chkIDData").Checked();
  accepted_id_ = id_checked ? Get<ui::TextBox>("txtID").Text() : std::string();
}

Tolerances FrmTargetScanReport::BoxTolerances() const {
  const auto number = [this](int index) {
    // Text that does not parse in the operator's number format counts as 0.
    return platform::ParseRegionalNumber(Get<ui::TextBox>("txtTolData", index).Text()).value_or(0);
  };
  return {number(0), number(1)};
}

// "##0." followed by one "0" per decimal of lengths.
std::string FrmTargetScanReport::ToleranceFormat() const {
  const long decimals = mlb_ ? mlb_->S6A(1) : 0;
  // 3 decimals give "##0.000"; no mlb_ or a negative count gives "##0.".
  return "##0." + std::string(static_cast<std::size_t>(decimals > 0 ? decimals : 0), '0');
}

std::vector<results::TargetPair> FrmTargetScanReport::TakeAcceptedPairs() {
  // Hands the pairs out once; a second call returns an empty vector.
  const auto accepted = std::exchange(accepted_pairs_, nullptr);
  if (!accepted) return {};
  // Another owner, such as compared_ and the list, still needs them, so they are copied; a sole
  // owner is moved out.
  if (accepted.use_count() > 1) return *accepted;  // the list still shows them
  return std::move(*accepted);
}

// The list lets go of its rows with the dialog, as a list of a form that
// unloads does, and so of the pairs it shared.
void FrmTargetScanReport::ReleaseReferences() {
  Get<ui::ListView>("lvwOutput").Clear();
  compared_.reset();
  agent_.reset();
  fmc_.reset();
  mlb_.reset();
  context_.reset();
}

}  // namespace kenvar::report
