// Runs every scenario of this folder and compares its transcript with the
// .golden file beside it. KENVAR_UPDATE_GOLDENS=1 writes the goldens that
// changed instead and names each (review the diff before committing them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace kenvar::runner {
namespace {

namespace fs = std::filesystem;

// One run of a scenario file. A file may hold "variants": an object of
// named sets of text replacements ("${KEY}" -> value) applied to the rest of
// the file, one run and one golden ("<stem>.<variant>.golden") each, so runs
// that differ only in, say, the output file's format are written once.
struct GoldenCase {
  std::string file;
  std::string variant;  // empty: the file runs as it stands
  nlohmann::json replacements;
};

void PrintTo(const GoldenCase& golden_case, std::ostream* out) {
  *out << golden_case.file << (golden_case.variant.empty() ? "" : " " + golden_case.variant);
}

std::string TestName(const GoldenCase& golden_case) {
  const std::string stem = fs::path(golden_case.file).stem().string();
  return golden_case.variant.empty() ? stem : stem + "_" + golden_case.variant;
}

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

std::vector<GoldenCase> GoldenCases() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(KENVAR_SCENARIO_DIR)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<GoldenCase> cases;
  for (const auto& file : files) {
    const nlohmann::json json = ReadJson(file);
    if (!json.contains("variants")) {
      cases.push_back({file, "", nlohmann::json::object()});
      continue;
    }
    for (const auto& [name, replacements] : json["variants"].items()) {
      cases.push_back({file, name, replacements});
    }
  }
  return cases;
}

// The replacement that stands alone as a whole string ("${KEY}"), if any.
const nlohmann::json* WholeReplacement(const nlohmann::json& node,
                                       const nlohmann::json& replacements) {
  if (!node.is_string()) return nullptr;
  const auto& text = node.get_ref<const std::string&>();
  if (text.size() < 4 || !text.starts_with("${") || !text.ends_with("}")) return nullptr;
  const auto found = replacements.find(text.substr(2, text.size() - 3));
  return found == replacements.end() ? nullptr : &*found;
}

// Applies a variant's replacements to a scenario: "${KEY}" inside a string
// becomes the value's text; a string that is just "${KEY}" becomes the value
// itself, and an array value stands for its elements where the string is an
// element of an array (a variant's own operator steps, say).
nlohmann::json Substitute(const nlohmann::json& node, const nlohmann::json& replacements) {
  if (const auto* whole = WholeReplacement(node, replacements)) return *whole;
  if (node.is_string()) {
    std::string text = node.get<std::string>();
    for (const auto& [key, value] : replacements.items()) {
      if (!value.is_string()) continue;
      const std::string from = "${" + key + "}";
      const auto& to = value.get_ref<const std::string&>();
      for (auto at = text.find(from); at != std::string::npos;
           at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
      }
    }
    return text;
  }
  nlohmann::json result = node;
  if (node.is_object()) {
    for (auto& [key, value] : result.items()) value = Substitute(node.at(key), replacements);
  } else if (node.is_array()) {
    result = nlohmann::json::array();
    for (const auto& element : node) {
      const auto* whole = WholeReplacement(element, replacements);
      if (whole != nullptr && whole->is_array()) {
        result.insert(result.end(), whole->begin(), whole->end());
      } else {
        result.push_back(Substitute(element, replacements));
      }
    }
  }
  return result;
}

// The "${KEY}" marks left in the strings of `node` that the runner does not
// replace itself (${SCENARIO_DIR}, ${OUTPUT_DIR}): keys no variant gave.
void CollectUnreplacedKeys(const nlohmann::json& node, std::set<std::string>& keys) {
  if (node.is_structured()) {
    for (const auto& element : node) CollectUnreplacedKeys(element, keys);
    return;
  }
  if (!node.is_string()) return;
  const auto& text = node.get_ref<const std::string&>();
  for (auto at = text.find("${"); at != std::string::npos; at = text.find("${", at + 2)) {
    const auto end = text.find('}', at);
    const std::string key = text.substr(at, end == std::string::npos ? end : end + 1 - at);
    if (key != "${SCENARIO_DIR}" && key != "${OUTPUT_DIR}") keys.insert(key);
  }
}

// The scenario of a case, its variant's replacements made; a key left
// unreplaced fails the case.
Scenario ReadGoldenCase(const GoldenCase& golden_case) {
  nlohmann::json json = ReadJson(golden_case.file);
  json.erase("variants");
  const nlohmann::json substituted = Substitute(json, golden_case.replacements);
  std::set<std::string> unreplaced;
  CollectUnreplacedKeys(substituted, unreplaced);
  for (const auto& key : unreplaced) ADD_FAILURE() << key << " is not replaced";
  const fs::path file = fs::absolute(golden_case.file).lexically_normal();
  return ParseScenario(substituted, file.parent_path().string());
}

