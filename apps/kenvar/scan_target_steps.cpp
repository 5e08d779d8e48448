// The operator of kenvar scan target at frmVododAzaz: automatic mode, the
// working plane, the target file, the output file and the finish chosen on
// the data output page, Play, Next, then the finish's dialog.
#include "scan_command.h"

namespace kenvar::app {
namespace {

constexpr const char* kWizard = "frmVododAzaz";

nlohmann::json SetValue(const std::string& control, int value, int index = -1) {
  auto step = Step("set_value", kWizard, control, index);
  step["value"] = value;
  return step;
}

void AddOutputPage(const ScanOptions& options, nlohmann::json& steps) {
  steps.push_back(Step("click", kWizard, "cmdSave"));
  steps.push_back({{"do", "answer_file_dialog"}, {"path", options.output}});
  if (options.finish == "fit") {
    steps.push_back(SetValue("chkBufferMove", 1));
    steps.push_back(SetValue("chkBestFit", 1));
    steps.push_back(Step("choose", kWizard, "cboFeatureType"));
    steps.back()["position"] = FitFeaturePosition(*options.fit);
    steps.push_back(Step("choose", kWizard, "cboCompType"));
    steps.back()["item"] = options.comp;
  } else {
    const bool report = options.finish == "report";
    steps.push_back(SetValue("chkDisplayTargetReport", report ? 1 : 0));
    steps.push_back(SetValue("chkPlotPoints", report ? 0 : 1));
  }
  steps.push_back(Step("click", kWizard, "cmdNext"));
}

}  // namespace

nlohmann::json TargetScanSteps(const ScanOptions& options) {
  nlohmann::json steps = nlohmann::json::array();
  steps.push_back(SetValue("optMode", 1, 1));  // automatic
  steps.push_back(Step("click", kWizard, "cmdNext"));
  steps.push_back(SetValue("optWrkPlane", 1, PlaneIndex(options.plane)));
  steps.push_back(Step("click", kWizard, "cmdNext"));
  steps.push_back(Step("set_text", kWizard, "txtTargetFileSpec"));
  steps.back()["text"] = options.targets;
  steps.push_back(Step("click", kWizard, "cmdNext"));
  if (!options.nocode) {
    AddOutputPage(options, steps);
    steps.push_back(Step("press_button", kWizard, "tlbMotionEdit"));
    steps.back()["key"] = "Start";
    steps.push_back(Step("click", kWizard, "cmdNext"));
  }
  for (const auto& step : ScanFinishSteps(options)) steps.push_back(step);
  return steps;
}

}  // namespace kenvar::app
