// kenvar host: posts each command to the simulated host and prints what it
// changed; a bad command prints the host's message and the run goes on.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct KenvarRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HostCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-host-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A fresh machine: no settings file, private folders inside the test's.
  KenvarRun Kenvar(const std::string& args) const {
    const std::string f = folder_.string();
    const std::string command = "KENVAR_REGISTRY='" + f + "/registry.ini' XDG_RUNTIME_DIR='" + f +
                                "/run' '" + KENVAR_BINARY + "' host " + args + " >'" + f +
                                "/out' 2>'" + f + "/err' </dev/null";
    KenvarRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(folder_ / "out");
    run.err = Slurp(folder_ / "err");
    return run;
  }

  std::filesystem::path folder_;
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
  EXPECT_TRUE(std::filesystem::exists(folder_ / "registry.ini"));
}

TEST_F(HostCommandTest, ABadCommandPrintsTheHostsMessageAndTheRunGoesOn) {
  const KenvarRun run = Kenvar("'AM Xfoo' BO");
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.out.find("AM Xfoo -> S0=-2\n  host: malformed command"))
      << run.out;
  EXPECT_NE(std::string::npos, run.out.find("BO -> S0=0 S7=1\n")) << run.out;
}

TEST_F(HostCommandTest, OptionsAndTheOperator) {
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
  EXPECT_EQ(0u, run.out.find("BO -> S0=0 S7=1\nAM X10,Y20,Z30 -> S0=0\nQP -> ")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("IM -> S0=0 s(2,0)=10")) << run.out;
}

TEST_F(HostCommandTest, UsageErrors) {
  for (const char* args :
       {"", "--plane QQ BO", "--part sphere:1 BO", "--bogus BO", "--program /no/such/file BO"}) {
    const KenvarRun run = Kenvar(args);
    EXPECT_EQ(2, run.status) << args;
    EXPECT_NE(std::string::npos, run.err.find("usage:")) << args << run.err;
  }
}

}  // namespace
