// Runs a scenario: the simulated host, the agent, the operator script and the
// expectations of one scenario file.
#include "runner/scenario.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "agent/agent_registry.h"
#include "agent/measure.h"
#include "agent/target_report.h"
#include "agent/vodod_azaz.h"
#include "host/object_factory.h"
#include "platform/host_directories.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"
#include "runner/command_line_agent.h"
#include "runner/scenario_language.h"
#include "ui/forms_operator_target.h"
#include "ui/headless_event_loop.h"
#include "ui/lifetime.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::runner {
namespace {

// The mark that stands for the scenario's folder. Substituted in scenario_language.cpp spells the
// same text literally, so the two must stay equal for a path to turn into the mark and back.
constexpr const char* kDirectoryMark = "${SCENARIO_DIR}";
// Upper bound on DoEvents passes in Settle. Settle returns as soon as one pass dispatches nothing,
// so this cap only ends a loop that keeps finding new work.
constexpr int kMostSettlePasses = 100000;
// The kinds the runner records itself.
constexpr std::string_view kRunStuck = "run stuck";
// Besides any kinds the caller keeps, StreamTranscript's keep filter always keeps this kind and
// kRunStuck, so a trimmed transcript still shows why a run stopped.
constexpr std::string_view kRunFailed = "run failed";
// Go records this kind only when the report is not held in the result alone, that is when no kinds
// are kept or lines are being written.
constexpr std::string_view kHostReport = "host report";

// Every malformed scenario ends here, with a kenvar::Error tagged "scenario". Go catches Error and
// turns it into a failure, while ParseScenario's callers receive it thrown.
[[noreturn]] void BadScenario(const std::string& why) {
  throw Error(2, "scenario", why);
}

// The match ignores case, so "xy" and "Xy" both give kXY. Any other text throws, so no default
// plane is ever returned.
sim::WorkingPlane PlaneOf(const std::string& text) {
  if (platform::EqualsIgnoreCase(text, "XY")) return sim::WorkingPlane::kXY;
  if (platform::EqualsIgnoreCase(text, "YZ")) return sim::WorkingPlane::kYZ;
  if (platform::EqualsIgnoreCase(text, "ZX")) return sim::WorkingPlane::kZX;
  BadScenario("unknown plane \"" + text + "\" (XY, YZ or ZX)");
}

// Missing keys fall back to mm, plane XY, DCC available, language 0 and no faults. Units must
// match exactly and are case-sensitive, unlike the plane. Faults are only copied out here; Start
// applies them once the host exists.
void ParseHost(const nlohmann::json& host, sim::SimHostOptions& options, nlohmann::json& faults) {
  const std::string units = host.value("units", "mm");
  if (units != "mm" && units != "inch") BadScenario("host units are \"mm\" or \"inch\"");
  options.machine.inches = units == "inch";
  options.machine.plane = PlaneOf(host.value("plane", "XY"));
  options.machine.dcc_available = host.value("dcc", true);
  if (host.contains("part")) options.part = sim::ParsePart(host.at("part").get<std::string>());
  options.language = host.value("language", 0L);
  faults = host.value("faults", nlohmann::json::object());
}

std::string Substitute(const std::string& text, const std::string& directory) {
  return Substituted(text, directory);
}

// The folders a transcript names by marks, so it reads the same on every
// machine: the run's output folder, the host's temporary folder, the
// scenario's folder.
struct FolderMarks {
  std::string output, host_temp, scenario;

