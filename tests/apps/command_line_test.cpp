// The kenvar command line as a user meets it, the same for every
// sub-command: --help anywhere an option may stand, every bad option or
// value a usage error (exit 2) that names it, numbers typed as they were
// meant, and files that are no regular files refused without waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/kenvar_run.h"

namespace {

using kenvar::testing::KenvarRun;
using CommandLineTest = kenvar::testing::KenvarCommandTest;

// Sample files are found through KENVAR_SOURCE_DIR, a path fixed when the tests are built; the
// trailing slash lets a file name be appended directly.
const std::string kSamples = std::string(KENVAR_SOURCE_DIR) + "/resources/samples/";
// The single quotes keep each path one argument of the command-line string, even if the source
// directory holds spaces.
const std::string kTargets = "'" + kSamples + "cylinder_targets.trg'";
const std::string kRingTargets = "'" + kSamples + "ring_targets.trg'";
const std::string kRingScan = "'" + kSamples + "ring_scan.csv'";
// A complete scan unknown command with a trailing space, so a case can append one more option and
// that option alone is the bad one.
const std::string kUnknown =
    "scan unknown --start 0,0,0 --normal 0,0,1 --end 10,0,0 --increment 1 --output o.csv ";

// Each case pairs the arguments with the text stdout must begin with. Help must win wherever it
// stands: after other options ("host --inch --help BO"), as -h, before a missing --output, and
// even after the unknown scan kind, where the scan target usage is printed.
TEST_F(CommandLineTest, EverySubCommandTakesHelp) {
  struct Case {
    std::string args;
    std::string usage;
  };
  const Case cases[] = {
      {"points --help", "usage: kenvar points"},
      {"host --help", "usage: kenvar host"},
      {"host --inch --help BO", "usage: kenvar host"},
      {"scenario --help", "usage: kenvar scenario"},
      {"scan --help", "usage: kenvar scan target"},
      {"scan target --help", "usage: kenvar scan target"},
      {"scan target --targets x.trg -h", "usage: kenvar scan target"},
      {"scan unknown --help", "usage: kenvar scan target"},
      {"scan-report --help", "usage: kenvar scan-report"},
      {"insert-dcc --type touch --help", "usage: kenvar insert-dcc"},
      {"inspect --help", "usage: kenvar inspect"},
      {"target-report --help", "usage: kenvar target-report"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    // find returning 0 requires the usage to open the output, not merely appear in it.
    EXPECT_EQ(run.out.find(c.usage), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// Each case pairs a bad command line with the fragment of stderr that must name the culprit: a
// repeated flag, an unknown option, a second operand, an empty value, a missing value, or a number
// that is not finite, out of range or malformed.
TEST_F(CommandLineTest, EveryBadOptionIsAUsageErrorNamingIt) {
  struct Case {
    std::string args;
    std::string names;
  };
  // Several cases reuse the valid target file and output, so the only fault in the line is the
  // option under test; "1e999" overflows a double, and both "--qdata" lines differ from a valid
  // one by a single field.
  const Case cases[] = {
      // Repeated, unknown, empty or missing.
      {"scan-report --plus 1 --plus 2 a.trg b.csv", "'--plus' given twice"},
      {"target-report --inch --inch x", "'--inch' given twice"},
      {"points --bogus x.csv", "'--bogus'"},
      {"points a.csv b.csv", "'b.csv'"},
      {"scenario a.json b.json", "'b.json'"},
      {"scan target --targets " + kTargets + " --output o.csv --part ''", "'--part'"},
      {"host --part '' BO", "'--part'"},
      {"host --plane QQ BO", "--plane"},
      {"inspect --feature plane --button", "'--button' needs a value"},
      // Values that are no numbers, or not the box's.
      {"scan-report --plus abc a.trg b.csv", "--plus"},
      {"scan-report --minus nan a.trg b.csv", "--minus"},
      {"inspect --feature plane --nominal DI=abc", "--nominal"},
      {"inspect --feature plane --tol DI=0.1,inf", "--tol"},
      {"scan target --targets " + kTargets + " --output o.csv --tol -0.1,0.1", "--tol"},
      {"scan target --targets " + kTargets + " --output o.csv --tol nan,nan", "--tol"},
      {"scan target --targets " + kTargets + " --output o.csv --tol 1e999,0", "--tol"},
      {"scan target --targets " + kTargets + " --output o.csv --tol 1e-40,0", "--tol"},
      {kUnknown + "--altitude nan", "--altitude"},
      {"scan unknown --start 0,nan,0 --normal 0,0,1 --end 10,0,0 --increment 1 --output o.csv",
       "--start"},
      {"scan unknown --start 0,0,0 --normal 0,0,1 --end 10,0,0 --increment inf --output o.csv",
       "--increment"},
      {kUnknown + "--soft-probe --count 1e2", "--count"},
      {"scan unknown --start 0,0,0 --normal 0,0,1 --end 10,0,0 --increment 1 --output o.dat "
       "--qdata P1,7,-1",
       "--qdata"},
      {"scan unknown --start 0,0,0 --normal 0,0,1 --end 10,0,0 --increment 1 --output o.dat "
       "--qdata P_1,7,1",
       "--qdata"},
      {"insert-dcc --type drive --axis X=nan --insert", "--axis X=nan"},
      {"insert-dcc --type drive --axis X=1e3x --insert", "--axis X=1e3x"},
      {"insert-dcc --type drive --query-mp 1,2,inf", "--query-mp 1,2,inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args);
    // Exit 2 marks a usage error as distinct from 1, a failure while running; stderr must also
    // carry the usage line and stdout stay empty.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: kenvar "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The boxes' key filters drop "e" and "-": a number reaches a box in plain
// decimal, so "1e3" is typed as 1000, never as 13.
TEST_F(CommandLineTest, NumbersReachTheBoxesAsMeant) {
  struct Case {
    std::string args;
    std::string prints;
  };
  // Exponent forms must give the same results as plain decimals: "1e3" prints as X1000 and
  // "-2.5e-1" as Y-0.25, and the third case is the plain-decimal control for the second. Both
  // "--minus -2e-2" and "--minus 0.02" give the record "DV 8,3,0.02".
  const Case cases[] = {
      {"insert-dcc --type drive --axis X=1e3 --axis Y=-2.5e-1 --insert", "11 AM X1000,Y-0.25\n"},
      {"scan-report --plus 1e-2 --minus -2e-2 " + kRingTargets + " " + kRingScan,
       "records:\nDV 8,2,0.01\nDV 8,3,0.02\n"},
      {"scan-report --plus 0.01 --minus 0.02 " + kRingTargets + " " + kRingScan,
       "records:\nDV 8,2,0.01\nDV 8,3,0.02\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    // Only a substring is checked, since the commands print more than these records.
    EXPECT_NE(run.out.find(c.prints), std::string::npos) << run.out;
  }
}

// A FIFO would make a reader wait for a writer for ever; a folder is no
// file either. Each is refused at once with a message, not a library's.
TEST_F(CommandLineTest, FilesThatAreNoRegularFilesAreRefusedAtOnce) {
  // folder_ is the fixture's scratch folder; mkfifo with mode 0600 makes a named pipe there, and
  // the ASSERT ends the test if the pipe cannot be made.
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder_ / "folder");
  const std::string folder = (folder_ / "folder").string();
  const std::string cases[] = {
      "host --program '" + fifo + "' BO",
      "host --program '" + folder + "' BO",
      "scenario '" + fifo + "'",
      "scenario '" + folder + "'",
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args);
    // The run goes through timeout with a 20 second limit, so a program that blocks opening the
    // FIFO ends with timeout's status 124 instead of stalling the suite.
    const KenvarRun run = kenvar::testing::RunProgram(
        "/usr/bin/timeout", folder_, "20 '" + std::string(KENVAR_BINARY) + "' " + args);
    EXPECT_EQ(run.status, 2) << run.err;  // 124 when it hung
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
  }
}

// An agent name that matches nothing is a failure of the run, exit 1, not a usage error, and the
// message quotes the name.
TEST_F(CommandLineTest, AScenarioNamingNoKnownAgentFails) {
  const std::string file = Write("nobody.json", R"({"agent": "Nobody.Here"})");
  const KenvarRun run = Kenvar("scenario '" + file + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no agent is named \"Nobody.Here\""), std::string::npos) << run.err;
}

}  // namespace
