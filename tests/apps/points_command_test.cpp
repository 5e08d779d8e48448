// kenvar points: prints what a reader stored, or the reader's message.
#include <gtest/gtest.h>

#include <string>

#include "support/kenvar_run.h"

namespace {

using kenvar::testing::KenvarRun;
using PointsCommandTest = kenvar::testing::KenvarCommandTest;

// Test point files live under KENVAR_TEST_DATA_DIR/pointfiles; the result is quoted as one
// argument.
std::string Data(const std::string& name) {
  return "'" + std::string(KENVAR_TEST_DATA_DIR) + "/pointfiles/" + name + "'";
}

// Output is the point count, then one row per point; numbers print in shortest round-trip form, so
// a product not exactly representable, such as the last row's -76.19999999999999, shows every
// digit. --want-inch converts to inches, --file-inch reads the file as inches into millimetres.
TEST_F(PointsCommandTest, PrintsTheCountAndEveryRowInShortestRoundTripForm) {
  const KenvarRun csv = Kenvar("points " + Data("spreadsheet.csv"));
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out, "3\n1 2 3\n-4.5 5.25 6\n7 8 9\n");
  EXPECT_EQ(csv.err, "");

  const KenvarRun target = Kenvar("points --want-inch " + Data("mixed_units.trg"));
  EXPECT_EQ(target.status, 0);
  EXPECT_EQ(target.out,
            "3\n0.39370078740157477 -0.09842519685039369 0 0 0 1\n"
            "0.4330708661417323 -0.09842519685039369 0 0 0 1\n1 1 1 0.6 0.8 0\n");

  const KenvarRun inch = Kenvar("points --file-inch " + Data("lf_points.cdl"));
  EXPECT_EQ(inch.out, "3\n254 -63.5 0\n0.000381 50.8 82.55\n-25.4 -50.8 -76.19999999999999\n");
}

TEST_F(PointsCommandTest, ReadsAnyFileAsATargetFileWhenAsked) {
  // The "IN" line marks the file as inches, so the target's 1 becomes 25.4 mm; CRLF line ends must
  // be accepted.
  const std::string path = Write("targets.txt", "IN\r\n 1, 0, 0, 0, 0, 1\r\n");
  // The same flag with no sub-command in front is no command, so the run fails.
  const KenvarRun run = Kenvar("--target '" + path + "'");
  EXPECT_NE(run.status, 0);  // a flag is not a command
  const KenvarRun target = Kenvar("points --target '" + path + "'");
  EXPECT_EQ(target.status, 0);
  EXPECT_EQ(target.out, "1\n25.4 0 0 0 0 1\n");
}

TEST_F(PointsCommandTest, GivesOneLineAndANonZeroStatusForFilesThatCannotBeRead) {
  std::filesystem::create_directory(folder_ / "folder.csv");
  // Bytes cycle through i*37 truncated to char, giving a file of every byte value that is no CSV.
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 37);
  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  // The CSV reader's messages take the form "ReadCSV: number - text"; the .xyz case checks only
  // status and one line of stderr, since its expected text is empty.
  const std::vector<Case> cases = {
      {"points '" + (folder_ / "missing.csv").string() + "'", 1, "ReadCSV: 53 - File not found\n"},
      {"points '" + (folder_ / "folder.csv").string() + "'", 1,
       "ReadCSV: 75 - Path/File access error\n"},
      {"points '" + Write("binary.csv", binary) + "'", 1, "ReadCSV: 13 - Type mismatch\n"},
      {"points '" + Write("late.csv", "1,2,3\r\n4,x,6\r\n") + "'", 1,
       "ReadCSV: 13 - Type mismatch\n"},
      {"points '" + Write("short.dxf", "POINT\n10\n1\n") + "'", 1,
       "kenvar points: " + (folder_ / "short.dxf").string() + ": the file ends inside an entity\n"},
      {"points '" + Write("points.xyz", "1 2 3\n") + "'", 1, ""},
      // A usage error: what is wrong, then the usage.
      {"points", 2,
       "kenvar points: no point file given\n"
       "usage: kenvar points [--want-inch] [--file-inch] [--target] FILE\n"},
      {"points --metric a.csv", 2,
       "kenvar points: unknown option '--metric'\n"
       "usage: kenvar points [--want-inch] [--file-inch] [--target] FILE\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // A usage error writes two lines, the complaint and the usage; every other failure exactly
    // one.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.status == 2 ? 2 : 1);
    if (!c.err.empty()) EXPECT_EQ(run.err, c.err);
  }
}

// Empty files of every format must read as 0 points; garbage may read or be refused, but must exit
// 0 or 1 with at most one message line, never crash.
TEST_F(PointsCommandTest, ReadsEmptyAndBinaryFilesWithoutCrashing) {
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 13);
  for (const std::string extension : {"csv", "dxf", "igs", "cdl", "trg"}) {
    SCOPED_TRACE(extension);
    const KenvarRun empty = Kenvar("points '" + Write("empty." + extension, "") + "'");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "0\n");
    const KenvarRun garbage = Kenvar("points '" + Write("garbage." + extension, binary) + "'");
    EXPECT_TRUE(garbage.status == 0 || garbage.status == 1) << garbage.status;
    EXPECT_LE(std::count(garbage.err.begin(), garbage.err.end(), '\n'), 1);
  }
}

}  // namespace
