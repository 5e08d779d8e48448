#pragma once
// The scenario language for whole scans: the operator's acts on forms and at
// the machine, the guards, faults and expectations a scan run needs
// (docs/scenarios.md). The runner asks these first and falls back to its own
// keywords; each returns nothing for a keyword it does not know.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/agent.h"
#include "sim/host/sim_host.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"
#include "ui/operator_target.h"

namespace kenvar::runner {

// The run's own empty folder for the files a scenario writes, which its
// texts name "${OUTPUT_DIR}"; set while a scenario runs.
std::string& ScenarioOutputDirectory();
// `text` with "${SCENARIO_DIR}" and "${OUTPUT_DIR}" replaced.
std::string Substituted(const std::string& text, const std::string& directory);

// What the steps act on, alive for the whole run.
struct ScenarioStage {
  ui::FormActions& forms;
  ui::OperatorTarget& target;
  std::shared_ptr<sim::SimHost>& host;  // set once the run has started
  // The host-side part program, whose own commands are not an agent's.
  const std::shared_ptr<host::Agent>& program;
  std::string directory;  // stands for "${SCENARIO_DIR}"
};

std::optional<ui::Action> ScanAction(const nlohmann::json& step, ScenarioStage& stage);
std::optional<ui::Guard> ScanGuard(const nlohmann::json& when, ScenarioStage& stage);
// Sets the scan faults ("missed_surface", "touch_failed",
// "refuse_next_append_record"); false for another name.
bool SetScanFault(sim::Faults& faults, const std::string& name);

// Checks the scan expectations (instructions, output_files, registers,
// report_has, in the host's `report_lines`); `fail` is called with what did
// not hold.
void CheckScanExpectations(const nlohmann::json& expect, ScenarioStage& stage,
                           const std::vector<std::string>& report_lines,
                           const std::function<void(const std::string&)>& fail);

// The part program a scenario's host runs: its commands one after the
// other, each posted when the one before has completed, the last one
// usually the "AG" that starts the agent.
class ScenarioProgram : public host::Agent {
 public:
  explicit ScenarioProgram(std::vector<std::string> commands) : commands_(std::move(commands)) {}
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override;
  void Terminate() override { context_.reset(); }
  void CommandComplete(std::int32_t id) override;
  std::string Name() const override { return "part program"; }
  // Posts the first command (from the loop, once the operator listens).
  void Start();
  bool Done() const { return done_; }

 private:
  void PostNext();

  std::shared_ptr<host::Context> context_;
  std::vector<std::string> commands_;
  std::size_t next_ = 0;
  std::int32_t last_posted_ = 0;
  bool done_ = false;
};

}  // namespace kenvar::runner
