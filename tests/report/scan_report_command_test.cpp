// kenvar scan-report: the result list and records of the dialog on the
// sample files, and the exit status of unreadable files and bad usage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "report_fixture.h"

namespace kenvar::report {
namespace {

// status stays -1 when the process did not exit normally.
struct KenvarRun {
  int status = -1;
  std::string out;
  std::string err;
};

class ScanReportCommandTest : public testing::TempRegistry {
 protected:
  // Runs the built program through the shell with output and error sent to files in the test
  // folder and no input. Arguments are pasted in unquoted, so callers quote paths themselves.
  KenvarRun Kenvar(const std::string& args) const {
    const auto out = folder_ / "out";
    const auto err = folder_ / "err";
    const std::string command = std::string("'") + KENVAR_BINARY + "' scan-report " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "' </dev/null";
    KenvarRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, which WIFEXITED and WEXITSTATUS turn into the exit code.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
  }
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Returns the sample's path already single-quoted, ready to paste into the command line.
std::string Sample(const std::string& name) {
  return "'" + std::string(KENVAR_SOURCE_DIR) + "/resources/samples/" + name + "'";
}

TEST_F(ScanReportCommandTest, PrintsTheRowsAndTheRecordsOfTheSampleRing) {
  const KenvarRun run = Kenvar("--plus 0.02 --id 'Ring 7' " + Sample("ring_targets.trg") + " " +
                               Sample("ring_scan.csv"));
  EXPECT_EQ(run.status, 0) << run.err;
  // Rows separate their columns with " | ". The DS row's last column is the mark for a 0.012
  // deviation against the 0.02 given with --plus.
  EXPECT_NE(run.out.find("1 X | 125.0120 | 125.0000 |  | \n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 DS | 0.0120 | 0.0000 | 0.0120 | +++\n"), std::string::npos) << run.out;
  // A "records:" block follows the rows and ends with the ID record of the given id.
  EXPECT_NE(run.out.find("records:\nDV 8,2,0.02\nDV 8,3,0.02\nID Ring 7\n"), std::string::npos)
      << run.out;
}

TEST_F(ScanReportCommandTest, InchActualFileMatchesTheMillimetreOne) {
  const KenvarRun mm = Kenvar(Sample("ring_targets.trg") + " " + Sample("ring_scan.csv"));
  const KenvarRun inch =
      Kenvar("--file-inch " + Sample("ring_targets.trg") + " " + Sample("ring_scan_inch.csv"));
  EXPECT_EQ(inch.status, 0) << inch.err;
  // Read with --file-inch, the inch file gives the same millimetre values on the first row.
  EXPECT_NE(inch.out.find("1 X | 125.0120 | 125.0000"), std::string::npos) << inch.out;
  // The same rows, but for the rounding of the inch values.
  EXPECT_EQ(std::count(mm.out.begin(), mm.out.end(), '\n'),
            std::count(inch.out.begin(), inch.out.end(), '\n'));
}

TEST_F(ScanReportCommandTest, UnreadableFilesExitWithOne) {
  // The third line has a field that is not a number, so reading fails only after earlier rows
  // could print.
  std::ofstream(folder_ / "short.csv") << "125.012,100,10\n117.672,117.672,10.001\n1,2,oops\n";
  // Both cases exit with 1 and write to the error stream. A missing target file fails before any
  // DS row prints; the short scan file fails after some have printed.
  const struct {
    std::string args;
    bool rows;
  } cases[] = {
      {"'" + (folder_ / "missing.trg").string() + "' " + Sample("ring_scan.csv"), false},
      {Sample("ring_targets.trg") + " '" + (folder_ / "short.csv").string() + "'", true},
  };
  for (const auto& c : cases) {
    const KenvarRun run = Kenvar(c.args);
    EXPECT_EQ(run.status, 1) << c.args << "\n" << run.out;
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(run.out.find("1 DS") != std::string::npos, c.rows) << run.out;
  }
}

TEST_F(ScanReportCommandTest, UsageErrorsExitWithTwo) {
  // No files, one file, an option without its value and an unknown option each exit with 2 and
  // print the usage line.
  for (const std::string args : {"", "only-one.trg", "--plus", "--bogus a.trg b.csv"}) {
    const KenvarRun run = Kenvar(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: kenvar scan-report"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kenvar::report
