#pragma once
// What the two scan agents, VododAzaz (target-file scan) and Measure
// (unknown-contour scan), share: their fields and defaults, the host
// objects, Initialize and Terminate, the command channel with its flags, the
// page walk of the run and the command list store. Each agent adds its own
// members, its wizard and its run states.
//
// Lifetime: Initialize takes the context, a use of the string tables, the
// feature library and common data, and creates the wizard form; Terminate
// (at any moment, inside any wait) sets Terminating, closes every form the
// agent opened, releases everything and calls the host no more. Every wait
// ends once Terminating is set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/command_channel.h"
#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/scan_agent.h"
#include "host/scan_settings.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "results/run_results.h"
#include "wizard/wizard_form.h"

namespace kenvar::agent {

// The code of an editor key ("PLAY", "pause" ...), 0 for an unknown key.
int EditorCodeOf(const std::string& key);

// Text numbers the agent core shows or reports.
inline constexpr long kStrWizardFailed = 113020;
inline constexpr long kStrCommonDataFailed = 113021;
inline constexpr long kStrFeatureLibraryFailed = 113022;
inline constexpr long kStrInsertDialogFailed = 113023;
inline constexpr long kStrEndOfList = 113029;
inline constexpr long kStrRunFailed = 113092;
inline constexpr long kMonitorErrorNumber = 5000;
// The editor's closing item.
inline constexpr const char* kEndKey = "END";

class ScanAgentBase : public host::ScanAgent, public std::enable_shared_from_this<ScanAgentBase> {
 public:
  ~ScanAgentBase() override;
  ScanAgentBase(const ScanAgentBase&) = delete;
  ScanAgentBase& operator=(const ScanAgentBase&) = delete;

  // The members both agents share, in the order of their slots.
  host::InitializeResult Initialize(std::shared_ptr<host::Context> obj,
                                    const std::string& sCmd) override;
  void Terminate() override;
  void PostEnable() override;
  void PostDisable() override;
  void CommandComplete(std::int32_t lID) override { channel_.Complete(lID); }
  void InternalSendCommand(const host::Command& v, std::optional<bool> vError = {}) override;
  void InternalPostPriority(const host::Command& v) override;
  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() override;
  std::shared_ptr<host::CommonData> MLB() override;
  void AddHistory(int iValue) override { page_history_.push_back(iValue); }
  // Walks the states until the run ends; a call while one runs does nothing.
  void MainThread() override;
  bool Cancel() const override { return cancel_; }
  void SetCancel(bool value) override { cancel_ = value; }
  bool bAck() const override { return back_; }
  void SetbAck(bool value) override { back_ = value; }
  bool Advance() const override { return advance_; }
  void SetAdvance(bool value) override { advance_ = value; }
  int Mode() const override { return mode_; }
  void SetMode(int value) override { mode_ = value; }
  std::string ActivePlane() const override { return active_plane_; }
  void SetActivePlane(int iValue) override;
  void AxisCount(int iAxis, int iValue) override;
  void SetOrder(int iIndex) override;
  int PointsNeeded() const override { return static_cast<std::int16_t>(points_needed_); }
  void SetPointsNeeded(int value) override { points_needed_ = value; }
  double Altitude() override;
  void SetAltitude(double value) override;
  bool OkToBack() const override { return ok_to_back_; }
  std::string ProbeCompType() const override { return probe_comp_type_; }
  void SetProbeCompType(int iValue) override;
  void SetTolerance(const std::string& sKey, double dValue) override;
  std::string FileName() const override { return file_name_; }
  void SetFileName(const std::string& value) override { file_name_ = value; }
  std::shared_ptr<host::CommonData> CallbackCommon() const override { return common_; }
  void MELoadCommandList() override;
  void MESetCommand(const std::string& sKey) override;
  void InternalInsertCommand(const std::string& sKey, const std::string& sCmd, int iType) override;
  std::string Prompt() const override { return prompt_; }
  void SetPrompt(const std::string& value) override { prompt_ = value; }
  int Process() const override { return process_; }
  void SetProcess(int value) override { process_ = value; }

