// What both scan commands' operators share: the step builder, the best-fit
// choices on the data output page, the finish's dialogs and the scenario
// that runs them.
#include <algorithm>
#include <array>
#include <filesystem>

#include "host/prog_ids.h"
#include "platform/text_util.h"
#include "scan_command.h"
#include "sim/machine/part.h"

namespace kenvar::app {
namespace {

constexpr const char* kTargetScanReport = "frmTargetScanReport";
constexpr const char* kInspectionReport = "FormInspectionRpt";
constexpr const char* kScanPlot = "frmUnknownPlot";

// Any plane other than "YZ" or "ZX", including an empty or lowercase name, falls back to XY, the
// same fallback PlaneIndex uses.
sim::WorkingPlane PlaneOf(const std::string& plane) {
  if (plane == "YZ") return sim::WorkingPlane::kYZ;
  if (plane == "ZX") return sim::WorkingPlane::kZX;
  return sim::WorkingPlane::kXY;
}

// The target scan report: the tolerances typed plus then minus (leaving the
// plus box copies it into the minus box), values and column headings
// included, the identification, OK.
nlohmann::json TargetReportSteps(const ScanOptions& options) {
  // Only the first step carries a "when" condition, so the report's activation gates the whole
  // chain and the later steps follow it in order.
  nlohmann::json steps = nlohmann::json::array();
  auto first = Step("set_value", kTargetScanReport, "chkShowValues");
  first["value"] = 1;
  first["when"] = {{"form_activated", kTargetScanReport}};
  steps.push_back(first);
  steps.push_back(Step("set_value", kTargetScanReport, "chkColHead"));
  steps.back()["value"] = 1;
  if (options.tol) {
    const std::array<std::string, 2> typed = {options.tol->first, options.tol->second};
    // Box 0 gets the plus text and box 1 the minus text. Clicking box 1 is what leaves box 0, so
    // the minus value is typed after the copy described above has happened.
    for (int box = 0; box < 2; ++box) {
      steps.push_back(Step("click", kTargetScanReport, "txtTolData", box));
      steps.push_back(Step("type", kTargetScanReport, "txtTolData", box));
      steps.back()["text"] = typed[box];
    }
  }
  if (options.id) {
    // The check box is set before the I.D. text box is clicked and typed into.
    steps.push_back(Step("set_value", kTargetScanReport, "chkIDData"));
    steps.back()["value"] = 1;
    steps.push_back(Step("click", kTargetScanReport, "txtID"));
    steps.push_back(Step("type", kTargetScanReport, "txtID"));
    steps.back()["text"] = *options.id;
  }
  steps.push_back(Step("click", kTargetScanReport, "cmdOK"));
  return steps;
}

// A one-step array that clicks OK only once the given form has been activated.
nlohmann::json OkOn(const char* form) {
  auto ok = Step("click", form, "cmdOK");
  ok["when"] = {{"form_activated", form}};
  return nlohmann::json::array({ok});
}

}  // namespace

nlohmann::json Step(const std::string& what, const std::string& form, const std::string& control,
                    int index) {
  // A negative index leaves the "index" key out; for example, index 2 gives {"do", "form",
  // "control", "index": 2}.
  nlohmann::json step = {{"do", what}, {"form", form}, {"control", control}};
  if (index >= 0) step["index"] = index;
  return step;
}

nlohmann::json SetValueStep(const std::string& form, const std::string& control, int value,
                            int index) {
  auto step = Step("set_value", form, control, index);
  step["value"] = value;
  return step;
}

void AddModePage(const std::string& form, nlohmann::json& steps) {
  steps.push_back(SetValueStep(form, "optMode", 1, 1));  // automatic
  steps.push_back(Step("click", form, "cmdNext"));
}

// Without a fit, the page ends with the file answer. With a fit, buffer move and best fit are
// checked, the feature type is chosen by its position and the comp type by its item text.
void AddOutputChoices(const std::string& form, const ScanOptions& options, nlohmann::json& steps) {
  steps.push_back(Step("click", form, "cmdSave"));
  // The output path is checked when the steps are built, so the duplicate answer depends on the
  // file existing at that moment.
  steps.push_back({{"do", "answer_file_dialog"}, {"path", options.output}});
  // The same answer again is Yes to replacing a file that is there.
  if (std::filesystem::exists(options.output)) steps.push_back(steps.back());
  if (!options.fit) return;
  steps.push_back(SetValueStep(form, "chkBufferMove", 1));
  steps.push_back(SetValueStep(form, "chkBestFit", 1));
  steps.push_back(Step("choose", form, "cboFeatureType"));
  steps.back()["position"] = FitFeaturePosition(*options.fit);
  steps.push_back(Step("choose", form, "cboCompType"));
  steps.back()["item"] = options.comp;
}

void AddPlayToEnd(const std::string& form, nlohmann::json& steps) {
  // Play is started through the motion toolbar's "Start" button key.
  steps.push_back(Step("press_button", form, "tlbMotionEdit"));
  steps.back()["key"] = "Start";
  // Next once Play has ended and the wizard waits for the operator again.
  steps.push_back(Step("click", form, "cmdNext"));
  steps.back()["when"] = {{"wizard_waiting", true}};
}

int FitFeaturePosition(const std::string& fit) {
  // The position is the name's place in this list: "cylinder" gives 2. A name that is not listed
  // gives 7, one past the last item.
  static constexpr std::array<const char*, 7> kFeatures = {"circle", "cone",  "cylinder", "ellipse",
                                                           "line",   "plane", "sphere"};
  const auto found = std::find(kFeatures.begin(), kFeatures.end(), fit);
  return static_cast<int>(found - kFeatures.begin());
}

int PlaneIndex(const std::string& plane) {
  // XY, or any other name, gives 0, YZ gives 1 and ZX gives 2.
  return plane == "YZ" ? 1 : plane == "ZX" ? 2 : 0;
}

nlohmann::json ScanFinishSteps(const ScanOptions& options) {
  // A fit takes precedence over kind and finish. An unknown scan without a fit has no finish
  // steps. For a target scan, "plot" confirms the plot, and any other finish value fills in the
  // report.
  if (options.fit) return OkOn(kInspectionReport);
  if (options.kind == ScanKind::kUnknown) return nlohmann::json::array();
  if (options.finish == "plot") return OkOn(kScanPlot);
  return TargetReportSteps(options);
}

Scenario ScanScenario(const ScanOptions& options) {
  Scenario scenario;
  // Every message box is answered. A target scan gets /NOCODE on its command line only with
  // nocode, and the part is parsed only when one is given.
  scenario.start_by_ag = false;
  scenario.answer_every_message = true;
  scenario.host.machine.inches = options.inch;
  scenario.host.link = MachineLink(options.machine);
  scenario.host.machine.plane = PlaneOf(options.plane);
  if (options.part) scenario.host.part = sim::ParsePart(*options.part);
  if (options.kind == ScanKind::kTarget) {
    scenario.agent = host::progid::kVododAzaz;
    scenario.command_line = options.nocode ? "/NOCODE" : "";
    scenario.operator_steps = TargetScanSteps(options);
  } else {
    scenario.agent = host::progid::kMeasure;
    scenario.operator_steps = UnknownScanSteps(options);
  }
  return scenario;
}

}  // namespace kenvar::app
