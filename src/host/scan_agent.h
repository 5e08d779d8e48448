#pragma once
// host::ScanAgent: everything the host, the wizards, the report and plot
// dialogs, the insert-command and select-tip dialogs and the inspection
// report call on a scan agent. Two classes implement it: the target-file
// scan agent "Kenvar.VododAzaz" and the unknown-contour scan agent
// "Ulmaro.Measure". They are twins: the same fields, the same command channel,
// the same run state machine shape and the same motion-editor handling.
// Members one class lacks have the defaults given here (the unknown-scan
// agent has no automatic feature mode, plots, target report settings or
// ShowSelf; the target-file agent does not report circles).
//
// Conventions: a get member is `Name() const`, a put member is
// `SetName(value)`. Everything runs on the user-interface thread; the sends
// wait by processing events, so every member may be called re-entrantly from
// inside a send (a dialog's own send, the host's CommandComplete, the
// operator's buttons). After Terminate nothing is posted and every wait ends.
//
// Members fully given by other members are implemented here once for both
// agents; they stay virtual so a test double can pin a value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/agent.h"
#include "host/command.h"

namespace kenvar::ui {
class Control;
class PictureBox;
}  // namespace kenvar::ui

namespace kenvar::host {

class CommonData;
class Context;
class FeatureLibrary;

// Codes of the motion editor commands (MESetCommand): the run state carries
// out the code once the operator wait has ended.
enum EditorCommandCode : int {
  kEditorNone = 0,
  kEditorPlay = 1,  // "PLAY" or "START"
  kEditorPause = 2,
  kEditorStep = 4,
  kEditorRestart = 8,
  kEditorDelete = 16,
  kEditorUndelete = 32,
  kEditorStepBack = 64,
  kEditorRecord = 128,
  kEditorInsert = 256,
  kEditorStop = 512,
};

// Values of Process (TeachMode / SkipMode) and Mode (AutoMode).
inline constexpr int kProcessTeach = 1;
inline constexpr int kProcessSkip = 2;
inline constexpr int kModeAutomatic = 1;

class ScanAgent : public Agent {
 public:
  // ---- What the host sets and reads ----------------------------------
  // Initialize(context, command line): keeps the context, loads the probe
  // options from the program information file (section "MeasureWizard",
  // "SoftProbe" and "ProbeComp"), chooses the language, prepares the
  // feature library (NewFeature(-1), InchMode from the host's Inches), takes
  // "/NOCODE" (target-file agent) and creates the wizard form. False (after
  // monitor event 5000, text 113020) when the form cannot be set up.
  // Terminate: sets Terminating; unloads the wizard and every dialog the
  // agent holds; releases the host objects. Errors during release are ignored.
  // CommandComplete(id): ends the pending wait whatever the identifier.
  // PostEnable / PostDisable: forwarded to the wizard form when it exists.
  // Name: "Kenvar.VododAzaz" for the target-file agent, "Kenvar" for the
  // unknown-scan agent (whose monitor events use "Ulmaro.Measure").
  // ShowSelf: focus to the open report dialog, else the wizard's ShowSelf;
  // errors ignored.

  // The host's scan mode, kept in the shared scan settings
  // (scan_mode_value). The host sets it before Initialize.
  virtual int ScanMode() const;
  virtual void SetScanMode(int value);
  // Process == kProcessTeach / kProcessSkip.
  virtual bool TeachMode() const;
  virtual bool SkipMode() const;
  // Target-file agent: always false. The unknown-scan agent has none:
  // false.
  virtual bool AutoFeatureMode() const { return false; }
  // 0, never changed.
  virtual int Title() const { return 0; }
  // Output file name: set by the host (on request) or by the wizard; "" at
  // Initialize. A non-empty name makes the finish append the output command.
  virtual std::string FileName() const = 0;
  virtual void SetFileName(const std::string& value) = 0;
  // Prompt text: set by the host or the wizard; "" at Initialize.
  virtual std::string Prompt() const = 0;
  virtual void SetPrompt(const std::string& value) = 0;
  // Unknown-scan agent only (host-settable, false at Initialize). The
  // target-file agent has none: false, and a put is ignored.
  virtual bool ReportCircles() const { return false; }
  virtual void SetReportCircles(bool value) {}

