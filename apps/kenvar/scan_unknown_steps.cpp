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

nlohmann::json SetValue(const std::string& control, int value, int index = -1) {
  auto step = Step("set_value", kWizard, control, index);
  step["value"] = value;
  return step;
}

nlohmann::json Enter(const std::string& control, int index, const std::string& text) {
  auto step = Step("set_text", kWizard, control, index);
  step["text"] = text;
  return step;
}

void AddTriple(int first_field, const Triple& values, nlohmann::json& steps) {
  for (int i = 0; i < 3; ++i) steps.push_back(Enter("txtData", first_field + i, values[i]));
}

void AddSoftProbe(nlohmann::json& steps) {
  steps.push_back(SetValue("chkAdvanced", 1));
  steps.push_back(Step("click_tab", kWizard, "TabStrip1"));
  steps.back()["key"] = "Scan";
  steps.push_back(SetValue("chkSoftProbe", 1));
  steps.push_back(SetValue("chkAdvanced", 0));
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
  steps.push_back(Step("click", kWizard, "cmdSave"));
  steps.push_back({{"do", "answer_file_dialog"}, {"path", options.output}});
  if (options.qdata) AddQData(*options.qdata, steps);
  if (options.fit) {
    steps.push_back(SetValue("chkBufferMove", 1));
    steps.push_back(SetValue("chkBestFit", 1));
    steps.push_back(Step("choose", kWizard, "cboFeatureType"));
    steps.back()["position"] = FitFeaturePosition(*options.fit);
    steps.push_back(Step("choose", kWizard, "cboCompType"));
    steps.back()["item"] = options.comp;
  }
  steps.push_back(Step("click", kWizard, "cmdNext"));
}

}  // namespace

nlohmann::json UnknownScanSteps(const ScanOptions& options) {
  nlohmann::json steps = nlohmann::json::array();
  steps.push_back(SetValue("optMode", 1, 1));  // automatic
  steps.push_back(Step("click", kWizard, "cmdNext"));
  if (options.soft_probe) AddSoftProbe(steps);
  AddDefinition(options, steps);
  steps.push_back(Step("click", kWizard, "cmdNext"));
  AddOutputPage(options, steps);
  steps.push_back(Step("press_button", kWizard, "tlbMotionEdit"));
  steps.back()["key"] = "Start";
  steps.push_back(Step("click", kWizard, "cmdNext"));
  for (const auto& step : ScanFinishSteps(options)) steps.push_back(step);
  return steps;
}

}  // namespace kenvar::app
