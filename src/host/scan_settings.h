#pragma once
// host::ScanSettings: the one process-wide record shared by both scan agents,
// both wizards and the report and plot dialogs. Each field names who writes
// it; everyone else only reads it. SharedScanSettings() is that record.
// Everything runs on the user-interface thread, so there is no locking.
// Tests start from a clean record with `SharedScanSettings() = {};`.

#include <memory>
#include <string>

namespace kenvar::host {

class PlotServer;

// Fit feature types of the wizards' feature type list.
inline constexpr int kFitPlane = 2;
inline constexpr int kFitLine = 3;
inline constexpr int kFitCircle = 5;
inline constexpr int kFitSphere = 8;
inline constexpr int kFitCylinder = 11;
inline constexpr int kFitCone = 14;
inline constexpr int kFitEllipse = 17;

// Header values of a Q-Data output file (the unknown-scan wizard's
// additional-information fields txtQData(0..2)).
struct QDataFields {
  std::string part;
  std::string piece;
  double r = 0;
};

struct ScanSettings {
  // Fit a feature and show the inspection report after the run. Wizards'
  // chkBestFit; cleared by the known-scan agent at run start.
  bool best_fit = false;
  // The wizards' feature type list: one of the kFit... values.
  int fit_feature_type = 0;
  // Show the scan plot dialog after the run. Known-scan wizard's
  // chkPlotPoints; set false by that wizard's Initialize.
  bool plot_points = false;
  // Finish with the target scan report (else with the inspection report).
  // Known-scan wizard's chkDisplayTargetReport; set true by its Initialize.
  bool display_target_report = true;
  // The wizards' save button. Known scan: 1 CSV, 2 CADL, 3 DXF, 4 IGES.
  // Unknown scan: 1 CSV, 2 DXF, 3 IGES, 4 Q-Data, 5 CADL.
  int output_format = 0;
  // Report dialogs: append the best-fit plot command at the finish.
  bool show_fit_plot = false;
  // Report dialogs: error magnification for plots; 0 lets the plot server
  // choose (it is passed to the servers by reference).
  double magnification = 0;
  // The best-fit (or target) plot server the finish creates while a report
  // is shown; released by the finish.
  std::shared_ptr<PlotServer> fit_plot_object;
  // Known-scan agent's Initialize: its command line was "/NOCODE".
  bool no_code = false;
  // Set by the known-scan agent's MainThread; read by the report dialogs.
  bool scan_run_active = false;
  // The agents' ScanMode member reads and writes this; the known-scan
  // wizard's Initialize sets 1.
  int scan_mode_value = 0;
  // Analog (soft) probe chosen: the agents' Initialize (from the program
  // information file) and the unknown-scan wizard's chkSoftProbe.
  bool soft_probe = false;
  // Probe compensation option: the agents' Initialize only (from the
  // program information file); written back unchanged at the end of a run.
  bool probe_comp = true;
  // The unknown-scan agent's MainThread sets it: its wizard then offers the
  // soft-probe and third-axis options.
  bool analog_options_enabled = false;
  // Collect the third axis with the soft probe: unknown-scan wizard's
  // chkThirdAxis, initialised from the feature library.
  bool third_axis_data = false;
  // Append to an existing output file: wizards' chkAppendData.
  bool append_data = false;
  // Q-Data header of the unknown scan's output command.
  QDataFields q_data_fields;
  // Dependent/independent axis pair of the unknown scan (two characters).
  std::string dep_ind_axis;
  // Soft-probe tracking direction: "+X", "-X", "+Y", "-Y", "+Z" or "-Z".
  std::string auto_track_direction;
  // The language the agent passed to its wizard's Initialize.
  long language_id = 0;
  // Plot state passed by reference to every plot server's Plot: the data
  // are loaded. Cleared by the report dialogs whenever a file or the actual
  // units change.
  bool plot_data_loaded = false;
  // Plot value shared by the fit plot dialogs, passed by reference.
  double plot_value = 0;
  // The scan plot dialog's output choices (false when it loads): also send
  // the plot to the host's report window / printer.
  bool plot_to_report_window = false;
  bool plot_to_printer = false;
};

// The process-wide record.
ScanSettings& SharedScanSettings();

}  // namespace kenvar::host