  // ---- Host objects ---------------------------------------------------
  // The context from Initialize (null before and after Terminate).
  virtual std::shared_ptr<host::Context> Context() const = 0;
  // The feature library "Zerlin.Zerlin": created and initialised on first
  // use; null after monitor event 5000 (text 113022) when that fails.
  virtual std::shared_ptr<FeatureLibrary> FMC() = 0;
  // The common-data object "Ombrel.Ombrel": created on first use and
  // initialised with the context's CommonDataProcess/CommonDataHandle; null
  // after monitor event 5000 (text 113021) when that fails.
  virtual std::shared_ptr<CommonData> MLB() = 0;
  // The stored common-data object, never created here (null before MLB).
  virtual std::shared_ptr<CommonData> CallbackCommon() const = 0;
  // The context's MachineProperty("DCCAvailable") /
  // ("RotaryTableAvailable") as a boolean; false when Null or no context.
  virtual bool DCCAvailable() const;
  virtual bool RotaryTable() const;

  // ---- Command channel ------------------------------------------------
  // Posts and waits without blocking the user interface. Returns at once
  // when terminating. Clears Advance, bAck and Cancel; posts with the
  // report-errors flag (`report_errors`, true when omitted); waits until the
  // host completes it, the agent terminates, or Advance, bAck, Cancel (the
  // target-file agent: also editor Stop, or the host aborting a command to
  // "AG MIRVAT") end the wait, which aborts the command. The caller learns
  // the outcome from those flags and from the host's S0.
  virtual void InternalSendCommand(const Command& command,
                                   std::optional<bool> report_errors = {}) = 0;
  // InternalSendCommand with the flag omitted; returns true.
  virtual bool CallbackSendCommand(const Command& command);
  // Runs ahead of the host's queue, no completion, no wait; nothing when
  // terminating or without a context.
  virtual void InternalPostPriority(const Command& command) = 0;

  // ---- Run state (the wizard and the run state machine) ---------------
  // Started once per run by the wizard's start-up timer; returns when the
  // run has ended (AgentComplete reported) or the agent terminates.
  virtual void MainThread() = 0;
  // Appends a page number to the page history (the wizard calls it for
  // every page it loads).
  virtual void AddHistory(int page) = 0;
  // Navigation flags. Putting any of them true ends the operator wait or
  // aborts the pending command.
  virtual bool Cancel() const = 0;
  virtual void SetCancel(bool value) = 0;
  virtual bool bAck() const = 0;
  virtual void SetbAck(bool value) = 0;
  virtual bool Advance() const = 0;
  virtual void SetAdvance(bool value) = 0;
  // Whether the wizard may offer Back (false on page 1).
  virtual bool OkToBack() const = 0;
  // 1 automatic run (kModeAutomatic), 0 manual.
  virtual int Mode() const = 0;
  virtual void SetMode(int value) = 0;
  // Mode == kModeAutomatic.
  virtual bool AutoMode() const;
  // 1 teach, 2 skip.
  virtual int Process() const = 0;
  virtual void SetProcess(int value) = 0;

  // ---- Scan parameters ------------------------------------------------
  // "XY", "YZ" or "ZX" ("" at Initialize). SetActivePlane: 1 "YZ", 2 "ZX",
  // any other value "XY".
  virtual std::string ActivePlane() const = 0;
  virtual void SetActivePlane(int value) = 0;
  // "off" (at Initialize), "int" or "ext". SetProbeCompType: 0 "int",
  // 1 "ext".
  virtual std::string ProbeCompType() const = 0;
  virtual void SetProbeCompType(int value) = 0;
  // ProbeCompType, upper-cased, is "INT".
  virtual bool FeatureInternal() const;
  // Axis 1 sets the library's RP1stAxisCount, axis 2 RP2ndAxisCount; other
  // axes are ignored.
  virtual void AxisCount(int axis, int value) = 0;
  // 0, 1, 2, 3 set the library's RPOrder to 1, 2, -1, -2; others ignored.
  virtual void SetOrder(int index) = 0;
  // Points the feature needs (-1 at Initialize).
  virtual int PointsNeeded() const = 0;
  virtual void SetPointsNeeded(int value) = 0;
  // Get: copies the host's Altitude into the library and returns it in the
  // host's unit (divided by 25.4 when the host works in inches). Put: stores
  // the value in millimetres (times 25.4 when the library's InchMode).
  virtual double Altitude() = 0;
  virtual void SetAltitude(double value) = 0;
  // Key compared upper-cased: "X+TOL".."Z-TOL", "DIAMETER±TOL" (axis D),
  // "A±TOL", "1±TOL"/"2±TOL" (first/last letter of ActivePlane), "R±TOL",
  // "TP+TOL" (P), "FM+TOL" (F). Replaces one of the axis's two tolerances
  // (GetBPTolerances, then SetBPTolerances with both); any other key sets
  // an empty axis with both tolerances 0.
  virtual void SetTolerance(const std::string& key, double value) = 0;