  // --- the agent's own state ---
  bool Terminating() const { return terminating_; }
  bool CommandPending() const { return channel_.Pending(); }
  std::int32_t LastCommandId() const { return channel_.LastCommandId(); }
  int CurrentPage() const { return current_page_; }
  const std::vector<int>& PageHistory() const { return page_history_; }
  int EditorCommand() const { return editor_command_; }
  // The agent waits for the operator's Next, Back, Cancel or editor command.
  bool WaitingForOperator() const { return waiting_for_operator_; }
  const std::string& LongestCommandText() const { return longest_command_text_; }
  inspection::SavedRows& ReportRows() { return report_rows_; }
  inspection::SavedColumns& ReportColumns() { return report_columns_; }
  const std::shared_ptr<wizard::WizardForm>& Form() const { return form_; }
  // The finish's dialog on the screen now (the inspection report, the target
  // scan report or the scan plot dialog), or none.
  std::shared_ptr<ui::Form> ShownReportDialog() const;

  // AgentComplete, the instruction list, CommandAbort: nothing once
  // terminating or without a context.
  void ReportAgentComplete(bool cancelled);
  void SetInstructions(std::vector<std::string> instructions);
  void AbortCommand(std::int32_t id);
  // Error report to the host's monitor (kind 9); failures ignored.
  void ReportMonitorEvent(long number, const std::string& source, const std::string& text);

  // Positions the editor on the first item from the list's cursor on.
  void PositionAtFirst();
  // Carries out the store's editor commands (Restart, Delete, Undelete,
  // Insert); false for a code that is not the store's.
  bool CarryOutListCommand(int code);
  // Carries out Play, Step, Step Back, Record and Stop (Pause: nothing).
  void CarryOutRunCommand(int code);

  // Forms the agent opened (dialogs, message boxes): Terminate closes what
  // is still open. The returned handle forgets the form when it goes.
  class OpenForm;
  [[nodiscard]] OpenForm Opened(std::function<void()> close);

 protected:
  ScanAgentBase() = default;

  // The agent's identity in monitor events: "Kenvar.VododAzaz",
  // "Ulmaro.Measure".
  virtual std::string Source() const = 0;
  // The wizard form's name in the form registry.
  virtual std::string WizardName() const = 0;
  // Reads the command line (VododAzaz: "/NOCODE").
  virtual void ReadCommandLine(const std::string&) {}
  // Prepares the run (library switches, settings) and shows the wizard.
  virtual void BeginRun() = 0;
  // Carries out state `state`; true when the run is over.
  virtual bool RunState(int state) = 0;
  // VododAzaz: editor Stop, or the scan plotting agent aborted.
  virtual bool StopsWait(const host::Command&) { return false; }
  // Releases what only this agent holds (report dialogs, plot server).
  virtual void ReleaseOwn() {}

  // What both runs start with: the run flag, the library's scan switches and
  // scan data file, no best fit, state 1.
  void PrepareRun();
  // Builds the command list before the editor loads it; false when none
  // could be built (the run is then cancelled).
  virtual bool BuildCommandList();
  // The library's feature kind of the scan (NewFeature).
  virtual int ScanFeatureKind() const = 0;
  // A finish state: true when the run is over (false: CurrentPage was set).
  virtual bool FinishRun(int state) = 0;

  // --- where the two agents differ while the list runs ---
  // What Play does after a command the machine failed (S0 not 0): the
  // message shown (0: none) and whether the probe retracts. Play pauses.
  struct PlayFailure {
    long message = 0;
    bool retract = false;
  };
  virtual PlayFailure OnPlayFailure(long status) const;
  // The host aborted the last command, one to the scan plotting agent.
  virtual bool PlotterAborted() const { return false; }
  // The run sends the whole list without showing the editor.
  virtual bool RunsUnattended() const { return false; }

