// The feature library's measuring command lists: building them from the
// scan settings, running their touches on the interpreter, the temporary
// scan data file they fill and the best fit that closes them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>

#include "sim/feature/command_list_builder.h"
#include "sim/feature/feature_library_object.h"
#include "sim/host/interpreter.h"
#include "sim/output/scan_data_reader.h"
#include "sim/output/scan_writers.h"
#include "tests/i18n/scoped_strings.h"

namespace kenvar::sim {
namespace {

namespace fs = std::filesystem;
using output::ScanPoint;

// Each test gets a fresh folder under /tmp and its own host core. By the targets and expectations
// below, its simulated part has a plane at Z 0, a sphere centred at 100,100,25 of diameter 50 and
// a cylinder at X200 Y100 of diameter 40. Noise of 0.0005 comes from a fixed seed, so the touches
// repeat from run to run.
class CommandListTest : public ::testing::Test {
 public:
  CommandListTest() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable array, not a string
    // literal.
    char pattern[] = "/tmp/kenvar_cmdlist_XXXXXX";
    dir_ = mkdtemp(pattern);
    // Set before any list is made, so every touch of every test writes its point into this folder.
    fmc_.SettmpScanDataFile(Path("tmpScanData.csv"));
  }
  ~CommandListTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Writes the targets as a millimetre target file and makes it the library's target file; each
  // call overwrites the same file.
  std::string WriteTargets(const std::vector<ScanPoint>& targets) {
    const std::string path = Path("targets.trg");
    output::WriteTarget(path, targets, output::LengthUnit::Millimetre);
    fmc_.SetTargetFile(path);
    return path;
  }

  std::vector<host::Record> Records() {
    std::vector<host::Record> records;
    host::Record record;
    // Rewinds the walk, so each call lists the whole list from its first record; GetNextRecord
    // returns false after the last one.
    fmc_.ResetCommandList();
    while (fmc_.GetNextRecord(record)) records.push_back(record);
    return records;
  }

  // Sends every live sendable record, as Play does; every one must succeed.
  void Play() {
    for (const host::Record& record : Records()) {
      // Solve markers and records that are no longer live are not sent.
      if (!record.Live() || !(record.flags & host::kRecordSendable)) continue;
      // Status 0 is success; the record text names the failing command.
      EXPECT_EQ(0, ExecuteCommand(*core_, record.text).status) << record.text;
    }
  }

  std::vector<ScanPoint> ScanData() { return output::ReadScanData(fmc_.tmpScanDataFile()).points; }

  // The target reader's errors are told in the operator's language.
  i18n::ScopedStrings strings_{i18n::SearchFolders{KENVAR_SOURCE_DIR "/resources"}};
  fs::path dir_;
  std::shared_ptr<HostCore> core_ = std::make_shared<HostCore>(
      MachineSettings{},
      ParsePart("plane:0,0,0,0,0,1;sphere:100,100,25,25;cylinder:200,100,0,0,0,1,20,40;"
                "noise:0.0005;seed:7"));
  // Built from core_, which is declared above it, since members are initialised in declaration
  // order.
  FeatureLibraryObject fmc_{core_};
};

// Targets on the Z 0 plane, pointing up. X steps by 5 from 10 and Y cycles through 20, 23 and 26,
// so target 3 (n = 2) lies at X20 Y26.
std::vector<ScanPoint> PlaneTargets(int count) {
  std::vector<ScanPoint> targets;
  for (int n = 0; n < count; ++n) targets.push_back({10.0 + 5 * n, 20.0 + 3 * (n % 3), 0, 0, 0, 1});
  return targets;
}

TEST_F(CommandListTest, TargetScanHasOneTouchPerTargetBetweenItsMovesAndASolveMarker) {
  WriteTargets(PlaneTargets(3));
  fmc_.NewFeature(kFeatureTargetScan);
  ASSERT_EQ(0, fmc_.MakeCommandList(3));
  const auto records = Records();
  // Three records per target (approach, touch, retract) and one solve marker: 3 × 3 + 1 = 10.
  ASSERT_EQ(3u * 3 + 1, records.size());
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(host::kRecordSendable, records[3 * n].flags);
    EXPECT_EQ(host::kRecordSendable | host::kRecordEditorItem | host::kRecordPoint,
              records[3 * n + 1].flags);
    EXPECT_EQ(host::kRecordSendable, records[3 * n + 2].flags);
    // The retract goes back to the approach point.
    EXPECT_EQ(records[3 * n].text, records[3 * n + 2].text);
  }
  // Clearance 5 plus the 1 mm tip radius above the nominal point.
  EXPECT_EQ("AM X10,Y20,Z6", records[0].text);
  EXPECT_EQ("VT 10,20,0,0,0,1,NV", records[1].text);
  EXPECT_EQ(host::kRecordSolve, records.back().flags);
  double x = 0, y = 0, z = 0;
  fmc_.GetRecordTarget(records[1].key, x, y, z);
  // The touch record's target is reported at Z 6, the height of its approach.
  EXPECT_DOUBLE_EQ(6, z);
  EXPECT_EQ(0, core_->registers.S4) << "the library kind never reaches S4";
}

