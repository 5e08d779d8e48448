#pragma once
// Scenarios: whole runs of one agent on the simulated host, read from JSON
// (docs/scenarios.md): the agent's ProgID and command line, the host's
// configuration, the operator script and the expectations. A run yields the
// transcript (one JSON event per line), the host's report and the failed
// expectations; `kenvar scenario` prints it, the golden-transcript tests
// compare it, and `kenvar target-report` runs its one agent through it.

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "sim/host/sim_host.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"

namespace kenvar::runner {

struct Scenario {
  std::string agent = "Kenvar.TargetReport";
  std::string command_line;
  // true: a host-side agent posts "AG <agent> <command line>", as a part
  // program runs it; false: the host starts the agent itself.
  bool start_by_ag = true;
  sim::SimHostOptions host;
  nlohmann::json faults = nlohmann::json::object();  // set before the agent starts
  // Host commands the part program runs one after the other before the
  // "AG" command (the whole part program when the agent starts directly).
  std::vector<std::string> program;
  nlohmann::json operator_steps = nlohmann::json::array();
  nlohmann::json expect = nlohmann::json::object();
  // The command line's operator: answers every message box with its first
  // button, after the script's own steps.
  bool answer_every_message = false;
  // A wizard form registered under another name that the scan agents open
  // instead of their own wizards ("" : their own).
  std::string wizard_stand_in;
  // Replaced by "${SCENARIO_DIR}" in the transcript, so goldens do not
  // depend on where the tree is checked out.
  std::string directory;
  // When set, each transcript entry is shown to `watch`, and its line goes
  // to `transcript_lines` (folders named as in ScenarioResult::Transcript()),
  // as it is recorded.
  std::function<void(const ui::TranscriptEntry& entry)> watch;
  std::function<void(const std::string& line)> transcript_lines;
  // The kinds `watch` looks at (empty: every kind); without
  // `transcript_lines`, entries of other kinds that are not kept are not
  // made at all.
  std::set<std::string, std::less<>> watched_kinds;
  // Acts the command line's operator takes on any turn they can act, before
  // answering messages.
  std::vector<ui::Action> standing_acts;
  // When it holds, the operator's steps still to come are dropped: the run
  // ends when the agent has ended (an operator who stopped the run).
  std::function<bool()> steps_dropped;
  // Asked once the agent has ended: host commands the part program then
  // runs, each after the one before (none: the run is over).
  std::function<std::vector<std::string>()> closing_commands;
  // When not empty, the result keeps only the entries of these kinds (and
  // the run's own: the agent's completion, a stuck or failed run), so a long
  // run does not hold its transcript in memory; expectations then see only
  // these. The host's report is then in `report_lines` alone (its entry is
  // recorded only for `transcript_lines`), and the operator's script lets
  // go of the events its steps have looked at.
  std::set<std::string, std::less<>> kept_kinds;
};

struct [[nodiscard]] ScenarioResult {
  std::vector<ui::TranscriptEntry> entries;
  std::vector<std::string> report_lines;  // the host's report log
  std::vector<std::string> instructions;  // the instruction list handed to the host
  std::vector<std::string> failures;      // failed expectations, a stuck run
  std::string Transcript() const;         // JSON lines, directory replaced
  std::string directory;
  std::string output_directory;  // shown as "${OUTPUT_DIR}"
  bool Ok() const { return failures.empty(); }
};

// Throws kenvar::Error for a scenario that cannot be understood.
Scenario ParseScenario(const nlohmann::json& json, const std::string& directory);
Scenario ReadScenarioFile(const std::string& path);
ScenarioResult RunScenario(const Scenario& scenario);

// The value of a transcript field, parsed back from its JSON.
nlohmann::json EntryField(const ui::TranscriptEntry& entry, const std::string& name);

}  // namespace kenvar::runner
