#pragma once
// What the DME's commands act on: the simulated machine (the same part,
// tips, noise and surfaces as `kenvar host`), its volume and home, the tools
// with their parameter blocks, and the session's report formats. It lives as
// long as the server, so the active tool, the properties and the position
// stay from one session and client to the next (§9.4).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipp/errors.h"
#include "ippserver/fault_plan.h"
#include "ippserver/motion_path.h"
#include "ippserver/report_fields.h"
#include "ippserver/tool_parameters.h"
#include "sim/machine/machine.h"

namespace kenvar::ippserver {

// The box the probe centre may move in (millimetres).
struct MachineVolume {
  sim::Vec3 min{-1000, -1000, -1000};
  sim::Vec3 max{1000, 1000, 1000};
  bool Contains(const sim::Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
};

struct DmeOptions {
  sim::MachineSettings machine;
  sim::Part part = sim::DefaultPart();
  double speed = 0;  // mm/s of every motion; 0 moves at once
  MachineVolume volume;
  FaultPlan faults;
};

struct Tool {
  std::string name;
  double diameter = 0;
  ToolParameters parameters;
};

struct DmeState {
  explicit DmeState(DmeOptions options);

  Tool& ActiveTool() { return tools[active_tool]; }
  Tool* FindTool(std::string_view name);
  // Makes `tool` the active one: the machine's tip, its Act values reset.
  void ActivateTool(Tool& tool);
  MotionPath PathFromHere() const { return MotionPath(machine.Position(), speed); }
  // Report formats and errors as StartSession leaves them.
  void StartSession();

  sim::Machine machine;
  double speed = 0;
  MachineVolume volume;
  sim::Vec3 home;
  FaultPlan faults;
  bool homed = true;
  bool user_enabled = false;
  std::vector<Tool> tools;
  std::size_t active_tool = 0;
  std::optional<std::size_t> found_tool;
  std::vector<ReportField> ptmeas_report;
  std::vector<ReportField> scan_report;
  std::vector<ipp::ErrorReport> errors;  // since the last ClearAllErrors
  long touches = 0;
};

// What a command did: its data lines (each with the second of its motion it
// is sent at), its errors (sent before its "%") and the motion it takes.
struct TimedData {
  double at = 0;
  std::string data;
};

struct Outcome {
  std::vector<TimedData> data;
  std::vector<ipp::ErrorReport> errors;
  std::optional<MotionPath> path;

  static Outcome Failed(int number, std::string_view method);
  void AddData(std::string text, double at = 0) { data.push_back({at, std::move(text)}); }
  double Duration() const { return path ? path->Duration() : 0; }
};

}  // namespace kenvar::ippserver