TEST_F(CommandListTest, ACsvFileWithSixFieldsServesAsATargetFile) {
  std::ofstream(Path("targets.csv")) << " 10, 20, 0, 0, 0, 1\r\n 15, 20, 0, 0, 0, 1\r\n";
  fmc_.SetTargetFile(Path("targets.csv"));
  fmc_.NewFeature(kFeatureTargetScan);
  ASSERT_EQ(0, fmc_.MakeCommandList(2));
  // Two targets read from CR LF lines with no units line: 2 × 3 + 1 = 7 records.
  EXPECT_EQ(7u, Records().size());
}

TEST_F(CommandListTest, InchModeTargetsAndMovesAreInInches) {
  WriteTargets({{25.4, 50.8, 0, 0, 0, 1}});
  fmc_.SetInchMode(true);
  fmc_.NewFeature(kFeatureTargetScan);
  ASSERT_EQ(0, fmc_.MakeCommandList(1));
  // The target written as 25.4, 50.8 mm is touched at 1, 2 in inch mode.
  EXPECT_EQ("VT 1,2,0,0,0,1,NV", Records()[1].text);
}

TEST_F(CommandListTest, SettingsThatCannotMakeAListBuildNothingAndSayWhy) {
  struct Case {
    const char* name;
    std::function<void(CommandListTest&)> setup;
    const char* problem;  // what CommandListProblem says
  };
  // Written in binary, so the bytes reach the reader as given.
  const auto file = [](const char* content) {
    return [content](CommandListTest& t) {
      std::ofstream(t.Path("bad.trg"), std::ios::binary) << content;
      t.fmc_.SetTargetFile(t.Path("bad.trg"));
    };
  };
  // Sets up a valid unknown scan (10,10,0 to 50,10,0 in steps of 10 at altitude 50) that the
  // change then spoils. The NewFeature here replaces the target scan the loop began.
  const auto unknown = [](std::function<void(host::FeatureLibrary&)> change) {
    return [change](CommandListTest& t) {
      t.fmc_.NewFeature(kFeatureUnknownScan);
      t.fmc_.SetFirstPosition(10, 10, 0);
      t.fmc_.SetSecondPosition(50, 10, 0);
      t.fmc_.SetDistTouch(10);
      t.fmc_.SetAltitude(50);
      change(t.fmc_);
    };
  };
  // The travel runs from -1000 to 1000 in X and Y and from 0 to 1000 in Z. The approach sits
  // clearance 5 plus tip radius 1 out along the direction, so a target at X1 pointing +X gives a
  // move at X7. Unknown-scan touches step 10 from X10, so touch 101 lies at 10 + 100 × 10 = X1010.
  const Case cases[] = {
      {"no target file", [](CommandListTest& t) { t.fmc_.SetTargetFile(""); }, "no target file"},
      {"missing file", [](CommandListTest& t) { t.fmc_.SetTargetFile(t.Path("none.trg")); },
       "cannot be read: File not found"},
      {"a value that is no number", file("MM\n 1, 2, x, 0, 0, 1\n"),
       "cannot be read: line 2: Type mismatch"},
      {"three numbers", file("MM\n 1, 2, 3, 0, 0, 1\n 1, 2, 3\n"),
       "cannot be read: line 3: The target file has a line that is neither"},
      {"target without direction", file("MM\n 1, 2, 3, 0, 0, 1\n 1, 2, 3, 0, 0, 0\n"),
       "cannot be read: line 3: The target has no direction"},
      {"target outside the travel", file("MM\n 1, 2, 3, 0, 0, 1\n 1500, 2, 3, 0, 0, 1\n"),
       "target 2: the touch at X1500,Y2,Z3 is outside the machine's travel (X -1000 to 1000, Y "
       "-1000 to 1000, Z 0 to 1000 mm)"},
      {"target below the table", file("MM\n 1, 2, -3, 0, 0, 1\n"),
       "target 1: the touch at X1,Y2,Z-3 would take the probe into the table (top at Z 0 mm)"},
      {"probe centre in the table", file("MM\n 1, 2, 0.5, 1, 0, 0\n"),
       "target 1: the move to X7,Y2,Z0.5 would take the probe into the table"},
      {"zero increment", unknown([](auto& f) { f.SetDistTouch(0); }),
       "the increment is not positive"},
      {"altitude below the surface", unknown([](auto& f) { f.SetAltitude(-10); }),
       "the altitude is below the surface"},
      {"altitude that is no number", unknown([](auto& f) { f.SetAltitude(std::nan("")); }),
       "the altitude is not a number"},
      {"altitude above the travel", unknown([](auto& f) { f.SetAltitude(1200); }),
       "the altitude: the move to X10,Y10,Z1200 is outside the machine's travel"},
      {"contour below the table", unknown([](auto& f) {
         f.SetFirstPosition(10, 10, -5);
         f.SetSecondPosition(50, 10, -5);
         // With the normal along +Y, the altitude 50 is taken along Y: the move lands at Y 10 + 50
         // = 60, still at Z -5.
         f.SetSurfaceNormal(0, 1, 0);
       }),
       "the altitude: the move to X10,Y60,Z-5 would take the probe into the table"},
      {"contour leaving the travel", unknown([](auto& f) { f.SetSecondPosition(1500, 10, 0); }),
       "touch 101: the touch at X1010,Y10,Z0 is outside the machine's travel"},
      {"unknown best fit",
       [](CommandListTest& t) {
         t.WriteTargets(PlaneTargets(3));
         t.fmc_.SetBestFit(true);
         // No solve command is known for "zz".
         t.fmc_.SetBestFitType("zz");
       },
       "the best-fit type \"zz\" is unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fmc_.NewFeature(kFeatureTargetScan);
    // A stale record, so an empty list afterwards shows that a failed build clears what was there.
    fmc_.AppendRecord(1, "AM X1");
    c.setup(*this);
    // A return of 1 reports the failure.
    EXPECT_EQ(1, fmc_.MakeCommandList(1));
    EXPECT_TRUE(Records().empty());
    EXPECT_NE(std::string::npos, fmc_.CommandListProblem().find(c.problem))
        << fmc_.CommandListProblem();
    // Puts back what the cases changed. The settings outlast NewFeature, so the next case and the
    // good list below would otherwise inherit them.
    fmc_.SetBestFit(false);
    fmc_.SetDistTouch(1);
    fmc_.SetAltitude(0);
    fmc_.SetSurfaceNormal(0, 0, 1);
    // A list built later says nothing.
    WriteTargets(PlaneTargets(1));
    fmc_.NewFeature(kFeatureTargetScan);
    ASSERT_EQ(0, fmc_.MakeCommandList(1));
    EXPECT_EQ("", fmc_.CommandListProblem());
  }
}

// Files the report's reader takes are target files for the scan too.
TEST_F(CommandListTest, ATargetFileIsReadAsTheReportReadsIt) {
  struct Case {
    const char* name;
    const char* content;
    bool inch_mode;
    const char* touch;  // the first VT record
  };
  // Inch mode changes only the unit of the touch. A MILLIMETRES file at 25.4, 50.8 is touched at
  // 1, 2 inches, and an IN file at 1, 2 becomes 25.4, 50.8 in a millimetre host. A file with no
  // units line is taken in the host's unit, and the direction 0,0,5 comes out as 0,0,1.
  const Case cases[] = {
      {"byte order mark", "\xEF\xBB\xBFMM\r\n 10, 20, 0, 0, 0, 1\r\n", false,
       "VT 10,20,0,0,0,1,NV"},
      {"lone CR line ends", "MM\r 10, 20, 0, 0, 0, 1\r", false, "VT 10,20,0,0,0,1,NV"},
      {"Fortran D exponent", "MM\n 1.0D+01, 20, 0, 0, 0, 1\n", false, "VT 10,20,0,0,0,1,NV"},
      {"any units word is millimetres", "MILLIMETRES\n 25.4, 50.8, 0, 0, 0, 1\n", true,
       "VT 1,2,0,0,0,1,NV"},
      {"inches", "IN\n 1, 2, 0, 0, 0, 1\n", false, "VT 25.4,50.8,0,0,0,1,NV"},
      {"no units line: the host's unit", " 1, 2, 0, 0, 0, 1\n", true, "VT 1,2,0,0,0,1,NV"},
      {"a direction made a unit vector", "MM\n 10, 20, 0, 0, 0, 5\n", false, "VT 10,20,0,0,0,1,NV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Path("t.trg"), std::ios::binary) << c.content;
    fmc_.SetTargetFile(Path("t.trg"));
    fmc_.SetInchMode(c.inch_mode);
    fmc_.NewFeature(kFeatureTargetScan);
    ASSERT_EQ(0, fmc_.MakeCommandList(1)) << fmc_.CommandListProblem();
    const auto records = Records();
    // One target: its three records and the solve marker.
    ASSERT_EQ(3u + 1, records.size());
    EXPECT_EQ(c.touch, records[1].text);
  }
}

TEST_F(CommandListTest, ASoftProbeScanStopsAtItsEndPoint) {
  struct Case {
    long no_targets;
    std::size_t touches;
  };
  // Touches step 10 from X10 and stop at X50, so 600 targets give 5 touches, 3 targets give 3 and
  // 5 give 5.
  for (const Case& c : {Case{600, 5}, Case{3, 3}, Case{5, 5}}) {
    SCOPED_TRACE(c.no_targets);
    fmc_.NewFeature(kFeatureUnknownSoftScan);
    fmc_.SetAnalogMode(true);
    fmc_.SetNoTargets(c.no_targets);
    fmc_.SetDepIndAxis("S ");
    fmc_.SetAutoTrackDirection("+X");
    fmc_.SetFirstPosition(10, 10, 0);
    fmc_.SetSecondPosition(50, 10, 0);
    fmc_.SetDistTouch(10);
    fmc_.SetAltitude(50);
    ASSERT_EQ(0, fmc_.MakeCommandList(0)) << fmc_.CommandListProblem();
    const auto records = Records();
    // One move to the altitude, three records per touch, then two more at the end.
    ASSERT_EQ(1 + c.touches * 3 + 1 + 1, records.size());
    // The last touch lies at X 10 × touches: X50 for 5 touches, X30 for 3. Touch n is record 3n −
    // 1.
    EXPECT_EQ("VT " + std::to_string(10 * c.touches) + ",10,0,0,0,1,NV",
              records[c.touches * 3 - 1].text);
  }
}

TEST_F(CommandListTest, UnknownScanStepsFromStartToEndOrTakesTheSoftProbeTargets) {
  fmc_.NewFeature(kFeatureUnknownScan);
  fmc_.SetFirstPosition(10, 10, 0);
  fmc_.SetSecondPosition(50, 10, 0);
  fmc_.SetSurfaceNormal(0, 0, 1);
  fmc_.SetDirectionVector(1, 0, 0.3);  // the part along the normal is dropped
  fmc_.SetDistTouch(10);
  fmc_.SetAltitude(50);
  ASSERT_EQ(0, fmc_.MakeCommandList(0));
  auto records = Records();
  // From 10 to 50 in steps of 10 gives five touches, so 1 + 15 + 1 + 1 = 18 records, and the fifth
  // touch is record 14 at X50.
  ASSERT_EQ(1 + 5 * 3 + 1 + 1u, records.size());
  EXPECT_EQ("AM X10,Y10,Z50", records[0].text);
  EXPECT_EQ("VT 50,10,0,0,0,1,NV", records[14].text);
  Play();
  const auto points = ScanData();
  ASSERT_EQ(5u, points.size());
  // Every touch lands on the Z 0 plane, within the part's 0.0005 noise.
  for (const auto& p : points) EXPECT_NEAR(0, p.z, 0.01);

  // The positions, step and altitude set above still hold. The soft probe takes its three targets
  // instead: 1 + 9 + 1 + 1 = 11 records.
  fmc_.NewFeature(kFeatureUnknownSoftScan);
  fmc_.SetAnalogMode(true);
  fmc_.SetNoTargets(3);
  ASSERT_EQ(0, fmc_.MakeCommandList(0));
  EXPECT_EQ(1 + 3 * 3 + 1 + 1u, Records().size());
}

TEST(SampleFilesTest, TheSampleTargetsLieOnTheSamplePart) {
  const std::string samples = std::string(KENVAR_SOURCE_DIR) + "/resources/samples/";
  std::string spec;
  std::getline(std::ifstream(samples + "default_part.txt"), spec);
  // The sample part's spec file must match the built-in default.
  EXPECT_EQ(kDefaultPartSpec, spec);
  // Noise 0, so each touch lands on the surface and matches its target to within 1e-3.
  auto core = std::make_shared<HostCore>(MachineSettings{}, ParsePart(spec + ";noise:0"));
  FeatureLibraryObject fmc(core);
  char pattern[] = "/tmp/kenvar_samples_XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fmc.SettmpScanDataFile((dir / "tmpScanData.csv").string());
  fmc.NewFeature(kFeatureTargetScan);
  fmc.SetTargetFile(samples + "cylinder_targets.trg");
  ASSERT_EQ(0, fmc.MakeCommandList(0));
  host::Record record;
  fmc.ResetCommandList();
  while (fmc.GetNextRecord(record)) {
    if (record.flags & host::kRecordSendable) {
      EXPECT_EQ(0, ExecuteCommand(*core, record.text).status) << record.text;
    }
  }
  const auto targets = output::ReadScanData(samples + "cylinder_targets.trg").points;
  const auto touched = output::ReadScanData(fmc.tmpScanDataFile()).points;
  // The sample file holds eight targets, and each is touched once.
  ASSERT_EQ(8u, targets.size());
  ASSERT_EQ(targets.size(), touched.size());
  for (std::size_t n = 0; n < targets.size(); ++n) {
    EXPECT_NEAR(targets[n].x, touched[n].x, 1e-3) << n;
    EXPECT_NEAR(targets[n].y, touched[n].y, 1e-3) << n;
    EXPECT_NEAR(targets[n].z, touched[n].z, 1e-3) << n;
  }
  fs::remove_all(dir);
}

TEST_F(CommandListTest, SoftProbePairScansAlongTheTrackingDirection) {
  struct Case {
    const char* pair;
    const char* tracking;
    const char* last_touch;  // empty: no list
  };
  // From 10,10 the scan moves 10 per touch along the tracking direction: +X ends at X30, -Y at
  // Y-10. Lower-case letters and a pair without its trailing space are accepted. A tracking
  // direction along the normal, an empty one or one without a sign builds no list.
  const Case cases[] = {
      {"S ", "+X", "VT 30,10,0,0,0,1,NV"},
      {"S", "-Y", "VT 10,-10,0,0,0,1,NV"},
      {"s ", "+x", "VT 30,10,0,0,0,1,NV"},
      {"S ", "+Z", ""},  // along the normal: no scan direction
      {"S ", "", ""},
      {"S ", "X", ""},
  };
  for (const Case& c : cases) {
    fmc_.NewFeature(kFeatureUnknownSoftScan);
    fmc_.SetAnalogMode(true);
    fmc_.SetNoTargets(3);
    fmc_.SetFirstPosition(10, 10, 0);
    fmc_.SetSecondPosition(30, -10, 0);  // 20 along +X and along -Y
    fmc_.SetSurfaceNormal(0, 0, 1);
    fmc_.SetDirectionVector(0, 0, 0);  // the soft probe does not use it
    fmc_.SetDistTouch(10);
    fmc_.SetAltitude(50);
    fmc_.SetDepIndAxis(c.pair);
    fmc_.SetAutoTrackDirection(c.tracking);
    const std::string what = std::string(c.pair) + "/" + c.tracking;
    if (*c.last_touch == '\0') {
      EXPECT_EQ(1, fmc_.MakeCommandList(0)) << what;
      continue;
    }
    ASSERT_EQ(0, fmc_.MakeCommandList(0)) << what;
    const auto records = Records();
    ASSERT_EQ(1 + 3 * 3 + 1 + 1u, records.size()) << what;
    // The third touch is record 3 × 3 − 1 = 8.
    EXPECT_EQ(c.last_touch, records[8].text) << what;
  }
}

TEST_F(CommandListTest, TouchesFillTheScanDataFileAndUnmeasureTakesTheLastOff) {
  WriteTargets(PlaneTargets(4));
  fmc_.NewFeature(kFeatureTargetScan);
  ASSERT_EQ(0, fmc_.MakeCommandList(4));
  Play();
  EXPECT_EQ(4u, ScanData().size());
  // UM INTERNAL takes the last touch back off the file.
  ASSERT_EQ(0, ExecuteCommand(*core_, "UM INTERNAL").status);
  const auto points = ScanData();
  ASSERT_EQ(3u, points.size());
  // The third point left is target 3, at X20 Y26.
  EXPECT_NEAR(20, points[2].x, 0.01);
  EXPECT_NEAR(26, points[2].y, 0.01);
  // The plain conversion, one point a line.
  std::ifstream in(fmc_.tmpScanDataFile());
  std::string line;
  std::getline(in, line);
  // A leading space before X and Y and a comma before each next field. Z may be negative or in E
  // notation, and the CR of a CR LF is allowed.
  EXPECT_TRUE(std::regex_match(line, std::regex(R"( [0-9.]+, [0-9.]+,-?[0-9.E-]+\r?)"))) << line;
}

TEST_F(CommandListTest, AppendScanDataContinuesTheOldFileOtherwiseTheRunStartsEmpty) {
  const std::string old_file = Path("old.csv");
  std::ofstream(old_file) << " 1, 2, 3\r\n 4, 5, 6\r\n";
  // A stale point in the temporary file, which must not survive into either run.
  std::ofstream(fmc_.tmpScanDataFile()) << " 7, 8, 9\r\n";  // left from an earlier run
  fmc_.SetOldScanDataFile(old_file);
  WriteTargets(PlaneTargets(2));
  for (const bool append : {false, true}) {
    fmc_.SetAppendScanData(append);
    fmc_.NewFeature(kFeatureTargetScan);
    ASSERT_EQ(0, fmc_.MakeCommandList(2));
    Play();
    const auto points = ScanData();
    // Without append, only the 2 new touches remain, the first at X10. With append, the old file's
    // 2 points come first, the first at X1, followed by the 2 touches.
    ASSERT_EQ(append ? 4u : 2u, points.size()) << append;
    EXPECT_DOUBLE_EQ(append ? 1.0 : 10.0, std::round(points[0].x)) << append;
  }
  EXPECT_EQ(2u, output::ReadScanData(old_file).points.size()) << "the old file is left alone";
}

std::vector<ScanPoint> SphereTargets() {
  std::vector<ScanPoint> targets;
  for (int ring = 0; ring < 3; ++ring) {
    // Rings at 20, 45 and 70 degrees from the pole, with eight points 45 degrees apart on each.
    // That gives 24 points on a sphere of radius 25 at 100,100,25, each with an outward direction.
    const double polar = (20.0 + 25.0 * ring) * std::numbers::pi / 180;
    for (int n = 0; n < 8; ++n) {
      const double azimuth = n * std::numbers::pi / 4;
      const double i = std::sin(polar) * std::cos(azimuth), j = std::sin(polar) * std::sin(azimuth),
                   k = std::cos(polar);
      targets.push_back({100 + 25 * i, 100 + 25 * j, 25 + 25 * k, i, j, k});
    }
  }
  return targets;
}

std::vector<ScanPoint> CircleTargets() {
  std::vector<ScanPoint> targets;
  // Twelve points 30 degrees apart, at radius 20 around X200 Y100 and at Z 20, with directions
  // pointing outward in XY.
  for (int n = 0; n < 12; ++n) {
    const double a = n * std::numbers::pi / 6;
    targets.push_back(
        {200 + 20 * std::cos(a), 100 + 20 * std::sin(a), 20, std::cos(a), std::sin(a), 0});
  }
  return targets;
}

TEST_F(CommandListTest, BestFitOfAScanFindsTheFeatureAndFillsTheRegisters) {
  struct Case {
    const char* type;
    std::vector<ScanPoint> targets;
    fit::FitKind kind;
    double diameter;
    host::Vector3 position;
  };
  // A plane has no diameter or position to check, so its normal and height are tested instead.
  const Case cases[] = {
      {"bs", SphereTargets(), fit::FitKind::Sphere, 50, {100, 100, 25}},
      {"5", CircleTargets(), fit::FitKind::Circle, 40, {200, 100, 20}},
      {"bp", PlaneTargets(6), fit::FitKind::Plane, 0, {}},
  };
  for (const Case& c : cases) {
    WriteTargets(c.targets);
    fmc_.SetBestFit(true);
    fmc_.SetBestFitType(c.type);
    fmc_.SetProbeCompType("off");
    fmc_.NewFeature(kFeatureTargetScan);
    ASSERT_EQ(0, fmc_.MakeCommandList(0)) << c.type;
    const auto records = Records();
    // With a best fit, the solve marker is second last, and a sendable record follows it, which
    // Play sends.
    EXPECT_EQ(host::kRecordSolve, records[records.size() - 2].flags);
    EXPECT_EQ(host::kRecordSendable, records.back().flags);
    Play();
    const Registers& r = core_->registers;
    // S4 holds the feature type of the fit.
    EXPECT_EQ(fit::FeatureTypeOf(c.kind), r.S4) << c.type;
    EXPECT_NEAR(c.diameter, fmc_.Diameter(), 0.01) << c.type;
    double x = 0, y = 0, z = 0;
    fmc_.GetFirstPosition(x, y, z);
    double i = 0, j = 0, k = 0;
    fmc_.GetDirectionVector(i, j, k);
    if (c.kind == fit::FitKind::Plane) {
      // The plane's normal must lie along Z, with either sign.
      EXPECT_NEAR(1, std::abs(k), 1e-3);
      EXPECT_NEAR(0, z, 0.01);
    } else {
      EXPECT_NEAR(c.position.x, x, 0.01) << c.type;
      EXPECT_NEAR(c.position.y, y, 0.01) << c.type;
      EXPECT_NEAR(c.position.z, z, 0.01) << c.type;
      // s[5][0] must hold the diameter and s[2][0] the X of the fit.
      EXPECT_NEAR(c.diameter, r.s[5][0], 0.01) << c.type;
      EXPECT_NEAR(c.position.x, r.s[2][0], 0.01) << c.type;
    }
  }
}

TEST_F(CommandListTest, SolveCommandsByBestFitType) {
  const std::pair<const char*, const char*> cases[] = {
      {"bc", "BF bc,int"}, {"8", "BF bs,int"}, {"b2", "BF b2,int"}, {"2", "BF bp,int"}, {"", ""},
      {"99", ""},          {"8x", ""}};
  for (const auto& [type, expected] : cases) {
    host::FeatureSettings settings;
    settings.best_fit_type = type;
    settings.probe_comp_type = "int";
    EXPECT_EQ(expected, SolveCommand(settings)) << type;
  }
}

TEST_F(CommandListTest, ClearanceIsTheMachinesInMillimetresInEitherUnit) {
  core_->machine.Settings().inches = true;
  // The clearance stays 5, its millimetre value, even though the machine is set to inches.
  EXPECT_DOUBLE_EQ(5, fmc_.Clearance());
}

}  // namespace
}  // namespace kenvar::sim
