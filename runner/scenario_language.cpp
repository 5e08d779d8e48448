// The scenario language for whole scans (docs/scenarios.md).
#include "runner/scenario_language.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "platform/text_util.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/scan_point_store.h"
#include "sim/operator/machine_actions.h"

namespace kenvar::runner {
namespace {

[[noreturn]] void BadStep(const std::string& why) {
  throw Error(2, "scenario", why);
}

// Unlike the click step in Run::ActionOf, "control" may be absent here, which gives an empty name.
// "index" defaults to -1.
ui::ControlRef ControlOf(const nlohmann::json& step) {
  return ui::ControlRef(step.at("form").get<std::string>(), step.value("control", ""),
                        step.value("index", -1));
}

// Needs exactly three elements, e.g. [0, 0, -1]. Each element is read as a double.
sim::Vec3 VectorOf(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 3) BadStep("a vector is [x, y, z]: " + value.dump());
  return {value[0].get<double>(), value[1].get<double>(), value[2].get<double>()};
}

// Exact, case-sensitive match; any other text throws.
sim::JogAnswer JogAnswerOf(const std::string& text) {
  if (text == "no point") return sim::JogAnswer::kNoPoint;
  if (text == "moved") return sim::JogAnswer::kMoved;
  if (text == "point") return sim::JogAnswer::kPoint;
  BadStep("the jog box is answered \"no point\", \"moved\" or \"point\", not \"" + text + "\"");
}

// Returns nothing for a step it does not know, so ScanAction can try the machine steps.
// "press_button" and "click_tab" both become ClickButton with the step's "key". For file dialogs,
// "cancel": true wins over any path.
std::optional<ui::Action> FormAction(const std::string& what, const nlohmann::json& step,
                                     ScenarioStage& stage) {
  const ui::FormActions& forms = stage.forms;
  if (what == "type") return forms.Type(ControlOf(step), step.at("text").get<std::string>());
  if (what == "set_text") return forms.SetText(ControlOf(step), step.at("text").get<std::string>());
  if (what == "set_value") return forms.SetValue(ControlOf(step), step.at("value").get<int>());
  if (what == "choose") {
    ui::ItemChoice item{step.value("item", ""), step.value("position", -1)};
    return forms.ChooseItem(ControlOf(step), item);
  }
  if (what == "press_button" || what == "click_tab") {
    return forms.ClickButton(ControlOf(step), step.at("key").get<std::string>());
  }
  if (what == "close_form") return forms.CloseForm(step.at("form").get<std::string>());
  if (what == "answer_file_dialog") {
    if (step.value("cancel", false)) return forms.CancelFileDialog();
    return forms.AnswerFileDialog(Substituted(step.at("path").get<std::string>(), stage.directory));
  }
  return std::nullopt;
}

std::optional<ui::Action> MachineAction(const std::string& what, const nlohmann::json& step,
                                        ScenarioStage& stage) {
  // The host exists once the run has started; the steps are made after.
  const sim::MachineActions machine(stage.host);
  if (what == "take_point") {
    // Without "direction", the point is taken along (0, 0, -1).
    return machine.TakePoint(step.contains("direction") ? VectorOf(step.at("direction"))
                                                        : sim::Vec3{0, 0, -1});
  }
  // The distance defaults to 5.0.
  if (what == "retract") return machine.Retract(step.value("distance", 5.0));
  if (what == "move_probe") return machine.MoveTo(VectorOf(step.at("to")));
  if (what == "answer_rcu") return machine.AnswerRcu(step.at("answer").get<std::string>());
  if (what == "answer_jog_box") {
    return machine.AnswerJogBox(JogAnswerOf(step.at("answer").get<std::string>()));
  }
  if (what == "abort_from_host") return machine.AbortFromHost();
  // The member name is checked while the step is built, and the value is applied only when it
  // runs. stage is captured by reference, so the action uses the host as it is then, and does
  // nothing if there is no host.
  if (what == "host_sets") {
    const std::string member = step.at("member").get<std::string>();
    const std::string value = step.at("value").get<std::string>();
    if (!sim::SimHost::IsScanAgentMember(member)) BadStep("the host does not set " + member);
    return ui::Do("the host sets " + member, [&stage, member, value] {
      if (stage.host) stage.host->SetScanAgentMember(member, value);
    });
  }
  return std::nullopt;
}

// False when the control has no such property. The comparison is on text, e.g. "True".
bool PropertyIs(ScenarioStage& stage, const ui::ControlRef& control, const std::string& name,
                const std::string& value) {
  const auto actual = stage.target.Property(control, name);
  return actual && *actual == value;
}

// A register by its name: "S0", "S7", "s8", "S6A(1)", "s(8,2)", "S0D" ...
std::optional<nlohmann::json> RegisterValue(const sim::Registers& r, const std::string& name) {
  int row = 0;
  int column = 0;
  char end = 0;
  // "s(8,2)" reads row 8, column 2 and the closing ")" as the third item. "s(8,2" converts only
  // two items and falls through. Out-of-range cells give nothing.
  if (std::sscanf(name.c_str(), "s(%d,%d%c", &row, &column, &end) == 3 && end == ')') {
    if (!sim::Registers::InArray(row, column)) return std::nullopt;
    return r.s[row][column];
  }
  // Bounds-checked against S6A's size, so "S6A(-1)" gives nothing.
  if (std::sscanf(name.c_str(), "S6A(%d%c", &row, &end) == 2 && end == ')') {
    if (row < 0 || row >= static_cast<int>(r.S6A.size())) return std::nullopt;
    return r.S6A[row];
  }
  const std::pair<const char*, nlohmann::json> plain[] = {{"S0", r.S0},
                                                          {"S0D", r.S0D},
                                                          {"S4", r.S4},
                                                          {"S7", r.S7},
                                                          {"s8", r.s8},
                                                          {"s10", r.s10},
                                                          {"s11", r.s11},
                                                          {"s1", r.s1},
                                                          {"s2", r.s2},
                                                          {"s3", r.s3},
                                                          {"Inches", r.inches},
                                                          {"MpOnLine", r.mp_on_line},
                                                          {"Altitude", r.altitude},
                                                          {"Clearance", r.clearance}};
  // Plain names match exactly and case-sensitively, so "s0" finds nothing while "S0" does.
  for (const auto& [register_name, value] : plain) {
    if (name == register_name) return value;
  }
  return std::nullopt;
}

bool SameValue(const nlohmann::json& wanted, const nlohmann::json& actual) {
  if (wanted.is_number() && actual.is_number()) {
    // Numbers match within 1e-6, so 0.30000001 matches 0.3. Other values need exact JSON equality,
    // so 1 and "1" differ.
    return std::abs(wanted.get<double>() - actual.get<double>()) <= 1e-6;
  }
  return wanted == actual;
}

// Points of an output file read back: the point readers by extension, or
// the Q-Data layout (point lines between "POINTS=n" and "END"). Nothing
// when the file cannot be read.
std::optional<long> PointsOf(const std::string& path) {
  std::ifstream in(path);
  std::string first;
  if (!in || !std::getline(in, first)) return std::nullopt;
  // In the Q-Data layout, the POINTS= line itself is not counted, since in_points is set after the
  // count step. For example, QDATA, POINTS=2, p1, p2, END gives 2. END before POINTS=, or no END
  // at all, gives nothing.
  if (first.rfind("QDATA", 0) == 0) {
    long count = 0;
    bool in_points = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == "END") return in_points ? std::optional<long>(count) : std::nullopt;
      if (in_points) ++count;
      if (line.rfind("POINTS=", 0) == 0) in_points = true;
    }
    return std::nullopt;
  }
  const std::string extension = std::filesystem::path(path).extension().string();
  // The leading dot is dropped, so ".csv" looks up "csv". A truthy ReadPointFile result is taken
  // as failure. On success, the count is read from ScanPoints().
  const auto format =
      pointfiles::FormatOfExtension(extension.empty() ? "" : std::string_view(extension).substr(1));
  if (!format || pointfiles::ReadPointFile(*format, path, false, false)) return std::nullopt;
  return pointfiles::ScanPoints().PointCount;
}