  // --- where the two agents differ in the finish ---
  // The output command for the run's FileName; none (after telling the
  // operator) when no output agent writes the chosen format.
  virtual std::optional<std::string> OutputCommand() = 0;
  // Feature type of the name the instruction list gets without a best fit.
  virtual long UntitledFeatureType() const = 0;
  // What follows the feature name in the instruction list's title.
  virtual std::string InstructionTitleSuffix() = 0;
  virtual bool HandsInstructions() const { return true; }
  // Without a best fit, the scan plot dialog may come first.
  virtual bool OffersScanPlot() const { return false; }
  // Sent after the list's records, before the output command.
  virtual void BeforeOutput() {}
  // What a finished run's results are of.
  virtual results::RunKind ResultsKind() const = 0;

  // --- the finished run's results (run_results.cpp) ---
  // The run's identification: agent, part program, units, working plane,
  // machine, the report's decimals and the operator's I.D.
  results::RunInfo ResultsRun(const std::string& operator_id);
  // The points the run measured: its scan data file read back.
  std::vector<results::Point3> MeasuredPoints();
  // The results of a finish with the inspection report (its feature when
  // the report was accepted) or the scan plot, kept as the last run's.
  void KeepInspectionResults();

  // The run state: builds the list, runs it (with the editor, or all at once
  // when unattended), then goes on to `finish_state`.
  void RunScan(int editor_page, int finish_state);
  // The finish with the inspection report (best fit) or the scan plot:
  // true when the run is over.
  bool FinishWithInspectionReport();
  // --- finish steps both finishes use (scan_finish.cpp) ---
  // AutoMode to the library, the cursor past the last record.
  void BeginFinish();
  // Live records with flag 1 or 2 from the cursor on, each sent.
  void SendRemainingRecords();
  // Appends `text` after the last record (message 121060 when refused),
  // then sends the remaining records.
  void AppendCommand(const std::string& text);
  // The output command appended (nothing without FileName).
  void AppendOutputCommand();
  // "3", the title, the live run commands, unless HandsInstructions is false.
  void HandInstructions(const std::string& feature_name);
  // The wizard again at state 1.
  void RestartWizard();
  // The report dialog's result for the run: 5 restarts, 2 cancels; true
  // when the finish goes on.
  bool GoesOnAfter(int result);
  // The scan plot dialog (frmUnknownPlot) with the wizard hidden.
  int ShowScanPlot();
  // `dialog` is the finish's dialog while it shows (ShownReportDialog).
  void SetReportDialog(const std::shared_ptr<ui::Form>& dialog) { report_dialog_ = dialog; }
  // The fit plot server of `prog_id` kept in the scan settings meanwhile.
  void HoldFitPlotServer(const char* prog_id);
  std::string NextUntitledFeatureName();
  std::string ScanDataFile() const;

  // The wizard page of `state` (1 starts the history afresh): loads it,
  // waits; Next goes to the next state, Back to the previous page.
  void WizardPage(int state);
  // A state the agent does not have: an unexpected error (113092).
  [[noreturn]] void UnknownState(int state) const;
  // The operator's turn on a page begins: the flags and the editor command
  // are cleared, and until the wait below ends, sends keep what the operator
  // presses (so the page's own commands never swallow a click).
  void BeginOperatorTurn();
  // Waits for Next, Back, Cancel, an editor command or Terminate (at once
  // when one came since the turn began); the turn then ends. Without a turn
  // begun, one begins here.
  void WaitForOperator();
  // Back: the page before the current one (history of one stays on 1).
  int PreviousPage();
  void SetCurrentPage(int page) { current_page_ = page; }
  void WriteProbeOptions();
  // Posts and waits; how the wait ended.
  SendOutcome Send(const host::Command& command, std::optional<bool> report_errors = {});
  // Shows a message box from inside the run; Terminate closes it.
  int ShowRunMessage(long number, const std::vector<std::string>& args, int options,
                     const std::optional<std::string>& title = std::nullopt);
  std::string WizardCaption() const;

