// The operator of kenvar scan target at frmVododAzaz: automatic mode, the
// working plane, the target file, the output file and the finish chosen on
// the data output page, Play, Next, then the finish's dialog.
#include "scan_command.h"

namespace kenvar::app {
namespace {

constexpr const char* kWizard = "frmVododAzaz";

void AddOutputPage(const ScanOptions& options, nlohmann::json& steps) {
  AddOutputChoices(kWizard, options, steps);
  if (options.finish != "fit") {
    const bool report = options.finish == "report";
    steps.push_back(SetValueStep(kWizard, "chkDisplayTargetReport", report ? 1 : 0));
    steps.push_back(SetValueStep(kWizard, "chkPlotPoints", report ? 0 : 1));
  }
  steps.push_back(Step("click", kWizard, "cmdNext"));
}

}  // namespace

nlohmann::json TargetScanSteps(const ScanOptions& options) {
  nlohmann::json steps = nlohmann::json::array();
  AddModePage(kWizard, steps);
  steps.push_back(SetValueStep(kWizard, "optWrkPlane", 1, PlaneIndex(options.plane)));
  steps.push_back(Step("click", kWizard, "cmdNext"));
  steps.push_back(Step("set_text", kWizard, "txtTargetFileSpec"));
  steps.back()["text"] = options.targets;
  steps.push_back(Step("click", kWizard, "cmdNext"));
  if (!options.nocode) {
    AddOutputPage(options, steps);
    AddPlayToEnd(kWizard, steps);
  }
  for (const auto& step : ScanFinishSteps(options)) steps.push_back(step);
  return steps;
}

}  // namespace kenvar::app
