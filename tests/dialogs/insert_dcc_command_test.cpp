// kenvar insert-dcc: the steps of the command line carried out in the
// insert-DCC-command dialog on the simulated host; the inserted records on
// standard output; 1 for a step that could not act, 2 for usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/kenvar_run.h"

namespace {

// Status is the process exit status. `out` must match standard output exactly. `err_part` must
// appear somewhere in standard error.
struct CommandCase {
  const char* name;
  const char* args;
  int status;
  const char* out;
  const char* err_part = "";  // a part of the message on standard error
};

// Each case runs in a folder of its own, named after the process id and the case name, so cases
// and parallel runs never share settings.
class InsertDccCommand : public ::testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kenvar-insert-dcc-" + std::to_string(::getpid()) + "-" + GetParam().name);
    // Removing first clears whatever a run that stopped early left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_P(InsertDccCommand, PrintsTheInsertedRecords) {
  const CommandCase& c = GetParam();
  const kenvar::testing::KenvarRun run =
      kenvar::testing::RunKenvar(folder_, std::string("insert-dcc ") + c.args);
  EXPECT_EQ(c.status, run.status) << run.err;
  EXPECT_EQ(c.out, run.out);
  // find("") always returns 0, so a case with no err_part checks nothing on standard error.
  EXPECT_NE(std::string::npos, run.err.find(c.err_part)) << run.err;
}

// Each inserted record is printed on a line as its type, then its text. UnknownTip exits with 1
// yet still prints the record inserted before the failing step. In QuestionsAnsweredAsTold, the
// first insert shows W cleared and Wait Move off; after "--answer no", the second insert keeps
// both. A cancelled query leaves the Y6,Z7 that the earlier query filled.
const CommandCase kCases[] = {
    {"Touch", "--type touch --axis Z=-2.5 --insert", 0, "75 SU INTERNAL,Z-2.5\n"},
    {"IncrementalKeepsBothTexts",
     "--type touch --axis X=1 --incremental X=on --axis X=2 --incremental X=off --insert "
     "--incremental X=on --insert",
     0, "75 SU INTERNAL,X1\n75 SU INTERNAL,XI2\n"},
    {"QuestionsAnsweredAsTold",
     "--rotary --type drive --axis W=5 --wait-move off --axis X=1 --insert --answer no "
     "--axis W=7 --wait-move off --insert",
     0, "11 AM X1\n11 WM X1,W7\n"},
    {"DriveWithTouchAndATip",
     "--type drive-touch --axis X=10 --axis Y=20 --axis Z=5 --axis K=1 --insert --tip T2", 0,
     "75 VT 10,20,5,0,0,1,NV\n11 GT T2\n"},
    {"QueryAnsweredThenCancelled",
     "--type drive --query-mp 5,6,7 --insert --axis X=9 --query-mp cancel --insert", 0,
     "11 AM X5,Y6,Z7\n11 AM X9,Y6,Z7\n"},
    {"NoRotaryTable", "--type drive --axis W=5 --insert", 1, "", "--axis W=5"},
    {"LoneMinus", "--type touch --axis X=- --insert", 2, "", "--axis X=-"},
    {"UnknownTip", "--type touch --axis X=1 --insert --tip T9", 1, "75 SU INTERNAL,X1\n",
     "--tip T9"},
    {"NoStep", "", 2, "", "no step"},
    {"RotaryAfterSteps", "--type drive --rotary", 2, "", "--rotary"},
    {"UnknownType", "--type sideways", 2, "", "--type sideways"},
    {"UnknownAxis", "--axis Q=1", 2, "", "--axis Q=1"},
    {"NoIncrementalForK", "--incremental K=on", 2, "", "--incremental K=on"},
    {"QueryNeedsThreeNumbers", "--query-mp 1,2", 2, "", "--query-mp 1,2"},
    {"MissingValue", "--type touch --axis", 2, "", "'--axis' needs a value"},
};

// The case name is the test name and also the suffix of the case's folder.
INSTANTIATE_TEST_SUITE_P(Steps, InsertDccCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
