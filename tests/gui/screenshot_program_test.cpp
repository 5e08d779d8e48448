// kenvar-gui --screenshot as the documentation's pictures are made: each walk
// reaches its form through a real run and leaves a picture of the window;
// options that do not fit the form are usage errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "store/results_store.h"
#include "support/kenvar_run.h"
#include "support/stored_runs.h"

namespace kenvar::testing {
namespace {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// The size in a PNG's header; nothing when the file is no PNG.
PictureSize SizeOfPng(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return {};
  }
  return {BigEndian(bytes, 16), BigEndian(bytes, 20)};
}

struct WalkCase {
  const char* form;
  const char* options;
};

class ScreenshotWalkTest : public ProgramFolderTest,
                           public ::testing::WithParamInterface<WalkCase> {};

// A form that never shows, or a walk stuck on a page, ends with status 1
// and no picture.
TEST_P(ScreenshotWalkTest, TheRunReachesTheFormAndLeavesItsPicture) {
  const std::string file = (folder_ / "picture.png").string();
  const KenvarRun run = RunProgram(
      KENVAR_GUI_BINARY, folder_,
      std::string("--screenshot ") + GetParam().form + " '" + file + "' " + GetParam().options);
  ASSERT_EQ(run.status, 0) << run.err;
  const PictureSize size = SizeOfPng(Slurp(file));
  // A whole dialog, not an empty grab.
  EXPECT_GT(size.width, 400U);
  EXPECT_GT(size.height, 300U);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ScreenshotWalkTest,
    ::testing::Values(WalkCase{"frmUnknownPlot", ""},
                      WalkCase{"FormInspectionRpt", "--feature circle --tab 3"},
                      WalkCase{"FormInspectionRpt", "--feature cylinder --tab 2"},
                      WalkCase{"frmTargetScanReport", "--tab 2"},
                      WalkCase{"frmUnknown", "--page 4"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
      return std::string(info.param.form) + "_" + std::to_string(info.index);
    });

using ResultsScreenshotTest = ProgramFolderTest;

// The Results window over the data folder's database, three runs stored.
TEST_F(ResultsScreenshotTest, TheResultsWindowIsTakenWithItsRunsAndTrend) {
  std::filesystem::create_directories(folder_ / "data" / "kenvar");
  {
    const auto store =
        store::ResultsStore::Open("sqlite:" + (folder_ / "data/kenvar/results.sqlite").string());
    store->Store(TargetRunOf("run-1", "2026-12-10T09:00:00", "bracket", 0.01));
    store->Store(TargetRunOf("run-2", "2026-12-11T09:00:00", "bracket", 0.07));
    store->Store(TargetRunOf("run-3", "2026-12-12T09:00:00", "bracket", -0.02));
  }
  const std::string file = (folder_ / "results.png").string();
  const KenvarRun run =
      RunProgram(KENVAR_GUI_BINARY, folder_, "--screenshot results '" + file + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const PictureSize size = SizeOfPng(Slurp(file));
  EXPECT_GT(size.width, 600U);
  EXPECT_GT(size.height, 500U);
}

using ScreenshotOptionsTest = ProgramFolderTest;

TEST_F(ScreenshotOptionsTest, OptionsThatDoNotFitTheFormAreUsageErrors) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--screenshot frmUnknown x.png --tab 2",
       "--tab is for FormInspectionRpt and frmTargetScanReport"},
      {"--screenshot frmTargetScanReport x.png --feature circle",
       "--feature is for FormInspectionRpt"},
      {"--screenshot frmTargetScanReport x.png --tab 3", "has tabs 1 and 2, not 3"},
      {"--screenshot FormInspectionRpt x.png --feature cone", "circle or cylinder, not 'cone'"},
      {"--screenshot FormInspectionRpt x.png --tab 4", "a tab from 1 to 3, not '4'"},
      {"--screenshot FormInspectionRpt x.png --tab 2x", "a tab from 1 to 3, not '2x'"},
      {"--screenshot frmUnknown x.png --page 0", "a page from 1 to 7, not '0'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = RunProgram(KENVAR_GUI_BINARY, folder_, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "x.png"));
  }
}

}  // namespace
}  // namespace kenvar::testing
