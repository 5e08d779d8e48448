// kenvar host: posts each command to the simulated host and prints what it
// changed; a bad command prints the host's message and the run goes on.
#include <gtest/gtest.h>

#include <string>

#include "support/kenvar_run.h"

namespace {

using kenvar::testing::KenvarRun;

// A fresh machine: no settings file, private folders inside the test's.
class HostCommandTest : public kenvar::testing::KenvarCommandTest {
 protected:
  // Prefixes every argument list with the host subcommand, so each test passes only options and
  // commands; each quoted group, such as 'AM X10,Y20', is one command.
  KenvarRun Kenvar(const std::string& args) const {
    return KenvarCommandTest::Kenvar("host " + args);
  }
};

TEST_F(HostCommandTest, PrintsEachCommandWithTheRegistersItChanged) {
  const KenvarRun run = Kenvar("BO 'AM X10,Y20' QP 'VT 100,100,50,0,0,1,NV'");
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(
      "BO -> S0=0 S7=1\n"
      "AM X10,Y20 -> S0=0\n"
      "QP -> S0=0 s8=10 s10=20 s11=100\n",
      run.out.substr(0, run.out.find("VT")));
  EXPECT_NE(std::string::npos, run.out.find("VT 100,100,50,0,0,1,NV -> S0=0 s8=")) << run.out;
  // A successful run also leaves a settings file in the test's own folder.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "registry.ini"));
}

TEST_F(HostCommandTest, ABadCommandPrintsTheHostsMessageAndTheRunGoesOn) {
  // The malformed AM comes first, so the test shows BO still runs after it; status 1 means a
  // command failed, unlike 2 for usage errors.
  const KenvarRun run = Kenvar("'AM Xfoo' BO");
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.out.find("AM Xfoo -> S0=-2\n  host: malformed command"))
      << run.out;
  EXPECT_NE(std::string::npos, run.out.find("BO -> S0=0 S7=1\n")) << run.out;
}

TEST_F(HostCommandTest, OptionsAndTheOperator) {
  // --inch makes S7 the millimetre-to-inch factor, 1/25.4 = 0.0393700787401575; with it, 51 mm
  // reads 51/25.4 = 2.0079, shown as 2.00.
  const KenvarRun run = Kenvar("--inch --plane YZ BO YZ 'QU @Take@,$C' 'G$ @DPR@,@Record@'");
  EXPECT_EQ(0, run.status) << run.out << run.err;
  EXPECT_NE(std::string::npos, run.out.find("BO -> S0=0 S7=0.0393700787401575\n")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("S0D=\"D\"")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("s(4,0)=2.00")) << run.out;  // 51 mm in inches
}

TEST_F(HostCommandTest, RunsASavedPartProgram) {
  const KenvarRun run =
      Kenvar(std::string("--program '") + KENVAR_TEST_DATA_DIR + "/sim/part_program.prg' IM");
  EXPECT_EQ(0, run.status) << run.err;
  // Position 0 means the program's commands print first, before IM from the command line.
  EXPECT_EQ(0u, run.out.find("BO -> S0=0 S7=1\nAM X10,Y20,Z30 -> S0=0\nQP -> ")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("IM -> S0=0 s(2,0)=10")) << run.out;
}

TEST_F(HostCommandTest, UsageErrors) {
  // No arguments, an unknown plane, a bad part, an unknown option and a missing program file must
  // each exit with status 2 and print usage to stderr.
  for (const char* args :
       {"", "--plane QQ BO", "--part sphere:1 BO", "--bogus BO", "--program /no/such/file BO"}) {
    const KenvarRun run = Kenvar(args);
    EXPECT_EQ(2, run.status) << args;
    EXPECT_NE(std::string::npos, run.err.find("usage:")) << args << run.err;
  }
}

}  // namespace
