/*
 * Tests how report layouts are read from a per-test settings store, which is an INI file wrapped
 * in a RegEntry. A test optionally copies a fixture into the store, builds a request for a feature
 * type, tolerancing mode and first axis, and compares the loaded layout's format text. Other tests
 * read and save heading defaults, check the error raised by broken or missing keys, and install
 * the simulated host's defaults over an empty or existing store.
 */
#include "inspection/layout_defaults.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "inspection/feature_kinds.h"
#include "inspection/layout_lists.h"
#include "inspection/report_format.h"
#include "platform/error.h"
#include "platform/reg_entry.h"
#include "sim/defaults/report_layout_defaults.h"

namespace kenvar::inspection {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUserKey = "Quillon\\Operator";

// A settings store of its own per test, optionally copied from a fixture.
class LayoutDefaultsTest : public testing::Test {
 protected:
  // Each test gets a folder named after the process and the test, cleared first, so the fixture
  // copy below never meets an existing file.
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("kenvar_layout_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "registry.ini").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // copy_file with default options fails if the target exists, so a test can call this once only.
  void UseFixture(const char* name) {
    fs::copy_file(fs::path(KENVAR_TEST_DATA_DIR) / "inspection" / name, path_);
  }
  // Each call makes a new RegEntry over the file. Writes are made in a braced block so their
  // RegEntry is gone before another one reads.
  platform::RegEntry Registry() const { return platform::RegEntry(platform::SettingsStore(path_)); }
  std::string StoreText() const {
    std::stringstream text;
    text << std::ifstream(path_).rdbuf();
    return text.str();
  }
  // The request's own user key is overwritten, so callers only set type, tolerancing, axis and
  // saved lists.
  std::string FormatFor(LayoutRequest request) {
    platform::RegEntry registry = Registry();
    request.user_key = kUserKey;
    return ReportFormatText(LoadReportLayout(registry, request));
  }

  fs::path folder_;
  std::string path_;
};

struct StoredCase {
  const char* name;
  long type;
  bool limit;
  long first_axis;
  const char* expected;
};

class StoredLayouts : public LayoutDefaultsTest, public testing::WithParamInterface<StoredCase> {};

// Each stored case selects the feature type's subkey, or the base key for types without one, and
// the tolerancing and axis pick the columns and rows.
TEST_P(StoredLayouts, ReadHeadingsColumnsAndTheTypesRows) {
  UseFixture("operator_layout.ini");
  const StoredCase& c = GetParam();
  LayoutRequest request;
  request.feature_type = c.type;
  request.limit_tolerancing = c.limit;
  request.first_axis = c.first_axis;
  EXPECT_EQ(FormatFor(request), c.expected);
}

// Headings: name on, type off, sequence "Yes", titles "0" (off), graph on.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredLayouts,
    testing::Values(StoredCase{"CircleXY", 5, false, 2, "%#&!NPMD:X,Y,DI,RO,TP"},
                    StoredCase{"CircleYZLimit", 4, true, 3, "%#&!APMBO:Y,Z,DI,RO,TP"},
                    StoredCase{"PlaneZX", 2, false, 4, "%#&!NPMD:FM,Y"},
                    StoredCase{"UnknownScanOnTheBaseKey", 30, false, 2, "%#&!NPMD:Z,TP"},
                    StoredCase{"RelationPositionOnTheBaseKey", 5007, false, 3, "%#&!NPMD:X,TP"},
                    StoredCase{"UndefinedTypeOnTheBaseKey", 31, true, 2, "%#&!APMBO:Z,TP"}),
    [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// ColumnTitles is stored true but reads false while DisplayValues is false, and the graph is off
// as well.
TEST_F(LayoutDefaultsTest, TitlesAndGraphFollowDisplayValues) {
  UseFixture("operator_layout.ini");
  {
    platform::RegEntry registry = Registry();
    registry.OpenKey(std::string(kUserKey) + "\\InspectionDefaults\\Headings");
    registry.SetBoolean("ColumnTitles", true);
    registry.SetBoolean("DisplayValues", false);
  }
  platform::RegEntry registry = Registry();
  const ReportHeadings headings = ReadHeadingDefaults(registry, kUserKey);
  EXPECT_TRUE(headings.feature_name);
  EXPECT_TRUE(headings.seq_num);
  EXPECT_FALSE(headings.display_values);
  EXPECT_FALSE(headings.column_titles);
  EXPECT_FALSE(headings.feature_graph);
}

// feature_name and seq_num are not written by SaveHeadingDefaults, so the fixture's true values
// survive an all-off save. FeatureGraph is written as "false".
TEST_F(LayoutDefaultsTest, SavingWritesOnlyTheItemsTheOperatorChanges) {
  UseFixture("operator_layout.ini");
  ReportHeadings changed;  // every item off
  changed.column_titles = true;
  changed.display_values = true;
  {
    platform::RegEntry registry = Registry();
    SaveHeadingDefaults(registry, kUserKey, changed);
  }
  platform::RegEntry registry = Registry();
  const ReportHeadings read = ReadHeadingDefaults(registry, kUserKey);
  EXPECT_TRUE(read.feature_name);  // only read, never written back
  EXPECT_TRUE(read.seq_num);
  EXPECT_FALSE(read.id_data);
  EXPECT_TRUE(read.display_values);
  EXPECT_TRUE(read.column_titles);
  EXPECT_FALSE(read.feature_graph);
  EXPECT_EQ(registry.GetString("FeatureGraph"), "false");
}

// Saved rows and columns replace the list keys. Column -1 is dropped, so {1,-1,2,3,6,6} gives
// "NPMBB". Once the saved rows are cleared, the missing Circle rows key raises error 5001.
TEST_F(LayoutDefaultsTest, SavedRowsAndColumnsNeedNoListKeys) {
  UseFixture("operator_layout.ini");
  {
    // Only the headings are left.
    std::ofstream(path_) << "[Quillon\\Operator\\InspectionDefaults\\Headings]\n"
                            "ColumnTitles=true\nDisplayValues=true\n";
  }
  LayoutRequest request;
  request.feature_type = 4;
  request.saved_rows = {11, 3};                 // PS, X
  request.saved_columns = {1, -1, 2, 3, 6, 6};  // N, unused, P, M, B, B
  EXPECT_EQ(FormatFor(request), "NPMBB:TP,X");

  request.saved_rows.clear();
  try {
    FormatFor(request);
    FAIL() << "the Circle rows key is missing";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), 5001);
  }
}

struct BrokenCase {
  const char* name;
  const char* key;  // below the defaults key
  const char* value_name;
  const char* value;
  long error;
};

class BrokenLayouts : public LayoutDefaultsTest, public testing::WithParamInterface<BrokenCase> {};

// A bad value written under the defaults key must end loading with the expected error number and a
// message naming the value.
TEST_P(BrokenLayouts, EndTheReportWithAClearError) {
  UseFixture("operator_layout.ini");
  const BrokenCase& c = GetParam();
  {
    platform::RegEntry registry = Registry();
    registry.CreateKey(std::string(kUserKey) + "\\InspectionDefaults" + c.key);
    registry.SetString(c.value_name, c.value);
  }
  LayoutRequest request;
  request.feature_type = 6;
  try {
    FormatFor(request);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), c.error);
    EXPECT_NE(std::string(error.what()).find(c.value_name), std::string::npos) << error.what();
  }
}

