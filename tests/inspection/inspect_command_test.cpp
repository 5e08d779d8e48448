// kenvar inspect on the simulated part: the values the report shows against
// the part's true geometry, and the exit status of refused entries.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "tests/sim/sim_test_support.h"

namespace kenvar::inspection::testing {
namespace {

struct Output {
  int status = -1;
  std::string text;                      // standard output, then standard error
  std::map<std::string, double> actual;  // report rows: mnemonic -> actual value
};

// The settings store and temporary folders are the test's own (set by the
// fixture's environment).
class InspectCommandTest : public sim::testing::SimHostTest {
 protected:
  static Output Inspect(const std::string& args) {
    Output out;
    const std::string command = std::string("'") + KENVAR_BINARY + "' inspect " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      out.text += buffer;
    }
    const int raw = pipe != nullptr ? pclose(pipe) : -1;
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out.text.substr(std::min(out.text.find("report:"), out.text.size())));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string mnemonic;
      double value = 0;
      if (words >> mnemonic >> value) out.actual[mnemonic] = value;
    }
    return out;
  }
};

struct FamilyCase {
  const char* args;
  std::map<std::string, double> truth;  // rows of the part's true geometry
};

class InspectFamilyTest : public InspectCommandTest,
                          public ::testing::WithParamInterface<FamilyCase> {};

// The default part: a table top at Z 0, a sphere of radius 25 at 100, 100,
// 25, a cylinder of radius 20 at 200, 100 and a cone of 60 degrees at 300, 100.
TEST_P(InspectFamilyTest, ReportShowsThePartsTrueGeometry) {
  const Output out = Inspect(GetParam().args);
  ASSERT_EQ(out.status, 0) << out.text;
  EXPECT_NE(out.text.find("result 1\nrecords:\n"), std::string::npos) << out.text;
  for (const auto& [row, value] : GetParam().truth) {
    ASSERT_TRUE(out.actual.count(row)) << row << " missing in\n" << out.text;
    EXPECT_NEAR(out.actual.at(row), value, 0.01) << row << " in\n" << out.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, InspectFamilyTest,
    ::testing::Values(
        FamilyCase{"--feature plane", {{"Z", 0}, {"K", 1}}},
        FamilyCase{"--feature circle", {{"X", 200}, {"Y", 100}, {"DI", 40}}},
        FamilyCase{"--feature sphere", {{"X", 100}, {"Y", 100}, {"Z", 25}, {"DI", 50}}},
        FamilyCase{"--feature cylinder", {{"X", 200}, {"Y", 100}, {"DI", 40}, {"K", 1}}},
        FamilyCase{"--feature cone", {{"X", 300}, {"Y", 100}, {"AN", 60}, {"K", 1}}},
        // A stepped shaft narrowing from 40 to 30 is reported from its second step.
        FamilyCase{"--feature cylinder --part 'stepcylinder:0,0,0,0,0,1,20,30,15,20'",
                   {{"X", 0}, {"Y", 0}, {"DI", 30}}}));

TEST_F(InspectCommandTest, EntriesReachTheRecordsAndTheHostsReport) {
  const Output out = Inspect(
      "--feature circle --nominal DI=40 --tol DI=0.01,-0.02 --name HOLE1 --id 'LOT 7' "
      "--button repeat");
  ASSERT_EQ(out.status, 0) << out.text;
  EXPECT_NE(
      out.text.find("result 4\nrecords:\nDV 5,1,40\nDV 5,2,.01\nDV 5,3,-.02\nSF HOLE1,2\n"
                    "ID LOT 7\nRP %?!ANPMDO:X,Y,DI,RO,TP\nreport:\nHOLE1  Type 5  ID LOT 7\n"),
      std::string::npos)
      << out.text;
}

struct RefusalCase {
  const char* args;
  int status;
  const char* message;
};

class InspectRefusalTest : public InspectCommandTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(InspectRefusalTest, RefusedEntriesAndBadUsageExitWithTheirStatus) {
  const Output out = Inspect(GetParam().args);
  EXPECT_EQ(out.status, GetParam().status) << out.text;
  EXPECT_NE(out.text.find(GetParam().message), std::string::npos) << out.text;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, InspectRefusalTest,
    ::testing::Values(RefusalCase{"--feature sphere --name _X", 1, "This feature name cannot"},
                      RefusalCase{"--feature circle --name F3", 1, "result 2"},
                      RefusalCase{"--feature plane --nominal DI=3", 1, "has no row DI"},
                      RefusalCase{"--feature circle --nominal PS=1", 1, "takes no nominal"},
                      RefusalCase{"--feature torus", 2, "usage: kenvar inspect"},
                      RefusalCase{"--feature circle --button later", 2, "unknown button"},
                      RefusalCase{"--feature circle --tol X", 2, "expected ROW=PLUS[,MINUS]"},
                      RefusalCase{"--feature circle --part 'cube:1'", 2, "unknown kind"}));

}  // namespace
}  // namespace kenvar::inspection::testing
