// kenvar scenario FILE.json run as a command: the transcript on standard
// output, and the exit status 0 when every expectation held, 1 when one
// failed or the run got stuck, 2 when the file cannot be read or understood.
#include <gtest/gtest.h>

#include <string>

#include "support/kenvar_run.h"

namespace {

using ScenarioCommandTest = kenvar::testing::KenvarCommandTest;

const std::string kData = std::string(KENVAR_SOURCE_DIR) + "/tests/data/agent/";

// The target report agent with a target file that does not exist: it says
// so in a message box, which the operator answers (or, with no `operator`
// steps, leaves showing), and reports no pair.
std::string MissingTargets(
    const std::string& expect,
    const std::string& steps = R"([{"do": "answer_message", "result": 1}])") {
  return R"({"agent": "Kenvar.TargetReport", "command_line": ")" + kData + "no_such_targets.trg," +
         kData + R"(three_actuals.csv /M,0.05,-0.05", "operator": )" + steps + R"(, "expect": )" +
         expect + "}";
}

TEST_F(ScenarioCommandTest, ExitStatusSaysWhetherTheExpectationsHeld) {
  struct Case {
    const char* name;
    std::string scenario;
    int status;
    std::string out;  // a line of the transcript
    std::string err;  // what standard error says ("" : nothing)
  };
  const Case cases[] = {
      {"expectations hold", MissingTargets(R"({"agent_complete": true, "pairs": 0})"), 0,
       R"({"kind":"agent complete","cancelled":false})", ""},
      {"an expectation fails", MissingTargets(R"({"pairs": 5})"), 1,
       R"({"kind":"agent complete","cancelled":false})",
       "kenvar scenario: pairs: expected 5, got 0\n"},
      {"nobody answers the message box: the run gets stuck",
       MissingTargets(R"({"agent_complete": true})", "[]"), 1, R"({"kind":"run stuck")",
       "kenvar scenario: run stuck: livelock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Kenvar("scenario '" + Write("run.json", c.scenario) + "'");
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
  }
}

TEST_F(ScenarioCommandTest, AFileThatCannotBeReadOrUnderstoodExitsTwo) {
  struct Case {
    const char* name;
    std::string args;
    std::string err;
  };
  const Case cases[] = {
      {"no file", "scenario", "usage: kenvar scenario FILE.json\n"},
      {"two files", "scenario a.json b.json", "usage: kenvar scenario FILE.json\n"},
      {"missing file", "scenario '" + (folder_ / "none.json").string() + "'",
       "kenvar scenario: cannot read "},
      {"not JSON", "scenario '" + Write("bad.json", "{\"agent\": ") + "'",
       "kenvar scenario: " + (folder_ / "bad.json").string() + " is not valid JSON\n"},
      {"not a scenario", "scenario '" + Write("list.json", "[1, 2]") + "'",
       "kenvar scenario: a scenario is a JSON object\n"},
      {"unknown start", "scenario '" + Write("start.json", R"({"start": "sideways"})") + "'",
       "kenvar scenario: start is \"ag\" or \"direct\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Kenvar(c.args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

}  // namespace
