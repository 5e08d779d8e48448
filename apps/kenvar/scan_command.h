#pragma once
// kenvar scan target | unknown: a whole scan on the simulated host in one
// command. The options become an operator script (the choices an operator
// makes on the wizard's pages, Play, Next and the finish's dialog), which
// the scenario runner plays exactly as it plays a scenario file; the command
// then prints the host's report and the instruction list.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "machine_options.h"
#include "runner/scenario.h"

namespace kenvar::app {

using runner::EntryField;
using runner::RunScenario;
using runner::Scenario;
using runner::ScenarioResult;

enum class ScanKind { kTarget, kUnknown };

// Three numbers as typed (X,Y,Z or I,J,K).
using Triple = std::array<std::string, 3>;

// What the command line asked for, checked.
struct ScanOptions {
  ScanKind kind = ScanKind::kTarget;
  std::string output;  // absolute path
  std::optional<std::string> part;
  std::string plane = "XY";
  bool inch = false;
  std::optional<std::string> fit;  // plane, line, circle, ...
  std::string comp = "off";
  std::optional<std::string> transcript;  // absolute path
  std::optional<std::string> results;     // absolute path
  std::optional<std::string> db;          // the results database's URL
  MachineOptions machine;
  // scan target
  std::string targets;  // absolute path
  std::string finish = "report";
  std::optional<std::pair<std::string, std::string>> tol;  // as typed
  std::optional<std::string> id;
  bool nocode = false;
  // scan unknown
  Triple start{}, normal{}, end{};
  std::string increment;
  bool soft_probe = false;
  std::optional<std::string> count, altitude;
  std::optional<std::array<std::string, 3>> qdata;
};

// Parses the arguments after "scan target" or "scan unknown" (the shared
// option parser, `usage` for its messages): the options, or the exit status
// once help or a usage error was printed.
std::variant<ScanOptions, int> ParseScanOptions(ScanKind kind, const std::vector<std::string>& args,
                                                const std::string& usage);

// The whole command once the options are parsed: the files checked before
// anything moves, the run, what it printed; the exit status.
int RunScan(const ScanOptions& options);

// The operator's steps for the run (scenario language, docs/scenarios.md).
nlohmann::json TargetScanSteps(const ScanOptions& options);
nlohmann::json UnknownScanSteps(const ScanOptions& options);

// The whole run: agent, host and operator, ready for RunScenario.
Scenario ScanScenario(const ScanOptions& options);

// --- building blocks of the steps, shared by both wizards ---
nlohmann::json Step(const std::string& what, const std::string& form, const std::string& control,
                    int index = -1);
nlohmann::json SetValueStep(const std::string& form, const std::string& control, int value,
                            int index = -1);
// Automatic mode on the mode page, Next.
void AddModePage(const std::string& form, nlohmann::json& steps);
// Save As with the output file, then (with --fit) the summation array, best
// fit, the feature and its compensation.
void AddOutputChoices(const std::string& form, const ScanOptions& options, nlohmann::json& steps);
// Play on the command list, then Next once it has played to the end.
void AddPlayToEnd(const std::string& form, nlohmann::json& steps);
nlohmann::json ScanFinishSteps(const ScanOptions& options);
// Position of a best-fit feature in the wizards' feature list.
int FitFeaturePosition(const std::string& fit);
// The working plane's option index (XY 0, YZ 1, ZX 2).
int PlaneIndex(const std::string& plane);

}  // namespace kenvar::app
