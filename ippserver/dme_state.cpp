/*
 * Holds the DME's state for the server's whole life: the simulated machine, its home, volume and
 * faults, one tool per probe tip, and the session's report formats and errors. The constructor
 * builds a tool for each tip the machine's settings list, gives every tool parameter blocks from
 * the same DCC values, and picks as active the tool named like the machine's current tip.
 * ActivateTool keeps the machine's tip name and diameter in step with the active tool.
 * StartSession runs once here and resets only the report formats and the error list.
 */
#include "ippserver/dme_state.h"

namespace kenvar::ippserver {
namespace {

// A tool's blocks from the machine's DCC parameters.
ToolParameters ParametersFor(const sim::DccParameters& dcc) {
  ToolParameters p;
  // Each block takes four numbers; the last two both start from the same DCC value, so a fresh
  // tool's working values match the machine's.
  p.goto_speed = {1, 1000, dcc.probe_speed, dcc.probe_speed};
  p.goto_accel = {1, 5000, 500, 500};
  p.ptmeas_speed = {0.1, 100, dcc.touch_speed, dcc.touch_speed};
  p.ptmeas_accel = {1, 5000, 500, 500};
  p.ptmeas_approach = {0, 100, dcc.clearance, dcc.clearance};
  p.ptmeas_search = {0, 100, dcc.overdrive, dcc.overdrive};
  p.ptmeas_retract = {-1, 100, dcc.backoff, dcc.backoff};
  return p;
}

}  // namespace

// Members initialise in declaration order, so `machine` exists before `home` reads its position,
// and `faults` is filled before `homed` reads it.
DmeState::DmeState(DmeOptions options)
    : machine(std::move(options.machine), std::move(options.part)),
      speed(options.speed),
      volume(options.volume),
      home(machine.Position()),
      faults(std::move(options.faults)),
      homed(!faults.unhomed) {
  const sim::MachineSettings& settings = machine.Settings();
  for (const sim::ProbeTip& tip : settings.tips) {
    tools.push_back({tip.name, tip.diameter, ParametersFor(settings.dcc)});
    // When no tip matches, active_tool keeps 0, the first tool; when two tips share a name, the
    // later one wins.
    if (tip.name == settings.tip_name) active_tool = tools.size() - 1;
  }
  StartSession();
}

Tool* DmeState::FindTool(std::string_view name) {
  for (Tool& tool : tools) {
    if (tool.name == name) return &tool;
  }
  return nullptr;
}

void DmeState::ActivateTool(Tool& tool) {
  // The index comes from pointer arithmetic, so `tool` must be an element of `tools`, such as a
  // result of FindTool.
  active_tool = static_cast<std::size_t>(&tool - tools.data());
  machine.Settings().tip_name = tool.name;
  machine.Settings().tip_diameter = tool.diameter;
  // Every activation resets the tool's values, even when it was already the active tool.
  tool.parameters.ResetToDefaults();
}

void DmeState::StartSession() {
  ptmeas_report = {ReportField::kX, ReportField::kY, ReportField::kZ};
  scan_report = {ReportField::kX, ReportField::kY, ReportField::kZ, ReportField::kQ};
  errors.clear();
}

// The outcome has no path, so its Duration is 0.
Outcome Outcome::Failed(int number, std::string_view method) {
  Outcome outcome;
  outcome.errors.push_back(ipp::MakeError(number, method));
  return outcome;
}

}  // namespace kenvar::ippserver
