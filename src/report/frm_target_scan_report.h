#pragma once
// The target scan report dialog (frmTargetScanReport): the points of a
// finished target scan against their targets. It reads the run's target
// file and actual point file, pairs the points by their order, lists each
// pair's actual, nominal and deviation values with its tolerance class, and
// shows the deviation plot drawn by the agent's plot server. OK hands the
// chosen tolerances, view and report options to the agent, stores the
// operator's defaults and appends the tolerance ("DV 8,2,", "DV 8,3,") and
// identification ("ID ") records to the command list.
//
// Created for one Invoke and unloaded before Invoke returns. A target file
// that cannot be read closes the dialog: Invoke returns 2 and
// TargetFileFailed() tells the caller the run's report failed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/scan_agent.h"
#include "report/plot_views.h"
#include "report/report_text.h"
#include "results/run_results.h"
#include "ui/form.h"

namespace kenvar::report {

inline constexpr const char* kTargetScanReportName = "frmTargetScanReport";
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
// The number of the error a dialog raises when its agent cannot serve it.
inline constexpr long kErrorNoAgent = 5000;

class FrmTargetScanReport : public ui::Form {
 public:
  FrmTargetScanReport();

  // 1 OK, 2 Cancel (also after any failure). The agent passes mode 0 and
  // false for both switches; the large-font switch is the screen scaler's
  // touch-screen setting.
  int Invoke(int iMode, std::shared_ptr<host::ScanAgent> objNewAgent, bool bTouchScreen,
             bool bLargeFont);

  // The actual file's units after the dialog closed.
  bool FileInch() const { return file_inch_; }
  bool TargetFileFailed() const { return target_failed_; }
  // The actual file could not be read (wholly or from some row on).
  bool ActualFileFailed() const { return actual_failed_; }
  std::int32_t PairCount() const { return pair_count_; }
  int ViewNumber() const { return view_no_; }
  // The first activation has read the files and filled the list.
  bool Ready() const { return ready_; }
  // After OK: every pair compared with the tolerances accepted, and the
  // identification entered ("" when none), as the list showed them. The
  // pairs are handed over: none are left. Once the dialog has unloaded (its
  // list lets go of the pairs it showed), a long list is not copied.
  std::vector<results::TargetPair> TakeAcceptedPairs();
  const std::string& AcceptedId() const { return accepted_id_; }

 protected:
  void ReleaseReferences() override;

 private:
  // Layout and loading (frm_target_scan_report_layout.cpp).
  void BuildControls();
  void BuildSetupPage();
  void BuildPlotPage();
  void OnLoad();
  void SetTexts();
  void PlaceButtonsAndWindow();
  void WireEvents();
  void WireToleranceBox(int index);

  // Invoke's steps.
  void Prepare(const std::shared_ptr<host::ScanAgent>& agent);
  void LoadDefaults();
  void SaveDefaults();
  void AppendRecords();
  void Append(const std::string& record);

  // Reading and computing.
  void OnActivate();
  void ReadFiles();
  std::int32_t ReadActualFile(bool want_inch);
  void Compute();
  Tolerances BoxTolerances() const;
  std::string ToleranceFormat() const;

  // Pages and the plot (frm_target_scan_report_events.cpp).
  void ShowPage(int page, bool visible);
  void OnTabBeforeClick(int& cancel);
  void OnTabClick();
  void DrawPlot();
  void OnToleranceLostFocus(int index);
  void OnMagnificationLostFocus();
  void OnViewClick();
  void OnUnitsClick(int index);
  void OnShowValuesClick();
  void OnTolerancesSet();
  void OnOk();
  void KeepAccepted(const Tolerances& tolerances);
  void OnCancel();
  void OnHelp();
  bool FilesSet() const { return target_set_ && actual_set_; }

  std::shared_ptr<host::ScanAgent> agent_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::shared_ptr<host::Context> context_;
  std::string target_file_;
  std::string actual_file_;
  bool touch_screen_ = false;
  bool large_font_ = false;
  int result_ = kResultCancel;
  std::int32_t pair_count_ = 0;
  bool target_set_ = false;
  bool actual_set_ = false;
  bool tolerances_changed_ = false;
  int view_no_ = 0;
  bool file_inch_ = false;
  bool help_available_ = false;
  bool activated_ = false;
  bool ready_ = false;
  bool target_failed_ = false;
  bool actual_failed_ = false;
  int page_ = 1;  // the page shown
  PlotFailureNotice plot_notice_;
  // The pairs the list shows (it shares them) and their tolerances; the
  // accepted pairs are the same when OK finds the same tolerances.
  std::shared_ptr<std::vector<results::TargetPair>> compared_;
  Tolerances compared_with_;
  std::shared_ptr<std::vector<results::TargetPair>> accepted_pairs_;
  std::string accepted_id_;
};

}  // namespace kenvar::report