void CheckOutputFile(const nlohmann::json& wanted, ScenarioStage& stage,
                     const std::function<void(const std::string&)>& fail) {
  const std::string path = Substituted(wanted.at("path").get<std::string>(), stage.directory);
  const bool exists = std::filesystem::is_regular_file(path);
  // "exists" defaults to true. A mismatch is reported with the path as the scenario wrote it, and
  // the checks stop there.
  if (exists != wanted.value("exists", true)) {
    fail("output file " + wanted.at("path").get<std::string>() +
         (exists ? " exists" : " does not exist"));
    return;
  }
  if (!exists || !wanted.contains("points")) return;
  const auto points = PointsOf(path);
  const long expected = wanted.at("points").get<long>();
  // A file that gave no count never equals the expected number, so it is reported as "none".
  if (points != expected) {
    fail("output file " + wanted.at("path").get<std::string>() + ": expected " +
         std::to_string(expected) + " points, read " +
         (points ? std::to_string(*points) : std::string("none")));
  }
}

}  // namespace

// Form steps are tried before machine steps. Nothing is returned for an unknown "do", and Run then
// throws.
std::optional<ui::Action> ScanAction(const nlohmann::json& step, ScenarioStage& stage) {
  const std::string what = step.value("do", "");
  if (auto action = FormAction(what, step, stage)) return action;
  return MachineAction(what, step, stage);
}