 private:
  void LoadProbeOptions();
  void CreateWizard(long language);
  void ReleaseAll() noexcept;
  void ReportUnexpected(long number, const std::string& source, const std::string& description);
  WaitStops StopsFor(const host::Command& command);
  void WalkStates();
  void ReportRunError(long number, const std::string& description);
  void PageState(int next);
  bool AddEditorItem(const host::Record& record);
  void FitCommandColumn(const std::string& text);
  void SetPointer(int pointer);
  void InsertThroughDialog();
  void DeleteSelected(bool deleted);
  // The run's editor commands (scan_execution.cpp).
  bool RunEditor(int editor_page);
  bool BeginRun(host::Record& record);
  void Play();
  void Step();
  void WalkToNextItem();
  void StepBack();
  void Record();
  void Stop();
  void RetractFromTouch();
  SendOutcome SendRunCommand(const host::Record& record);
  void StoreProbePosition(const std::string& key);
  void FocusWizard();
  void SeekRecord(const std::string& key);
  // Step Back's and the retract's moves away from `record`; true when it is
  // a live editor item (the probe went to its stored position).
  bool MoveBackOver(const host::Record& record, bool undo_point);
  void MoveClearOfTouch(const std::string& text);
  bool RecordAnswer(const std::string& insert_key, std::string& last_move);
  int ShowInspectionReport(std::string& feature_name);
  bool PlayFromCurrent(host::Record record, std::string& paused_key);

  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::CommonData> common_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<wizard::WizardForm> form_;
  i18n::StringsUse strings_;
  CommandChannel channel_;

  int mode_ = 0;
  int process_ = 0;
  std::string active_plane_;
  std::string probe_comp_type_ = "off";
  std::string prompt_, file_name_;
  long points_needed_ = -1;
  bool ok_to_back_ = false, advance_ = false, back_ = false, cancel_ = false;
  int current_page_ = 1;
  std::vector<int> page_history_;
  bool terminating_ = false;
  bool running_ = false;
  bool waiting_for_operator_ = false;
  bool operator_turn_ = false;
  int editor_command_ = 0;
  std::string longest_command_text_ = "END";
  std::size_t command_list_loads_ = 0;  // MELoadCommandList's loads so far
  inspection::SavedRows report_rows_;
  inspection::SavedColumns report_columns_;
  std::map<int, std::function<void()>> open_forms_;
  std::weak_ptr<ui::Form> report_dialog_;
  // The inspection report's accepted feature and I.D. of this finish.
  std::optional<results::InspectedFeature> accepted_feature_;
  std::string accepted_id_;
  int next_form_ = 0;
};

class ScanAgentBase::OpenForm {
 public:
  OpenForm(std::weak_ptr<ScanAgentBase> agent, int id) : agent_(std::move(agent)), id_(id) {}
  OpenForm(OpenForm&& other) noexcept : agent_(std::move(other.agent_)), id_(other.id_) {
    other.id_ = -1;
  }
  OpenForm(const OpenForm&) = delete;
  OpenForm& operator=(const OpenForm&) = delete;
  OpenForm& operator=(OpenForm&&) = delete;
  ~OpenForm();

 private:
  std::weak_ptr<ScanAgentBase> agent_;
  int id_;
};

// Wizard forms by name ("frmVododAzaz", "frmUnknown"): the wizard library
// registers its forms, tests their own.
using WizardFormCreator = std::function<std::shared_ptr<wizard::WizardForm>()>;
void RegisterWizardForm(const std::string& name, WizardFormCreator creator);
// Registers `creator` unless a form of that name is registered already.
void RegisterWizardFormIfNone(const std::string& name, WizardFormCreator creator);
void UnregisterWizardForm(const std::string& name);
std::shared_ptr<wizard::WizardForm> CreateWizardForm(const std::string& name);

}  // namespace kenvar::agent
