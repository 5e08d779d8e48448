// kenvar scan target | unknown: usage errors, and whole scans on the
// simulated part whose output files hold the points the machine touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "read_back.h"
#include "sim/machine/part.h"
#include "support/kenvar_run.h"

namespace {

using kenvar::testing::KenvarRun;
using kenvar::testing::Quoted;
using kenvar::testing::ReadBack;
using ScanCommandTest = kenvar::testing::KenvarCommandTest;

// The folder of sample inputs; it ends in a slash so file names can be appended directly.
const std::string kSamples = std::string(KENVAR_SOURCE_DIR) + "/resources/samples/";
// The default part's measurement noise is 0.0005 mm a coordinate.
constexpr double kOnSurface = 0.005;

// Every case is rejected before any run: exit 2, the reason, and usage text that begins with the
// scan target form even for scan unknown cases, with nothing on standard output.
TEST_F(ScanCommandTest, UsageErrorsExitTwoAndSayWhat) {
  const std::string targets = Quoted(kSamples + "cylinder_targets.trg");
  const std::string unknown = "scan unknown --start 0,0,0 --normal 0,0,1 --end 10,0,0 ";
  struct Case {
    std::string args;
    std::string says;
  };
  // Each case breaks one rule: a missing or repeated option, a wrong file extension, a bad value
  // or count, or an option that needs another, such as --finish fit with --fit or --qdata with a
  // .dat output.
  const Case cases[] = {
      {"scan", "say target or unknown"},
      {"scan sideways", "unknown scan 'sideways'"},
      {"scan target --output o.csv", "--targets FILE is required"},
      {"scan target --targets " + targets, "--output FILE is required"},
      {"scan target --targets " + targets + " --output o.txt", "--output names a .csv"},
      {"scan target --targets o.txt --output o.csv", "--targets names a .trg or .csv"},
      {"scan target --targets " + targets + " --output o,1.csv", "must not contain ','"},
      {"scan target --targets " + targets + " --output 'o\n1.csv'", "or a control character"},
      {"scan target --targets " + targets + " --output o.csv --plane XZ", "--plane is XY|YZ|ZX"},
      {"scan target --targets " + targets + " --output o.csv --finish fit", "needs --fit"},
      {"scan target --targets " + targets + " --output o.csv --fit plane", "go with --finish fit"},
      {"scan target --targets " + targets + " --output o.csv --finish fit --fit line --comp int",
       "take --comp off only"},
      {"scan target --targets " + targets + " --output o.csv --tol 0.1", "two numbers"},
      {"scan target --targets " + targets + " --output o.csv --finish plot --id A",
       "go with --finish report"},
      {"scan target --targets " + targets + " --output o.csv --part cube:1", "--part"},
      {"scan target --targets " + targets + " --output o.csv --output p.csv", "given twice"},
      {"scan target --targets " + targets + " --output", "needs a value"},
      {"scan target --targets " + targets + " --output o.csv --soft-probe", "unknown option"},
      {"scan target --targets " + targets + " --output o.csv extra", "unexpected argument"},
      {"scan unknown --normal 0,0,1 --end 1,0,0 --increment 1 --output o.csv",
       "--start is required"},
      {unknown + "--output o.csv", "--increment is required"},
      {unknown + "--increment 0 --output o.csv", "above 0"},
      {unknown + "--increment 1 --output o.xyz", "ends in csv, dxf, igs, dat or cdl"},
      {unknown + "--increment 1 --output o.csv --qdata P,1,2", "goes with a .dat"},
      {unknown + "--increment 1 --output o.dat --qdata P,1", "PART,PIECE,R"},
      {unknown + "--increment 1 --output o.csv --count 5", "goes with --soft-probe"},
      {unknown + "--increment 1 --output o.csv --soft-probe --count 601", "from 1 to 600"},
      {unknown + "--increment 1 --output o.csv --comp int", "goes with --fit"},
      {unknown + "--increment 1 --output o.csv --altitude high", "--altitude is a number"},
      {"scan unknown --start 0,0 --normal 0,0,1 --end 1,0,0 --increment 1 --output o.csv",
       "three numbers"},
      {unknown + "--increment 1 --output o.csv --tol 1,1", "unknown option"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: kenvar scan target"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

// A well-formed command whose target file is missing is not a usage error; it exits 1 with the
// reason.
TEST_F(ScanCommandTest, MissingTargetFileFailsBeforeTheRun) {
  const KenvarRun run = Kenvar("scan target --targets " + Quoted((folder_ / "none.trg").string()) +
                               " --output " + Quoted((folder_ / "out.csv").string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot read the target file"), std::string::npos) << run.err;
}

TEST_F(ScanCommandTest, TargetScanWritesOnePointPerTargetOnThePartInEveryFormat) {
  std::string part_text = kenvar::testing::Slurp(kSamples + "default_part.txt");
  // Trailing CR and LF are cut so the parser gets the part text alone; a file of only line breaks
  // becomes empty, because find_last_not_of then gives npos and npos + 1 wraps to 0.
  part_text.erase(part_text.find_last_not_of("\r\n") + 1);
  // The part the simulator measures, used to check each point's distance to its surface.
  const auto part = kenvar::sim::ParsePart(part_text);
  // One run per writer format; ReadBack reads each output back into its points.
  for (const std::string extension : {"csv", "cdl", "dxf", "igs"}) {
    SCOPED_TRACE(extension);
    const std::string output = (folder_ / ("cylinder." + extension)).string();
    const KenvarRun run =
        Kenvar("scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
               Quoted(output) + " --tol 0.05,-0.05");
    ASSERT_EQ(run.status, 0) << run.err;
    // The report shows the upper tolerance with its sign, and the line after "instructions:" must
    // be 3.
    EXPECT_NE(run.out.find("Tolerance +0.05"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ninstructions:\n3\n"), std::string::npos) << run.out;
    const auto points = ReadBack(output);
    // The sample target file yields eight points, one per target.
    ASSERT_EQ(points.size(), 8u);
    // 0.005 is ten times the 0.0005 noise per coordinate, so a point further off the surface than
    // that fails.
    for (const auto& p : points) EXPECT_LT(std::abs(part.Distance({p.x, p.y, p.z})), kOnSurface);
  }
}

TEST_F(ScanCommandTest, EveryFinishEndsTheRunNormallyWithItsOwnRecords) {
  struct Case {
    std::string options;
    std::vector<std::string> prints;
  };
  // The default finish writes a target report, while the fit and plot finishes each leave their
  // own records on standard output; every finish still writes the eight points.
  const Case cases[] = {
      {"", {"Tolerance +", "\nAG Kenvar.TargetReport "}},
      {"--finish fit --fit cylinder", {"\nDI ", "\nBF bi,off\n", "\nAG Pontel.OutputTo "}},
      {"--finish plot", {"\nAG Pontel.OutputTo "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string output = (folder_ / "finish.csv").string();
    // Removed first so the point count comes from this case's output, not the previous one's.
    std::filesystem::remove(output);
    const KenvarRun run =
        Kenvar("scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
               Quoted(output) + " " + c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& text : c.prints) EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
    EXPECT_EQ(ReadBack(output).size(), 8u);
  }
}

TEST_F(ScanCommandTest, RunsThatDoNotEndWellExitOneAndSayWhy) {
  struct Case {
    std::string targets;
    std::string options;
    std::string says;
  };
  const Case cases[] = {
      // The ring lies on no part: the first touch finds no surface.
      {"ring_targets.trg", "", "target 1 (X 125, Y 100, Z 10): the probe found no surface"},
      // With "/NOCODE" the output page never shows: no output file is chosen.
      {"cylinder_targets.trg", "--nocode", "wrote no output file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targets + " " + c.options);
    const KenvarRun run =
        Kenvar("scan target --targets " + Quoted(kSamples + c.targets) + " --output " +
               Quoted((folder_ / "failed.csv").string()) + " " + c.options);
    // Both runs start, as "instructions:" on standard output shows, then end badly with exit 1 and
    // the reason on standard error.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("instructions:"), std::string::npos);
  }
}

// A target the probe cannot touch stops the run: one line names it, the
// operator cancels, and the points measured before it are in the output file.
TEST_F(ScanCommandTest, AMissedTouchStopsTheRunKeepingThePointsBeforeIt) {
  // Four targets in millimetres, each X Y Z then normal I J K; the third, at X200 Y130, is the one
  // the expected message names as missed, after two measured points.
  const std::string targets = Write("third_missed.trg",
                                    "MM\n"
                                    "220,100,20,1,0,0\n"
                                    "214.1421,114.1421,20,0.707107,0.707107,0\n"
                                    "200,130,20,0,1,0\n"
                                    "185.8579,114.1421,20,-0.707107,0.707107,0\n");
  for (const std::string extension : {"csv", "igs"}) {
    SCOPED_TRACE(extension);
    const std::string output = (folder_ / ("missed." + extension)).string();
    const KenvarRun run =
        Kenvar("scan target --targets " + Quoted(targets) + " --output " + Quoted(output));
    EXPECT_EQ(run.status, 1);
    // All of standard error is one line naming the target by number and position, the count of
    // points kept, and the output path.
    EXPECT_EQ(run.err,
              "kenvar scan target: target 3 (X 200, Y 130, Z 20): the probe found no surface; the "
              "run stopped with the 2 points measured before it in " +
                  output + "\n");
    const auto points = ReadBack(output);
    ASSERT_EQ(points.size(), 2u);
    // The kept points are the first two targets: X near 220 for the first, then Y near 114.1421
    // for the second.
    EXPECT_NEAR(points[0].x, 220, kOnSurface);
    EXPECT_NEAR(points[1].y, 114.1421, kOnSurface);
  }
}

// Paths that cannot be written are found before the first command moves
// the machine: one message, nothing on standard output, no output file.
TEST_F(ScanCommandTest, UnwritableOutputAndTranscriptFailBeforeTheRun) {
  const std::string targets = Quoted(kSamples + "cylinder_targets.trg");
  const std::string output = Quoted((folder_ / "out.csv").string());
  // An existing plain file, so no path beneath it can be created.
  const std::string file = Write("a_file", "");
  struct Case {
    std::string options;
    std::string says;
  };
  // The output and the transcript each fail in two ways: in a folder that does not exist, and
  // under a plain file.
  const Case cases[] = {
      {"--output " + Quoted((folder_ / "none" / "out.csv").string()),
       "cannot write the output file"},
      {"--output " + Quoted(file + "/out.csv"), "cannot write the output file"},
      {"--output " + output + " --transcript " + Quoted((folder_ / "none" / "t.jsonl").string()),
       "cannot write the transcript"},
      {"--output " + output + " --transcript " + Quoted(file + "/t.jsonl"),
       "cannot write the transcript"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const KenvarRun run = Kenvar("scan target --targets " + targets + " " + c.options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // find and rfind agree when the reason appears at most once; together with the single newline
    // counted next, this leaves one message.
    EXPECT_EQ(run.err.find(c.says), run.err.rfind(c.says)) << run.err;  // once
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.csv"));
    // No temporary scan data exists either, since nothing moved.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "run" / "kenvar" / "tmpScanData.csv"));
  }
}

// The transcript goes to its file as the run records it, whole.
TEST_F(ScanCommandTest, TheTranscriptFileHoldsTheWholeRun) {
  const std::string transcript = (folder_ / "run.jsonl").string();
  const KenvarRun run =
      Kenvar("scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
             Quoted((folder_ / "out.csv").string()) + " --transcript " + Quoted(transcript));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = kenvar::testing::Slurp(transcript);
  std::size_t touches = 0;
  // Each "[\"VT " record counts as one touch, and searching again from at + 1 moves past the match
  // just found; eight targets give eight.
  for (auto at = text.find("[\"VT "); at != std::string::npos; at = text.find("[\"VT ", at + 1)) {
    ++touches;
  }
  EXPECT_EQ(touches, 8u);
  // The agent ended without being cancelled.
  EXPECT_NE(text.find("{\"kind\":\"agent complete\",\"cancelled\":false}"), std::string::npos);
  // rfind("\n{") + 1 is where the last record begins, so the host report must be the final record.
  EXPECT_EQ(text.rfind("{\"kind\":\"host report\""), text.rfind("\n{") + 1);
}

// The host refuses the list before anything moves; the operator's message,
// on standard error, says why.
TEST_F(ScanCommandTest, ScansTheHostCannotListExitOneSayingWhyBeforeAnyTouch) {
  const std::string bad_line = (folder_ / "three_numbers.trg").string();
  // The third line holds only two numbers, so it is neither a unit line nor a six-value point.
  std::ofstream(bad_line) << "MM\n100,100,50,0,0,1\n100,100\n";
  const std::filesystem::path output = folder_ / "out.csv";
  const std::string unknown = "scan unknown --start 10,20,0 --normal 0,0,1 --increment 5 ";
  struct Case {
    std::string args;
    std::string says;
  };
  // In the travel case, touches start at X10 and step by 5, so touch 200 falls at 10 + 199 × 5 =
  // X1005, outside the travel, and the list is refused before anything moves.
  const Case cases[] = {
      {"scan target --targets " + Quoted(bad_line),
       "cannot be read: line 3: The target file has a line that is neither a unit line (IN or "
       "MM) nor a point of six values (X, Y, Z, I, J, K). The scan is cancelled."},
      {unknown + "--end 60,20,0 --altitude -10", "the altitude is below the surface"},
      {unknown + "--end 5000,20,0",
       "touch 200: the touch at X1005,Y20,Z0 is outside the machine's travel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args + " --output " + Quoted(output.string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The measuring command list could not be built: "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The list was refused before any touch, so no output file was made.
    EXPECT_FALSE(std::filesystem::exists(output)) << "nothing was measured";
  }
}

TEST_F(ScanCommandTest, ASoftProbeScanStopsAtItsEndPoint) {
  const std::string output = (folder_ / "soft.csv").string();
  // With --soft-probe the run follows the line from Y20 to Y70 and stops at --end.
  const KenvarRun run = Kenvar(
      "scan unknown --soft-probe --start 10,20,0 --normal 0,0,1 --end 10,70,0 --increment 5 "
      "--output " +
      Quoted(output));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto points = ReadBack(output);
  // Along the soft probe's tracking direction (+Y), 20 to 70 by 5, not the
  // 600 targets the wizard offers.
  ASSERT_EQ(points.size(), 11u);
  // The last point lies at the end point's Y.
  EXPECT_NEAR(points.back().y, 70, kOnSurface);
}

TEST_F(ScanCommandTest, UnknownScanAcrossTheTableSpacesPointsByTheIncrement) {
  constexpr double kIncrement = 5;
  constexpr std::size_t kTouches = 11;  // 10 to 60 by 5
  // Each writer format is checked the same way.
  for (const std::string extension : {"csv", "dxf", "igs", "cdl"}) {
    SCOPED_TRACE(extension);
    const std::string output = (folder_ / ("edge." + extension)).string();
    const KenvarRun run =
        Kenvar("scan unknown --start 10,20,0 --normal 0,0,1 --end 60,20,0 --increment 5 --output " +
               Quoted(output));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("instructions:\n3\n"), std::string::npos) << run.out;
    const auto points = ReadBack(output);
    ASSERT_EQ(points.size(), kTouches);
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The points lie on the table top: Z near 0, with Y held at the start's 20.
      EXPECT_LT(std::abs(points[i].z), kOnSurface);
      EXPECT_NEAR(points[i].y, 20, kOnSurface);
      if (i == 0) continue;
      // Neighbouring points are one increment apart along X.
      EXPECT_NEAR(points[i].x - points[i - 1].x, kIncrement, kOnSurface);
    }
  }
}

}  // namespace