fs::path GoldenPath(const GoldenCase& golden_case) {
  fs::path golden = golden_case.file;
  const std::string suffix = golden_case.variant.empty() ? "" : "." + golden_case.variant;
  return golden.replace_extension(suffix + ".golden");
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool UpdatingGoldens() {
  const char* update = std::getenv("KENVAR_UPDATE_GOLDENS");
  return update != nullptr && std::string(update) == "1";
}

// Each scenario gets its own settings store and host temporary folder, so
// scenarios run by parallel test processes never share a run's scan data.
class ScenarioGolden : public ::testing::TestWithParam<GoldenCase> {
 protected:
  ScenarioGolden()
      : folder_(fs::temp_directory_path() /
                ("kenvar-golden-" + std::to_string(::getpid()) + "-" + TestName(GetParam()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ::setenv("KENVAR_REGISTRY", (folder_ / "registry.ini").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
  }
  ~ScenarioGolden() override {
    std::error_code error;
    fs::remove_all(folder_, error);
  }

 private:
  fs::path folder_;
};

TEST_P(ScenarioGolden, TranscriptMatchesGoldenAndExpectationsHold) {
  const GoldenCase& golden_case = GetParam();
  const ScenarioResult result = RunScenario(ReadGoldenCase(golden_case));
  for (const auto& failure : result.failures) ADD_FAILURE() << failure;
  const fs::path golden = GoldenPath(golden_case);
  if (UpdatingGoldens()) {
    const bool changed = !fs::exists(golden) || ReadText(golden) != result.Transcript();
    if (changed) {
      std::ofstream(golden) << result.Transcript();
      std::cout << "golden written: " << golden.string() << "\n";
    }
    RecordProperty("golden", changed ? "written" : "unchanged");
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; run with KENVAR_UPDATE_GOLDENS=1";
  EXPECT_EQ(ReadText(golden), result.Transcript()) << "transcript of " << golden_case.file;
}

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  return TestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioGolden, ::testing::ValuesIn(GoldenCases()), CaseName);

// A golden no scenario writes (its scenario or variant renamed or removed)
// would otherwise lie there unchecked.
TEST(ScenarioGoldens, EveryGoldenBelongsToAScenario) {
  std::set<fs::path> written;
  for (const GoldenCase& golden_case : GoldenCases()) written.insert(GoldenPath(golden_case));
  for (const auto& entry : fs::directory_iterator(KENVAR_SCENARIO_DIR)) {
    if (entry.path().extension() != ".golden") continue;
    EXPECT_TRUE(written.contains(entry.path())) << entry.path() << " belongs to no scenario";
  }
}

// What the checks of a scenario's variants see.
TEST(ScenarioGoldens, AKeyNoVariantReplacesIsFound) {
  const nlohmann::json scenario = {
      {"command_line", "${SCENARIO_DIR}/a.trg,${OUTPUT_DIR}/b.${EXT} /M,${TOL}"},
      {"operator", {{{"do", "answer_file_dialog"}, {"path", "${SCENARIO_DIR}/${NAME}.csv"}}}}};
  std::set<std::string> unreplaced;
  CollectUnreplacedKeys(Substitute(scenario, {{"EXT", "csv"}}), unreplaced);
  EXPECT_EQ(unreplaced, (std::set<std::string>{"${NAME}", "${TOL}"}));
}

// A run that can never finish ends as a failure with a report, not a hang.
TEST(ScenarioRunner, DeadlockedRunFailsWithReport) {
  nlohmann::json json = {
      {"command_line", "a.trg,b.csv /M,0.1,-0.1"},
      {"start", "direct"},
      {"host", {{"faults", {{"never_complete_next", true}}}}},
  };
  const ScenarioResult result = RunScenario(ParseScenario(json, "/nowhere"));
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Transcript().find("\"run stuck\""), std::string::npos);
}

TEST(ScenarioRunner, FailedExpectationIsReported) {
  nlohmann::json json = {{"command_line", "a.trg,b.csv /M,x,-0.1"},
                         {"operator", {{{"do", "answer_message"}, {"result", 1}}}},
                         {"expect", {{"pairs", 5}}}};
  const ScenarioResult result = RunScenario(ParseScenario(json, "/nowhere"));
  ASSERT_EQ(result.failures.size(), 1U);
  EXPECT_EQ(result.failures[0], "pairs: expected 5, got 0");
}

TEST(ScenarioRunner, UnknownStepIsABadScenario) {
  nlohmann::json json = {{"command_line", "a,b,1,2"}, {"operator", {{{"do", "dance"}}}}};
  const ScenarioResult result = RunScenario(ParseScenario(json, "/nowhere"));
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.failures[0].find("unknown operator step"), std::string::npos);
}

}  // namespace
}  // namespace kenvar::runner
