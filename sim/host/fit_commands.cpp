// "BF feature,compensation": the best fit a host solves at the end of a scan
// list. It fits the run's scan data to the feature and leaves the registers
// as a host does before its inspection report opens: the feature type in S4,
// the fitted values as actuals in s(row, 0), the same values as nominals and
// no deviation. A bare "BF" is only accepted.
#include "platform/error.h"
#include "sim/host/command_table.h"
#include "sim/output/scan_data_reader.h"

namespace kenvar::sim {
namespace {

CommandOutcome SolveFit(HostCore& core, const CommandText& command) {
  if (command.rest.empty()) return {};
  const auto comma = command.rest.find(',');
  const std::string code = Trim(command.rest.substr(0, comma));
  const std::string comp =
      comma == std::string::npos ? "off" : Trim(command.rest.substr(comma + 1));
  const auto kind = fit::FitKindFromCode(code);
  const auto compensation = fit::CompensationFromText(comp);
  if (!kind || !compensation) return Malformed(command, "expects a fit code and a compensation");
  if (!core.scan_data.Active())
    return CommandOutcome::Fail(kStatusMalformed, "no scan data to fit");
  try {
    const auto data = output::ReadScanData(core.scan_data.Path());
    fit::FitOptions options{*compensation, core.machine.TipRadius() / core.machine.UnitFactor()};
    core.fit = fit::Fit(*kind, data.points, options);
    core.step_fit.reset();
    if (*kind == fit::FitKind::Cylinder) core.step_fit = fit::FitStepCylinder(data.points, options);
  } catch (const Error& error) {
    core.fit.reset();
    core.step_fit.reset();
    return CommandOutcome::Fail(kStatusMalformed, "best fit: " + error.Description());
  }
  Registers& r = core.registers;
  r.S4 = core.step_fit ? core.step_fit->feature_type : fit::FeatureTypeOf(*kind);
  const auto actual =
      core.step_fit ? fit::StepActualRows(*core.step_fit) : fit::ActualRows(*core.fit);
  for (int row = 0; row < host::kResultRows; ++row) {
    r.s[row] = {actual[row], actual[row], 0, 0, 0, 0};
  }
  return {};
}

}  // namespace

void AddFitCommands(CommandTable& table) {
  table["BF"] = SolveFit;
}

}  // namespace kenvar::sim