  // The output folder is replaced first. If the host's temporary folder is a prefix of the output
  // folder, the longer path then becomes ${OUTPUT_DIR} before the shorter one can claim part of
  // it. Empty folders are skipped so an empty search text is never replaced.
  std::string Applied(std::string text) const {
    if (!output.empty()) text = platform::ReplaceText(text, output, "${OUTPUT_DIR}");
    if (!host_temp.empty()) text = platform::ReplaceText(text, host_temp, "${HOST_TEMP_DIR}");
    return scenario.empty() ? text : platform::ReplaceText(text, scenario, kDirectoryMark);
  }
};

// A fresh folder for the files the run writes, removed when it ends.
class OutputDirectory {
 public:
  // The process id plus a counter make the name unique across processes and across runs in one
  // process, e.g. kenvar-scenario-4242-3 for the third run. A leftover folder of that name is
  // removed first. Filesystem errors go into error_code, so the constructor does not throw. The
  // path is published for Substituted's ${OUTPUT_DIR}.
  OutputDirectory() {
    static int runs = 0;
    std::error_code error;
    path_ = std::filesystem::temp_directory_path(error) /
            ("kenvar-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_, error);
    ScenarioOutputDirectory() = path_.string();
  }
  // Removes everything the run wrote, then clears the shared path so it names no folder once the
  // run is over.
  ~OutputDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    ScenarioOutputDirectory().clear();
  }
  OutputDirectory(const OutputDirectory&) = delete;
  OutputDirectory& operator=(const OutputDirectory&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Host-level faults are handled here and any other name goes to SetScanFault. It returns false
// only when neither knows the name. ActionOf calls it on a throwaway Faults to reject bad names
// while the script is built.
bool SetFault(sim::Faults& faults, const std::string& name) {
  if (name == "never_complete_next") {
    faults.never_complete_next = true;
  } else if (name == "host_abort_next") {
    faults.host_abort_next = true;
  } else if (name == "common_data_initialize_fails") {
    faults.common_data_initialize_fails = true;
  } else {
    return SetScanFault(faults, name);
  }
  return true;
}

// Everything one run needs, alive for the whole run.
class Run {
 public:
  // Holds only a reference, so the Scenario must outlive the Run. RunScenario meets this by
  // keeping both on one stack frame.
  explicit Run(const Scenario& scenario) : scenario_(scenario) {}

  ScenarioResult Go();

 private:
  void StreamTranscript(const std::string& output_directory);
  void RunClosingCommands();
  void Start();
  void StartProgram();
  void AddSteps(ui::OperatorScript& script);
  ui::Action ActionOf(const nlohmann::json& step);
  ui::Guard GuardOf(const nlohmann::json& when);
  agent::TargetReport* FirstTargetReport() const;
  bool AgentsEnded() const;
  bool Finished(const ui::OperatorScript* script) const;
  void Settle();
  void Check(ScenarioResult& result);
  void Expect(ScenarioResult& result, bool holds, const std::string& what);
  long CountEntries(std::string_view kind, const std::string& text = {}) const;
  bool AgentCompleted() const;

  const Scenario& scenario_;
  // Declared before the members whose work it dispatches, so the loop is set up before they are.
  ui::ScopedHeadlessLoop loop_;
  ui::Transcript transcript_;
  std::shared_ptr<sim::SimHost> host_;
  std::shared_ptr<CommandLineAgent> part_program_;
  // The id of the "AG" command posted by part_program_. Zero means none was posted, and Finished
  // tests for that.
  std::int32_t ag_id_ = 0;
  // Every instance the factory's capturing creator made for the scenario's agent, in start order.
  // The pointers are weak, so ended agents can go away; each lookup locks and skips expired ones.
  std::vector<std::weak_ptr<host::Agent>> started_;
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  // The same object as program_, held as a host::Agent so stage_ can hand it to AnyAgentWaits.
  std::shared_ptr<host::Agent> program_agent_;
  // Binds references to host_ and program_agent_ while they are still empty. Start fills them
  // later, and stage_ sees those values through the references.
  ScenarioStage stage_{forms_, target_, host_, program_agent_, scenario_.directory};
  std::shared_ptr<ScenarioProgram> program_;
  // How far AgentCompleted has looked through the transcript.
  mutable std::size_t entries_looked_at_ = 0;
  // Latches: once true, AgentCompleted stops scanning.
  mutable bool agent_completed_ = false;
};

// An absent "when" gives an empty guard. Otherwise the first key found wins, in this order:
// command_posted, form_shown, message_shown, agent_waiting, after_ms, wizard_waiting, then the
// scan guards. Anything else throws. "count" defaults to 1.
ui::Guard Run::GuardOf(const nlohmann::json& when) {
  if (when.is_null()) return {};
  if (when.contains("command_posted")) {
    return ui::CommandPosted(when.at("command_posted").get<std::string>(), when.value("count", 1));
  }
  if (when.contains("form_shown")) return ui::FormShown(when.at("form_shown").get<std::string>());
  if (when.contains("message_shown")) return ui::MessageShown(when.at("message_shown").get<long>());
  if (when.contains("agent_waiting")) {
    // The lambda is evaluated at every check, so it sees agents the host starts after the script
    // was built.
    return ui::When(
        [this] {
          const auto* report = FirstTargetReport();
          return report != nullptr && report->CommandPending();
        },
        "the agent waits for a command");
  }
  if (when.contains("after_ms")) {
    return ui::AfterDelay(std::chrono::milliseconds(when.at("after_ms").get<long>()));
  }
  if (when.contains("wizard_waiting")) {
    return ui::When(
        [this] {
          for (const auto& weak : started_) {
            // dynamic_pointer_cast gives null both for expired agents and for agents that are not
            // scan agents, and both are skipped.
            const auto agent = std::dynamic_pointer_cast<agent::ScanAgentBase>(weak.lock());
            if (agent && agent->WaitingForOperator()) return true;
          }
          return false;
        },
        "a scan agent waits for the operator");
  }
  if (auto guard = ScanGuard(when, stage_)) return *guard;
  BadScenario("unknown guard " + when.dump());
}

// A step without "do" yields "", which matches nothing here or in ScanAction, so it ends in
// BadScenario. "index" defaults to -1.
ui::Action Run::ActionOf(const nlohmann::json& step) {
  const std::string what = step.value("do", "");
  if (what == "click") {
    return forms_.Click(ui::ControlRef(step.at("form").get<std::string>(),
                                       step.at("control").get<std::string>(),
                                       step.value("index", -1)));
  }
  if (what == "answer_message") return forms_.AnswerMessage(step.value("result", 1));
  if (what == "terminate_agent") {
    // The host calls an agent through the loop, never inline.
    return ui::Do("the host terminates the agent", [this] {
      // The agents are locked when the step runs, not when it is built, so only the agents still
      // alive then are sent Terminate.
      for (const auto& weak : started_) {
        if (auto agent = weak.lock()) ui::PostTo(agent, [](host::Agent& a) { a.Terminate(); });
      }
    });
  }
  // The name is checked now, on a probe. The real faults are set only when the step runs. The name
  // is captured by value because the step JSON is not kept with the action.
  if (what == "fault") {
    const std::string name = step.at("name").get<std::string>();
    sim::Faults probe;
    if (!SetFault(probe, name)) BadScenario("unknown fault \"" + name + "\"");
    return ui::Do("fault " + name, [this, name] { SetFault(host_->GetFaults(), name); });
  }
  if (auto action = ScanAction(step, stage_)) return *action;
  BadScenario("unknown operator step " + step.dump());
}

// Steps go into the script in file order. A step without "when" passes null to GuardOf, which
// gives an empty guard.
void Run::AddSteps(ui::OperatorScript& script) {
  for (const auto& step : scenario_.operator_steps) {
    script.Add(ActionOf(step)).When(GuardOf(step.value("when", nlohmann::json())));
  }
}

// Returns the first live agent, in start order, that is a TargetReport, or nullptr if there is
// none.
agent::TargetReport* Run::FirstTargetReport() const {
  for (const auto& weak : started_) {
    if (auto* report = dynamic_cast<agent::TargetReport*>(weak.lock().get())) return report;
  }
  return nullptr;
}

// With no agent started yet it returns false, so a run cannot end before its agent exists. Expired
// agents count as ended. A TargetReport decides through Ended(), and a terminating scan agent
// counts as ended. Any other live agent waits for an agent-complete entry anywhere in the
// transcript, not one tied to that agent.
bool Run::AgentsEnded() const {
  if (started_.empty()) return false;
  for (const auto& weak : started_) {
    const auto agent = weak.lock();
    if (!agent) continue;
    if (const auto* report = dynamic_cast<const agent::TargetReport*>(agent.get())) {
      if (!report->Ended()) return false;
    } else if (const auto* scan = dynamic_cast<const agent::ScanAgentBase*>(agent.get());
               scan != nullptr && scan->Terminating()) {
      continue;
    } else if (!AgentCompleted()) {
      return false;
    }
  }
  return true;
}

// The script must be finished unless steps_dropped holds, and a null script skips that test. The
// run then ends on any one of three conditions: all agents ended, the "AG" command's completion
// seen by part_program_, or the program done while start_by_ag is set. With a direct start, the
// program finishing says nothing about the agent.
bool Run::Finished(const ui::OperatorScript* script) const {
  const bool dropped = scenario_.steps_dropped && scenario_.steps_dropped();
  if (script != nullptr && !script->Finished() && !dropped) return false;
  const bool ag_done = part_program_ && part_program_->last_completed_ == ag_id_ && ag_id_ != 0;
  const bool program_done = program_ && program_->Done() && scenario_.start_by_ag;
  return AgentsEnded() || ag_done || program_done;
}

void Run::Start() {
  agent::RegisterAgents();
  if (!scenario_.wizard_stand_in.empty()) {
    for (const char* wizard : {agent::kWizardVododAzaz, agent::kWizardUnknown}) {
      agent::RegisterWizardForm(
          wizard, [name = scenario_.wizard_stand_in] { return agent::CreateWizardForm(name); });
    }
  }
  // CreateAgent probes whether the name is one of Kenvar's agents. Only then does the factory
  // entry become a creator that records each instance in started_. A companion name is not
  // wrapped, so started_ stays empty and AgentsEnded stays false for it.
  if (agent::CreateAgent(scenario_.agent)) {
    host::Factory().Register(scenario_.agent, [this] {
      auto agent = agent::CreateAgent(scenario_.agent);
      if (agent) started_.push_back(agent);
      return agent;
    });
  }
  host_ = sim::SimHost::Create(scenario_.host);
  // Kenvar's agents, or one of the simulated host's companions.
  if (!host::Factory().IsRegistered(scenario_.agent)) {
    BadScenario("no agent is named \"" + scenario_.agent + "\"");
  }
  // Only faults set to true are applied and checked. A false entry is skipped, whatever its name.
  for (const auto& [name, on] : scenario_.faults.items()) {
    if (on.get<bool>() && !SetFault(host_->GetFaults(), name)) {
      BadScenario("unknown fault \"" + name + "\"");
    }
  }
  if (!scenario_.program.empty()) {
    StartProgram();
    return;
  }
  if (!scenario_.start_by_ag) {
    host_->StartAgent(scenario_.agent, scenario_.command_line);
    return;
  }
  // With no program and start_by_ag set, a CommandLineAgent attached to the host posts the "AG"
  // command, e.g. "AG Kenvar.TargetReport -x". Its id is kept so Finished can match the
  // completion.
  part_program_ = std::make_shared<CommandLineAgent>("part program");
  // The runner's own agents take any context: their start never fails.
  static_cast<void>(part_program_->Initialize(host_->Attach(part_program_), ""));
  ag_id_ = part_program_->context_->CommandPost(
      host::Command("AG " + scenario_.agent + " " + scenario_.command_line), true, true);
}

// Nothing is streamed unless watch, transcript_lines or kept kinds are set.
void Run::StreamTranscript(const std::string& output_directory) {
  if (!scenario_.watch && !scenario_.transcript_lines && scenario_.kept_kinds.empty()) return;
  ui::Transcript::Sink sink;
  if (scenario_.watch || scenario_.transcript_lines) {
    // The marks are computed once, when streaming starts. Each line is written with the run's
    // folders already replaced.
    sink = [this, marks = FolderMarks{output_directory, platform::HostTempDirectory(),
                                      scenario_.directory}](const ui::TranscriptEntry& entry) {
      if (scenario_.watch) scenario_.watch(entry);
      if (!scenario_.transcript_lines) return;
      std::string line;
      entry.AppendJson(line);
      line += '\n';
      scenario_.transcript_lines(marks.Applied(std::move(line)));
    };
  }
  ui::Transcript::KindFilter keep;
  if (!scenario_.kept_kinds.empty()) {
    // Agent-complete must be kept because AgentCompleted scans the held entries to decide the
    // run's end. Stuck and failed are kept so the result shows why the run stopped.
    keep = [this](std::string_view kind) {
      return scenario_.kept_kinds.contains(kind) || kind == ui::transcript_kind::kAgentComplete ||
             kind == kRunStuck || kind == kRunFailed;
    };
  }
  ui::Transcript::KindFilter send;
  // Without transcript_lines, only the watched kinds are sent to the sink. With transcript_lines,
  // every entry is sent so that every line can be written.
  if (!scenario_.transcript_lines && !scenario_.watched_kinds.empty()) {
    send = [this](std::string_view kind) { return scenario_.watched_kinds.contains(kind); };
  }
  transcript_.StreamTo(std::move(sink), std::move(keep), std::move(send));
}

// Asked once, after the main run has settled. An empty list ends the run. A fresh ScenarioProgram
// posts each command after the previous one completes. WaitUntil drives the loop until the last
// command is done, and Settle then drains what the commands set off.
void Run::RunClosingCommands() {
  if (!scenario_.closing_commands) return;
  std::vector<std::string> commands = scenario_.closing_commands();
  if (commands.empty()) return;
  const auto closing = std::make_shared<ScenarioProgram>(std::move(commands));
  static_cast<void>(closing->Initialize(host_->Attach(closing), ""));
  closing->Start();
  loop_->WaitUntil([&] { return closing->Done(); }, "scenario: the closing commands");
  Settle();
}

// The scenario's part program, then the "AG" command (or the agent started
// directly), posted from the loop once the operator script listens.
void Run::StartProgram() {
  // The scenario's commands are copied, and "AG ..." is appended as the last one when start_by_ag
  // is set. With a direct start, the host starts the agent here, before the program's first
  // command is posted.
  std::vector<std::string> commands = scenario_.program;
  if (scenario_.start_by_ag)
    commands.push_back("AG " + scenario_.agent + " " + scenario_.command_line);
  program_ = std::make_shared<ScenarioProgram>(std::move(commands));
  program_agent_ = program_;
  static_cast<void>(program_->Initialize(host_->Attach(program_), ""));
  if (!scenario_.start_by_ag) host_->StartAgent(scenario_.agent, scenario_.command_line);
  ui::Loop().Post([program = program_] { program->Start(); });
}

// Lets what the end set off run out: the host's completion of the "AG"
// command, its Terminate call, the form's unload.
void Run::Settle() {
  // Each pass runs DoEvents and compares the dispatch count before and after. For example, 17
  // before and 17 after means the loop is quiet, so Settle returns.
  for (int pass = 0; pass < kMostSettlePasses; ++pass) {
    const auto before = loop_->Dispatched();
    loop_->DoEvents();
    if (loop_->Dispatched() == before) return;
  }
}

// An empty text counts every entry of the kind. Otherwise an entry counts only when its "text"
// field, parsed back to JSON, equals the given string.
long Run::CountEntries(std::string_view kind, const std::string& text) const {
  long count = 0;
  for (const auto& entry : transcript_.Entries()) {
    if (entry.kind != kind) continue;
    if (text.empty() || EntryField(entry, "text") == text) ++count;
  }
  return count;
}

// Looks only at the entries recorded since it last looked: the run's end is
// tested after every pass of the loop.
bool Run::AgentCompleted() const {
  const auto& entries = transcript_.Entries();
  // For example, with 10 entries the first call looks at 0 to 9. If 12 exist on the next call, it
  // looks only at 10 and 11.
  for (; !agent_completed_ && entries_looked_at_ < entries.size(); ++entries_looked_at_) {
    agent_completed_ = entries[entries_looked_at_].kind == ui::transcript_kind::kAgentComplete;
  }
  return agent_completed_;
}

// A failure goes both to the result and to the transcript, so the transcript shows where in the
// run it was detected.
void Run::Expect(ScenarioResult& result, bool holds, const std::string& what) {
  if (holds) return;
  result.failures.push_back(what);
  transcript_.Record("expectation failed", {{"what", what}});
}

// An absent key skips its check entirely. "agent_complete" compares whether any completion entry
// exists with the wanted boolean. The "contains" and "not_contains" needles have their marks
// replaced with real folders, because the rendered transcript holds real paths.
void Run::Check(ScenarioResult& result) {
  const nlohmann::json& expect = scenario_.expect;
  // Counted only when expected: a long run's transcript is long.
  auto count = [&](const char* key, const std::function<long()>& counted) {
    if (!expect.contains(key)) return;
    const long wanted = expect.at(key).get<long>();
    const long actual = counted();
    Expect(result, actual == wanted,
           std::string(key) + ": expected " + std::to_string(wanted) + ", got " +
               std::to_string(actual));
  };
  if (expect.contains("agent_complete")) {
    const bool wanted = expect.at("agent_complete").get<bool>();
    Expect(result, (CountEntries(ui::transcript_kind::kAgentComplete) > 0) == wanted,
           std::string("agent_complete: expected ") + (wanted ? "true" : "false"));
  }
  // Go fills report_lines before calling Check, so this counts the host's report log.
  count("report_lines", [&] { return static_cast<long>(result.report_lines.size()); });
  count("pairs",
        [&] { return CountEntries(ui::transcript_kind::kCommandPosted, "RP &ANPMDO:DS"); });
  count("message_boxes", [&] { return CountEntries(ui::transcript_kind::kMessageBox); });
  count("feature_counter", [&] { return static_cast<long>(host_->Core().registers.S6A[0]); });
  CheckScanExpectations(expect, stage_, result.report_lines,
                        [&](const std::string& what) { Expect(result, false, what); });
  const auto contains = expect.value("contains", nlohmann::json::array());
  const auto not_contains = expect.value("not_contains", nlohmann::json::array());
  if (contains.empty() && not_contains.empty()) return;
  // Rendered only when a substring check needs it, and after the host-report entry was recorded,
  // so report text can match too.
  const std::string text = transcript_.Render();
  for (const auto& wanted : contains) {
    const std::string needle = Substitute(wanted.get<std::string>(), scenario_.directory);
    Expect(result, text.find(needle) != std::string::npos, "transcript lacks " + wanted.dump());
  }
  for (const auto& unwanted : not_contains) {
    const std::string needle = Substitute(unwanted.get<std::string>(), scenario_.directory);
    Expect(result, text.find(needle) == std::string::npos, "transcript has " + unwanted.dump());
  }
}

// The output folder lives for the whole call and is removed on return, after the result is built.
// The transcript is made active, and streaming starts, before anything can record. The script is
// built after Start, because building the steps needs the host. Standing acts come after the
// script's own steps.
ScenarioResult Run::Go() {
  const OutputDirectory output;
  ScenarioResult result;
  result.directory = scenario_.directory;
  result.output_directory = output.Path();
  const ui::ScopedTranscript active(transcript_);
  StreamTranscript(output.Path());
  std::unique_ptr<ui::OperatorScript> script;
  try {
    Start();
    script = std::make_unique<ui::OperatorScript>(*loop_);
    if (!scenario_.kept_kinds.empty()) script->ForgetHeardEvents();
    AddSteps(*script);
    // The command's own acts first: they answer the boxes they expect.
    for (const auto& act : scenario_.standing_acts) script->AddStanding(act);
    if (scenario_.answer_every_message) script->AddStanding(forms_.AnswerMessage(1));
    loop_->WaitUntil([&] { return Finished(script.get()); }, "scenario: the agent's run");
    Settle();
    RunClosingCommands();
  } catch (const ui::StuckRun& stuck) {
    // The headline is the report up to its first newline. A report with no newline is kept whole,
    // since find returns npos.
    const std::string headline = stuck.Report().substr(0, stuck.Report().find('\n'));
    result.failures.push_back("run stuck: " + stuck.Report());
    transcript_.Record(kRunStuck, {{"report", headline}});
  } catch (const Error& error) {
    result.failures.push_back(error.Description());
    transcript_.Record(kRunFailed, {{"error", error.Description()}});
  }
  // Collected whether or not the run threw, so errors reported to the loop appear alongside a
  // stuck or failed run.
  for (const auto& error : loop_->UnexpectedErrors()) {
    result.failures.push_back("unexpected error: " + error);
    transcript_.Record("unexpected error", {{"error", error}});
  }
  if (host_) {
    result.report_lines = host_->Core().report.TakeLines();
    result.instructions = host_->PartProgram();
  }
  // A long run's report is held once, in the result, unless its entry is
  // kept or written.
  if (scenario_.kept_kinds.empty() || scenario_.transcript_lines) {
    // Recorded before Check, so "contains" expectations can match the report's lines.
    transcript_.Record(kHostReport, {{"lines", result.report_lines}});
  }
  // host_ is null when Start threw before creating it. Check reads the host's registers and
  // program, so it is skipped then.
  if (host_) Check(result);
  result.entries = transcript_.TakeEntries();
  script.reset();
  host_.reset();
  if (!scenario_.wizard_stand_in.empty()) {
    agent::UnregisterWizardForm(agent::kWizardVododAzaz);
    agent::UnregisterWizardForm(agent::kWizardUnknown);
  }
  agent::RegisterAgents();  // drop the capturing creator, the real wizards again
  return result;
}

}  // namespace

// Produces the same JSON lines that were streamed, with the output, host-temp and scenario folders
// replaced by their marks.
std::string ScenarioResult::Transcript() const {
  std::string text;
  for (const auto& entry : entries) {
    entry.AppendJson(text);
    text += '\n';
  }
  return FolderMarks{output_directory, platform::HostTempDirectory(), directory}.Applied(text);
}

// Takes the first field with that name. Its value is re-serialised and parsed with exceptions off,
// so unparsable text gives a discarded value. A missing field gives null.
nlohmann::json EntryField(const ui::TranscriptEntry& entry, const std::string& name) {
  for (const auto& field : entry.fields) {
    if (field.name != name) continue;
    std::string json;
    field.value.AppendJson(json);
    return nlohmann::json::parse(json, nullptr, false);
  }
  return nullptr;
}

// A JSON type error or a missing required key becomes a scenario Error. BadScenario inside the try
// throws Error, which this catch does not take. The command line and program get their marks
// replaced now, while operator steps and expectations stay raw until the run uses them. Callbacks
// and kind sets are not read from JSON; callers set them on the result.
Scenario ParseScenario(const nlohmann::json& json, const std::string& directory) {
  if (!json.is_object()) BadScenario("a scenario is a JSON object");
  try {
    Scenario scenario;
    scenario.directory = directory;
    scenario.agent = json.value("agent", scenario.agent);
    scenario.command_line = Substitute(json.value("command_line", ""), directory);
    const std::string start = json.value("start", "ag");
    if (start != "ag" && start != "direct") BadScenario("start is \"ag\" or \"direct\"");
    scenario.start_by_ag = start == "ag";
    ParseHost(json.value("host", nlohmann::json::object()), scenario.host, scenario.faults);
    for (const auto& command : json.value("program", nlohmann::json::array())) {
      scenario.program.push_back(Substitute(command.get<std::string>(), directory));
    }
    scenario.wizard_stand_in = json.value("wizard_stand_in", "");
    scenario.operator_steps = json.value("operator", nlohmann::json::array());
    scenario.expect = json.value("expect", nlohmann::json::object());
    return scenario;
  } catch (const nlohmann::json::exception& error) {
    BadScenario(error.what());
  }
}

// The directory is the file's absolute, normalised parent, e.g. cases/../cases/a.json read from /w
// gives /w/cases.
Scenario ReadScenarioFile(const std::string& path) {
  std::string why;
  const auto text = platform::ReadRegularFile(path, why);
  if (!text) BadScenario("cannot read " + path + ": " + why);
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) BadScenario(path + " is not valid JSON");
  std::error_code error;
  const auto file = std::filesystem::absolute(path, error);
  return ParseScenario(json, file.parent_path().lexically_normal().string());
}

// Each call builds a fresh Run, so every scenario gets its own loop, transcript and host.
ScenarioResult RunScenario(const Scenario& scenario) {
  Run run(scenario);
  return run.Go();
}

}  // namespace kenvar::runner