std::optional<ui::Guard> ScanGuard(const nlohmann::json& when, ScenarioStage& stage) {
  if (when.contains("form_activated")) {
    return ui::FormActivated(when.at("form_activated").get<std::string>());
  }
  if (when.contains("control_enabled")) {
    const auto control = ControlOf(when.at("control_enabled"));
    // The guard captures stage by reference and reads the control's property again at each check.
    return ui::When([&stage, control] { return PropertyIs(stage, control, "Enabled", "True"); },
                    control.Describe() + " is enabled");
  }
  if (when.contains("control_text")) {
    const auto& spec = when.at("control_text");
    const auto control = ControlOf(spec);
    const std::string text = spec.at("text").get<std::string>();
    return ui::When([&stage, control, text] { return PropertyIs(stage, control, "Text", text); },
                    control.Describe() + " holds \"" + text + "\"");
  }
  if (when.contains("any_agent_waiting")) {
    return ui::When(
        [&stage] { return stage.host && stage.host->AnyAgentWaits(stage.program.get()); },
        "an agent waits for a command");
  }
  return std::nullopt;
}

// Both touch faults set the same status, so a later one replaces an earlier one.
bool SetScanFault(sim::Faults& faults, const std::string& name) {
  if (name == "missed_surface") {
    faults.next_touch_status = host::kStatusMissedSurface;
  } else if (name == "touch_failed") {
    faults.next_touch_status = host::kStatusTouchFailed;
  } else if (name == "refuse_next_append_record") {
    faults.refuse_next_append_record = true;
  } else {
    return false;
  }
  return true;
}

void CheckScanExpectations(const nlohmann::json& expect, ScenarioStage& stage,
                           const std::vector<std::string>& report_lines,
                           const std::function<void(const std::string&)>& fail) {
  // Needs a host. Run::Check calls this only when host_ exists.
  sim::SimHost& host = *stage.host;
  if (expect.contains("instructions")) {
    std::vector<std::string> wanted;
    for (const auto& text : expect.at("instructions")) {
      wanted.push_back(Substituted(text.get<std::string>(), stage.directory));
    }
    // Compared in order after the marks are replaced. Extra, missing or reordered instructions all
    // fail.
    if (wanted != host.PartProgram()) {
      fail("instructions: expected " + nlohmann::json(wanted).dump() + ", got " +
           nlohmann::json(host.PartProgram()).dump());
    }
  }
  for (const auto& file : expect.value("output_files", nlohmann::json::array())) {
    CheckOutputFile(file, stage, fail);
  }
  const nlohmann::json registers = expect.value("registers", nlohmann::json::object());
  for (const auto& [name, wanted] : registers.items()) {
    const auto actual = RegisterValue(host.Core().registers, name);
    if (!actual) {
      fail("registers: no register " + name);
    } else if (!SameValue(wanted, *actual)) {
      fail("registers: " + name + " expected " + wanted.dump() + ", got " + actual->dump());
    }
  }
  // Each wanted text must appear as a substring of at least one report line.
  for (const auto& wanted : expect.value("report_has", nlohmann::json::array())) {
    const std::string text = wanted.get<std::string>();
    const bool found =
        std::any_of(report_lines.begin(), report_lines.end(),
                    [&](const std::string& line) { return line.find(text) != std::string::npos; });
    if (!found) fail("the host report has no line with " + wanted.dump());
  }
}

// Accepts any context and always succeeds.
host::InitializeResult ScenarioProgram::Initialize(std::shared_ptr<host::Context> context,
                                                   const std::string&) {
  context_ = std::move(context);
  return true;
}

void ScenarioProgram::Start() {
  PostNext();
}

// Only the completion of its own last posted command advances the program. Other completions are
// ignored.
void ScenarioProgram::CommandComplete(std::int32_t id) {
  if (id == last_posted_) PostNext();
}

// With three commands, Start posts the first, and each matching completion posts the next. The
// third completion finds next_ past the end and sets done_. Without a context, done_ is set at
// once.
void ScenarioProgram::PostNext() {
  if (!context_ || next_ >= commands_.size()) {
    done_ = true;
    return;
  }
  last_posted_ = context_->CommandPost(host::Command(commands_[next_++]), true, true);
}

// A function-local static shared by OutputDirectory, which sets it for a run and clears it after,
// and by Substituted. It is empty outside a run.
std::string& ScenarioOutputDirectory() {
  static std::string directory;
  return directory;
}

// With the output folder /tmp/kenvar-scenario-7-1, "${OUTPUT_DIR}/a.csv" becomes
// /tmp/kenvar-scenario-7-1/a.csv. The scenario mark is replaced first.
std::string Substituted(const std::string& text, const std::string& directory) {
  const std::string scenario = platform::ReplaceText(text, "${SCENARIO_DIR}", directory);
  return platform::ReplaceText(scenario, "${OUTPUT_DIR}", ScenarioOutputDirectory());
}

}  // namespace kenvar::runner