  // ---- Number formats -------------------------------------------------
  // "0." followed by as many "0" as the host's decimals of lengths
  // (S6A(1)) / of angles (S6A(2)); "0." without the common-data object.
  virtual std::string LinearFormat();
  virtual std::string AngularFormat();
  // The host's decimals of lengths, S6A(1); 0 without the common-data
  // object.
  virtual int Resolution();

  // ---- Command list and motion editor ---------------------------------
  // Loads the feature library's list into the wizard's motion editor
  // (editor items, deleted items, the solve key, the closing "END" item)
  // and widens its command column to the longest text.
  virtual void MELoadCommandList() = 0;
  // A toolbar key, upper-cased, sets the editor command (EditorCommandCode:
  // "PLAY"/"START", "PAUSE", "STEP", "RESTART", "DELETE", "UNDELETE",
  // "STEPBACK", "RECORD", "INSERT", "STOP"); any other key is ignored. A
  // non-zero code ends the operator wait.
  virtual void MESetCommand(const std::string& key) = 0;
  // Inserts `text` (record type kRecordTypeMove or kRecordTypePoint) before
  // the record keyed `key` and adds it to the editor; nothing when
  // terminating or `text` is empty. Also called by the insert-command
  // dialog.
  virtual void InternalInsertCommand(const std::string& key, const std::string& text, int type) = 0;

  // ---- Dialog switches and target report settings (target-file agent) --
  // Touch-screen and large-font switches handed to the dialogs: false,
  // never changed.
  virtual bool Touch() const { return false; }
  virtual bool Large() const { return false; }
  // On-screen entry for touch-screen stations: acts only when Touch is
  // true, which it never is, so the control is left unchanged.
  virtual void TouchKeyboard(const std::string& prompt, ui::Control& control) {}
  virtual void TouchKeyPad(const std::string& prompt, ui::Control& control) {}
  // Tolerances handed to the target report ("" at Initialize). The
  // unknown-scan agent has none: "" and puts are ignored.
  virtual std::string sPlusTol() const { return {}; }
  virtual void SetsPlusTol(const std::string& value) {}
  virtual std::string sMinusTol() const { return {}; }
  virtual void SetsMinusTol(const std::string& value) {}
  // Finish options written by the target scan report on OK: report
  // headings (true at run start), "AG Kenvar.TargetReport" and
  // "AG Mirvat.PlotTarget" commands.
  virtual bool DisplayHeader() const { return false; }
  virtual void SetDisplayHeader(bool value) {}
  virtual bool GenerateReport() const { return false; }
  virtual void SetGenerateReport(bool value) {}
  virtual bool GenerateTargetPlot() const { return false; }
  virtual void SetGenerateTargetPlot(bool value) {}
  // Plot view 1..8 (0 at Initialize).
  virtual int ViewNo() const { return 0; }
  virtual void SetViewNo(int value) {}
  // The run's target file (the wizard's target file text) and scan data
  // file (the output file the wizard's file dialog chose), for the report
  // dialog. "" when the agent has no wizard form.
  virtual std::string RunTargetFile() const { return {}; }
  virtual std::string RunDataFile() const { return {}; }
  // Plots through the agent's plot server: the first call of either creates
  // it ("Grafel.PlotTarget" or "Grafel.PlotUnknown"), later calls reuse it;
  // returns the server's Plot result (plot state passed false). The server
  // may change the magnification and the view number. The unknown-scan agent
  // has none: false.
  virtual bool CreateTargetPlot(ui::PictureBox& picture, const std::string& target_file,
                                const std::string& data_file, double plus_tol, double minus_tol,
                                double& magnification, int& view_no) {
    return false;
  }
  virtual bool CreateUnknownPlot(ui::PictureBox& picture, const std::string& file_name,
                                 int& view_no) {
    return false;
  }
  // The target scan report cannot go on: the agent reports
  // AgentComplete(false) when it holds a context. Nothing on the
  // unknown-scan agent.
  virtual void InternalFormClose() {}
};

}  // namespace kenvar::host
