// The operator of kenvar scan unknown at frmUnknown: automatic mode, the
// soft probe on the advanced Scan tab, the scan definition typed field by
// field (start point, surface normal, end point, increment, number of
// targets, altitude), the output file with its Q-Data fields and best fit,
// Play, Next, then the inspection report when fitting.
#include "scan_command.h"

namespace kenvar::app {
namespace {

constexpr const char* kWizard = "frmUnknown";
// txtData fields of the scan definition.
constexpr int kStartField = 0;
constexpr int kNormalField = 3;
constexpr int kEndField = 6;
constexpr int kIncrementField = 12;
constexpr int kCountField = 13;
constexpr int kAltitudeField = 14;

nlohmann::json Enter(const std::string& control, int index, const std::string& text) {
  auto step = Step("set_text", kWizard, control, index);
  step["text"] = text;
  return step;
}

void AddTriple(int first_field, const Triple& values, nlohmann::json& steps) {
  for (int i = 0; i < 3; ++i) steps.push_back(Enter("txtData", first_field + i, values[i]));
}

void AddSoftProbe(nlohmann::json& steps) {
  steps.push_back(SetValueStep(kWizard, "chkAdvanced", 1));
  steps.push_back(Step("click_tab", kWizard, "TabStrip1"));
  steps.back()["key"] = "Scan";
  steps.push_back(SetValueStep(kWizard, "chkSoftProbe", 1));
  steps.push_back(SetValueStep(kWizard, "chkAdvanced", 0));
}

void AddDefinition(const ScanOptions& options, nlohmann::json& steps) {
  AddTriple(kStartField, options.start, steps);
  AddTriple(kNormalField, options.normal, steps);
  AddTriple(kEndField, options.end, steps);
  steps.push_back(Enter("txtData", kIncrementField, options.increment));
  if (options.count) steps.push_back(Enter("txtData", kCountField, *options.count));
  if (options.altitude) steps.push_back(Enter("txtData", kAltitudeField, *options.altitude));
}

// Each field is left for the next (leaving stores it); Next's click leaves the last.
void AddQData(const std::array<std::string, 3>& fields, nlohmann::json& steps) {
  for (int i = 0; i < 3; ++i) {
    steps.push_back(Step("click", kWizard, "txtQData", i));
    steps.push_back(Step("type", kWizard, "txtQData", i));
    steps.back()["text"] = fields[i];
  }
}

void AddOutputPage(const ScanOptions& options, nlohmann::json& steps) {
  AddOutputChoices(kWizard, options, steps);
  if (options.qdata) AddQData(*options.qdata, steps);
  steps.push_back(Step("click", kWizard, "cmdNext"));
}

}  // namespace

nlohmann::json UnknownScanSteps(const ScanOptions& options) {
  nlohmann::json steps = nlohmann::json::array();
  AddModePage(kWizard, steps);
  if (options.soft_probe) AddSoftProbe(steps);
  AddDefinition(options, steps);
  steps.push_back(Step("click", kWizard, "cmdNext"));
  AddOutputPage(options, steps);
  AddPlayToEnd(kWizard, steps);
  for (const auto& step : ScanFinishSteps(options)) steps.push_back(step);
  return steps;
}

}  // namespace kenvar::app
