// Runs every scenario of this folder and compares its transcript with the
// .golden file beside it. KENVAR_UPDATE_GOLDENS=1 writes the goldens instead
// (review the diff before committing them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace kenvar::runner {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScenarioFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(KENVAR_SCENARIO_DIR)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each scenario gets its own settings store and host temporary folder, so
// scenarios run by parallel test processes never share a run's scan data.
class ScenarioGolden : public ::testing::TestWithParam<std::string> {
 protected:
  ScenarioGolden()
      : folder_(fs::temp_directory_path() / ("kenvar-golden-" + std::to_string(::getpid()) + "-" +
                                             fs::path(GetParam()).stem().string())) {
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
  const fs::path scenario_path = GetParam();
  const ScenarioResult result = RunScenario(ReadScenarioFile(scenario_path.string()));
  for (const auto& failure : result.failures) ADD_FAILURE() << failure;
  fs::path golden = scenario_path;
  golden.replace_extension(".golden");
  const char* update = std::getenv("KENVAR_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(golden) << result.Transcript();
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; run with KENVAR_UPDATE_GOLDENS=1";
  EXPECT_EQ(ReadText(golden), result.Transcript()) << "transcript of " << scenario_path;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  return fs::path(info.param).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioGolden, ::testing::ValuesIn(ScenarioFiles()), TestName);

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
