/*
 * Tests how feature types map to kind names, default names and sequence keys, and how the next
 * name is counted from a part program's initialisation file. Pure lookups are checked as tables.
 * The fixture gives each test its own folder and file, and records every report message as a
 * (text, title) pair. It also silences diagnostics so that expected write failures stay quiet.
 * NextFeatureName reads the last sequence under the type's key, adds one and writes it back only
 * when asked. NextFeatureSequence and RecordFeatureSequence split that read and that write.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "inspection/feature_kinds.h"
#include "inspection/mod_rpt_results.h"
#include "inspection/program_information.h"
#include "inspection/report_messages.h"
#include "platform/diagnostics.h"

namespace kenvar::inspection {
namespace {

namespace fs = std::filesystem;

struct NameCase {
  long type;
  const char* kind;
  const char* first_name;  // the default name of sequence 1
};

class FeatureNames : public testing::TestWithParam<NameCase> {};

TEST_P(FeatureNames, KindAndDefaultName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(FeatureKindName(c.type), c.kind);
  EXPECT_EQ(DefaultFeatureName(c.type, 1), c.first_name);
}

// Some types have a name prefix but no kind name (23 gives "_CPLF1"), and type 29 has a kind name
// but no prefix, so its name is the bare number. Codes 0, -3 and 5009 are unknown. (1L << 32) + 1
// checks that a code wider than 32 bits is not cut down to 1, which would give "_PNT1".
INSTANTIATE_TEST_SUITE_P(
    Table, FeatureNames,
    testing::Values(NameCase{1, "MeasurePoint", "_PNT1"}, NameCase{6, "MeasureCircle", "_CIRC1"},
                    NameCase{12, "MeasureCylinder", "_CYL1"},
                    NameCase{22, "MeasureWidth", "_WDTH1"}, NameCase{23, "", "_CPLF1"},
                    NameCase{28, "", "_CPLR1"}, NameCase{29, "MeasureRectangle", "1"},
                    NameCase{30, "UnknownScan", "_UNK1"}, NameCase{31, "", "1"},
                    NameCase{32, "TargetScan", "_TRGT1"}, NameCase{5001, "RelationAngle", "_ANGL1"},
                    NameCase{5008, "RelationConcentricityCoaxiality", "_CONC1"},
                    NameCase{0, "", "1"}, NameCase{-3, "", "1"}, NameCase{5009, "", "1"},
                    NameCase{(1L << 32) + 1, "", "1"}));

// Sequences are written without zero padding, and a type without a prefix gets only the number.
TEST(FeatureNames, SequenceIsWrittenWithoutPadding) {
  EXPECT_EQ(DefaultFeatureName(1, 7), "_PNT7");
  EXPECT_EQ(DefaultFeatureName(9, 120), "_SPHR120");
  EXPECT_EQ(DefaultFeatureName(29, 4), "4");
}

// A part program folder with its initialisation file; collects the messages shown.
class NextFeatureNameTest : public testing::Test {
 protected:
  // The process id and the test name keep concurrent runs apart, and remove_all clears a folder
  // left over from an earlier run.
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("kenvar_naming_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = (folder_ / "part.ini").string();
    SetReportMessageHandler([this](long text, long title) { messages_.emplace_back(text, title); });
    // The failed writes are expected; their diagnostics would only clutter the output.
    previous_sink_ = platform::SetDiagnosticSink([](const std::string&) {});
  }
  // Handler and sink are restored so that later tests are unaffected. Owner permissions come back
  // first so the read-only case can be deleted, and the error_code overloads keep cleanup from
  // throwing.
  void TearDown() override {
    SetReportMessageHandler({});
    platform::SetDiagnosticSink(previous_sink_);
    std::error_code ignored;
    fs::permissions(file_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  // The temporary stream replaces the whole file and closes it at the end of the statement.
  void WriteFile(const std::string& text) { std::ofstream(file_) << text; }
  std::string LastSeq(const std::string& kind) {
    return ReadProgramValue(file_, kLastSeqUsedSection, kind);
  }

  fs::path folder_;
  std::string file_;
  std::vector<std::pair<long, long>> messages_;
  platform::DiagnosticSink previous_sink_;
};

// MeasureCircle=4 gives 5. Without update nothing is written. Types 4 to 6 share the counter, so
// after 5 is written type 4 gets 6. A kind with no entry starts at 1, and the other section is
// left untouched.
TEST_F(NextFeatureNameTest, CountsOnFromTheLastSequenceOfTheKind) {
  WriteFile("[LastSeqUsed]\nMeasureCircle=4\nMeasurePoint=9\n[MeasureWizard]\nX=1\n");
  EXPECT_EQ(NextFeatureName(file_, 5, false), "_CIRC5");
  EXPECT_EQ(LastSeq("MeasureCircle"), "4");  // no update, nothing written
  EXPECT_EQ(NextFeatureName(file_, 5, true), "_CIRC5");
  EXPECT_EQ(NextFeatureName(file_, 4, true), "_CIRC6");  // 4 to 6 share one counter
  EXPECT_EQ(LastSeq("MeasureCircle"), "6");
  EXPECT_EQ(LastSeq("MeasurePoint"), "9");
  EXPECT_EQ(NextFeatureName(file_, 2, true), "_PLAN1");  // a kind not counted yet
  EXPECT_EQ(LastSeq("MeasurePlane"), "1");
  EXPECT_EQ(ReadProgramValue(file_, "MeasureWizard", "X"), "1");
  EXPECT_TRUE(messages_.empty());
}

// NextFeatureSequence reads without writing. Types 13 and 14 share the cone counter, so recording
// 3 for 14 makes 13 get 4. Type 24 has no key, and an empty file name is ignored; neither write
// changes anything.
TEST_F(NextFeatureNameTest, ReportRecordsTheSequenceItAccepted) {
  WriteFile("[LastSeqUsed]\nMeasureCone=2\n");
  EXPECT_EQ(NextFeatureSequence(file_, 14), 3);
  RecordFeatureSequence(file_, 14, 3);
  EXPECT_EQ(NextFeatureSequence(file_, 13), 4);
  RecordFeatureSequence(file_, 24, 9);  // no kind name, no counter
  RecordFeatureSequence("", 14, 9);     // no file
  EXPECT_EQ(LastSeq("MeasureCone"), "3");
  EXPECT_TRUE(messages_.empty());
}

// An empty or blank file name gives 1 and writes nothing, so no failure message appears. An
// existing empty file gets the entry.
TEST_F(NextFeatureNameTest, StartsAtOneWithoutAFileOrEntry) {
  EXPECT_EQ(NextFeatureName("", 1, true), "_PNT1");
  EXPECT_EQ(NextFeatureName("   ", 3, true), "_LINE1");
  EXPECT_EQ(NextFeatureName(file_, 30, true), "_UNK1");  // an empty file
  EXPECT_EQ(LastSeq("UnknownScan"), "1");
  EXPECT_TRUE(messages_.empty());  // no file is no write failure
}

// "abc" and "-4" are no count and start at 1, while " 12" with a leading blank is read as 12 and
// gives 13.
TEST_F(NextFeatureNameTest, StoredTextThatIsNoCountStartsAgainAtOne) {
  WriteFile("[LastSeqUsed]\nMeasurePoint=abc\nMeasureLine= 12\nMeasurePlane=-4\n");
  EXPECT_EQ(NextFeatureName(file_, 1, false), "_PNT1");
  EXPECT_EQ(NextFeatureName(file_, 3, false), "_LINE13");
  EXPECT_EQ(NextFeatureName(file_, 2, false), "_PLAN1");
}

// Types 23 to 25 count under "_CPLF" and 26 to 28 under "_CPLR", so names of one prefix never
// repeat across types. The nameless "=41" entry is never used, and type 21 continues MeasureWidth
// from 2 to 3.
TEST_F(NextFeatureNameTest, ParallelLineTypesCountPerNamePrefixSoNamesNeverRepeat) {
  WriteFile("[LastSeqUsed]\n=41\nMeasureWidth=2\n");
  const std::pair<long, const char*> sequence[] = {
      {23, "_CPLF1"}, {25, "_CPLF2"}, {26, "_CPLR1"}, {24, "_CPLF3"},
      {28, "_CPLR2"}, {27, "_CPLR3"}, {21, "_WDTH3"}, {23, "_CPLF4"},
  };
  for (const auto& [type, name] : sequence) EXPECT_EQ(NextFeatureName(file_, type, true), name);
  EXPECT_EQ(LastSeq("_CPLF"), "4");
  EXPECT_EQ(LastSeq("_CPLR"), "3");
  EXPECT_EQ(LastSeq(""), "41") << "the entry without name is not a counter";
  EXPECT_EQ(LastSeq("MeasureWidth"), "3");
  EXPECT_TRUE(messages_.empty());
}

// A type's key is its kind name, else its name prefix, else empty. The loop checks that no kind
// name starts with '_', so prefix keys cannot collide with kind names.
TEST(FeatureNames, SequenceKeysAreKindNamesElseANamePrefixNoKindNameUses) {
  const std::pair<long, const char*> cases[] = {
      {1, "MeasurePoint"},
      {6, "MeasureCircle"},
      {23, "_CPLF"},
      {25, "_CPLF"},
      {26, "_CPLR"},
      {28, "_CPLR"},
      {29, "MeasureRectangle"},
      {31, ""},
      {5004, "RelationAngularity"},
      {5009, ""},
      {(1L << 32) + 23, ""},
  };
  for (const auto& [type, key] : cases) EXPECT_EQ(FeatureSequenceKey(type), key) << type;
  for (const FeatureKind& kind : kFeatureKinds) {
    EXPECT_FALSE(kind.kind_name.starts_with('_')) << kind.kind_name;
  }
}

struct FailedWriteCase {
  const char* name;
  // prepare may change the file path itself, as MissingFolder does, to set up the failed write.
  void (*prepare)(const fs::path& folder, std::string& file);
  const char* expected;
};

class NextFeatureNameWriteFailure : public NextFeatureNameTest,
                                    public testing::WithParamInterface<FailedWriteCase> {};

// A failed write shows one message, pair 121061/121049 (text, title), and still returns the name.
// The second call, made without update, gives the same name, which shows nothing was recorded.
TEST_P(NextFeatureNameWriteFailure, ShowsMessage121061AndStillNamesTheFeature) {
  GetParam().prepare(folder_, file_);
  EXPECT_EQ(NextFeatureName(file_, 7, true), GetParam().expected);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], (std::pair<long, long>{121061, 121049}));
  EXPECT_EQ(NextFeatureName(file_, 7, false), GetParam().expected);  // nothing was recorded
}

// The stored 3 can still be read, so the name is _SPHR4 although the write fails.
void ReadOnlyFile(const fs::path&, std::string& file) {
  std::ofstream(file) << "[LastSeqUsed]\nMeasureSphere=3\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Nothing exists to read in the missing folder, so counting starts at 1.
void MissingFolder(const fs::path& folder, std::string& file) {
  file = (folder / "gone" / "part.ini").string();
}

// A folder at the file's path can be neither read as the file nor written.
void FolderInsteadOfFile(const fs::path&, std::string& file) {
  fs::create_directory(file);
}

// The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, NextFeatureNameWriteFailure,
    testing::Values(FailedWriteCase{"ReadOnlyFile", ReadOnlyFile, "_SPHR4"},
                    FailedWriteCase{"MissingFolder", MissingFolder, "_SPHR1"},
                    FailedWriteCase{"FolderInsteadOfFile", FolderInsteadOfFile, "_SPHR1"}),
    [](const testing::TestParamInfo<FailedWriteCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kenvar::inspection