// The cases cover a column letter X, seven column letters, and a row mnemonic DIA.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLayouts,
    testing::Values(BrokenCase{"UnknownColumn", "\\Columns", "Bilateral", "N,P,X", kErrorBadLayout},
                    BrokenCase{"SevenColumns", "\\Columns", "Bilateral", "N,P,M,D,O,A,B",
                               kErrorBadLayout},
                    BrokenCase{"UnknownRow", "\\Circle", "Rows", "X,Y,DIA", kErrorBadLayout}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// An empty store makes every reader throw.
TEST_F(LayoutDefaultsTest, MissingDefaultsRaiseTheStoresError) {
  platform::RegEntry registry = Registry();
  EXPECT_THROW(ReadHeadingDefaults(registry, kUserKey), Error);
  EXPECT_THROW(ReadColumnDefaults(registry, kUserKey, false), Error);
  EXPECT_THROW(ReadRowDefaults(registry, kUserKey, 1, 2), Error);
}

// The simulated host's installation gives a fresh machine a layout for every
// feature type, in both tolerancing modes and every working plane.
TEST_F(LayoutDefaultsTest, FreshInstallationOpensTheReportForEveryType) {
  {
    platform::RegEntry registry = Registry();
    sim::InstallReportLayoutDefaults(registry, kUserKey);
  }
  // 31 and 5009 are added to the full type range of every kind, and each type is tried in both
  // tolerancing modes and on axes 2 to 4.
  std::vector<long> types = {31, 5009};  // codes the host does not define use the base rows
  for (const FeatureKind& kind : kFeatureKinds) {
    for (int type = kind.first_type; type <= kind.last_type; ++type) types.push_back(type);
  }
  for (const long type : types) {
    for (const bool limit : {false, true}) {
      for (const long first_axis : {2L, 3L, 4L}) {
        SCOPED_TRACE(testing::Message()
                     << "type " << type << " limit " << limit << " axis " << first_axis);
        platform::RegEntry registry = Registry();
        // The fields are, in order: user key, type, limit tolerancing, first axis, saved rows,
        // saved columns.
        LayoutRequest request{kUserKey, type, limit, first_axis, {}, {}};
        const ReportLayout layout = LoadReportLayout(registry, request);
        // Every layout must select a row, use its first column, and display values.
        EXPECT_GT(layout.results.RowsSelected(), 0);
        EXPECT_NE(layout.columns[0], kUnusedBox);
        EXPECT_TRUE(layout.headings.display_values);
      }
    }
  }
}

// Installing over the operator's store keeps the circle layout and adds rows only where a subkey
// was missing. A second installation leaves the file byte for byte the same.
TEST_F(LayoutDefaultsTest, InstallationWritesOnlyMissingValues) {
  UseFixture("operator_layout.ini");
  {
    platform::RegEntry registry = Registry();
    sim::InstallReportLayoutDefaults(registry, kUserKey);
  }
  // The operator's layout is kept as it was.
  LayoutRequest request;
  request.feature_type = 5;
  EXPECT_EQ(FormatFor(request), "%#&!NPMD:X,Y,DI,RO,TP");
  request.feature_type = 1;  // a subkey the operator never had now has rows
  EXPECT_EQ(FormatFor(request), "%#&!NPMD:X,Y,Z");

  const std::string installed = StoreText();
  {
    platform::RegEntry registry = Registry();
    sim::InstallReportLayoutDefaults(registry, kUserKey);
  }
  EXPECT_EQ(StoreText(), installed);  // a second installation changes nothing
}

}  // namespace
}  // namespace kenvar::inspection
