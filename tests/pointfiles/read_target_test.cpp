// Target files: unit lines, point lines, and the lines that end a read.
#include <gtest/gtest.h>

#include "point_file_test.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/target_list.h"

namespace kenvar::pointfiles::testing {
namespace {

class ReadTargetTest : public PointFileTest {};

struct TargetCase {
  const char* name;
  std::string content;
  bool want_inch;
  std::vector<Point6> rows;
};

// A unit line sets the scale for the lines after it, and an empty line sets millimetres again.
// Only X, Y and Z are scaled. With no unit line, values are taken as they stand. Lone CR line ends
// and D exponents are also accepted.
TEST_F(ReadTargetTest, ScalesLengthsByTheLastUnitLineAndNeverTheDirections) {
  const std::vector<TargetCase> cases = {
      {"no unit line: as they stand", " 10,-2.5, 0, 0, 0, 1\r\n", true, {{10, -2.5, 0, 0, 0, 1}}},
      {"inch file, millimetres wanted",
       "IN\r\n 1, 2,-3, 0, 1, 0\r\n",
       false,
       {{25.4, 50.8, -76.2, 0, 1, 0}}},
      {"other case and blanks",
       " In \r\n 1, 1, 1, 1, 0, 0\r\n",
       false,
       {{25.4, 25.4, 25.4, 1, 0, 0}}},
      {"millimetre file, inches wanted",
       "MM\r\n 25.4, 0, 0, 0, 0, 1\r\n",
       true,
       {{25.4 * 0.03937007874015748, 0, 0, 0, 0, 1}}},
      {"unit line in the middle",
       " 1, 1, 1, 0, 0, 1\r\nIN\r\n 1, 1, 1, 0, 0, 1\r\n",
       false,
       {{1, 1, 1, 0, 0, 1}, {25.4, 25.4, 25.4, 0, 0, 1}}},
      {"empty line means millimetres",
       "IN\r\n 1, 0, 0, 0, 0, 1\r\n\r\n 1, 0, 0, 0, 0, 1\r\n",
       true,
       {{1, 0, 0, 0, 0, 1}, {0.03937007874015748, 0, 0, 0, 0, 1}}},
      {"LF line ends",
       "MM\n 1, 2, 3, 0, 0, 1\n 4, 5, 6, 0, 0, 1",
       false,
       {{1, 2, 3, 0, 0, 1}, {4, 5, 6, 0, 0, 1}}},
      {"exponents and blanks after commas",
       "1.5E+01,  -2E-1,0,0.6,0.8,0\r\n",
       false,
       {{15, -0.2, 0, 0.6, 0.8, 0}}},
      {"byte order mark", "\xEF\xBB\xBFMM\r\n 1, 2, 3, 0, 0, 1\r\n", false, {{1, 2, 3, 0, 0, 1}}},
      {"lone CR line ends and any units word",
       "MILLIMETRES\r 1, 2, 3, 0, 0, 1\r 4, 5, 6, 0, 0, 1",
       false,
       {{1, 2, 3, 0, 0, 1}, {4, 5, 6, 0, 0, 1}}},
      {"Fortran D exponents", "1.5D+01,-2D-1,0,0,0,1\r\n", false, {{15, -0.2, 0, 0, 0, 1}}},
      {"empty file", "", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // TargetRows walks rows 1 to PointCount, so the count is zeroed before each read.
    ScanPoints().PointCount = 0;
    const std::string path = WriteFile("t.trg", c.content);
    // Unlike the actual-point readers, ReadTARGET takes only the wanted-inch flag.
    EXPECT_FALSE(ReadTARGET(path, c.want_inch));
    ASSERT_EQ(TargetRows().size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      for (std::size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(TargetRows()[i][k], c.rows[i][k]);
    }
    // The target list (the host's command list) reads the same file the same way.
    EXPECT_EQ(ReadTargetList(path, c.want_inch), TargetRows());
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReadTargetTest, DirectionsAreMadeUnitVectors) {
  // I, J and K are divided by their length. (3, 0, 4) has length 5, so it becomes (0.6, 0, 0.8).
  // With 1e150 in two components the length is still within range and gives 1/sqrt(2) each.
  const std::vector<TargetCase> cases = {
      {"along an axis, too long", " 1, 2, 3, 5, 0, 0\r\n", false, {{1, 2, 3, 1, 0, 0}}},
      {"along an axis, too short", " 1, 2, 3, 0.001, 0, 0\r\n", false, {{1, 2, 3, 1, 0, 0}}},
      {"negative", " 1, 2, 3, 0, -2, 0\r\n", false, {{1, 2, 3, 0, -1, 0}}},
      {"tilted", " 1, 2, 3, 3, 0, 4\r\n", false, {{1, 2, 3, 0.6, 0, 0.8}}},
      {"already a unit vector", " 1, 2, 3, 0.6, 0, 0.8\r\n", false, {{1, 2, 3, 0.6, 0, 0.8}}},
      {"large components",
       " 1, 2, 3, 1e150, 1e150, 0\r\n",
       false,
       {{1, 2, 3, 0.7071067811865476, 0.7071067811865476, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScanPoints().PointCount = 0;
    EXPECT_FALSE(ReadTARGET(WriteFile("t.trg", c.content), c.want_inch));
    ASSERT_EQ(TargetRows().size(), 1u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(TargetRows()[0][k], c.rows[0][k]);
  }
  EXPECT_TRUE(Messages().empty());
}

struct BadTargetCase {
  const char* name;
  std::string content;
  std::int32_t point_count;  // rows kept, including one being filled
  std::string message;
  // Most cases read row 1 from a line whose X is 1. The overflow case stops on X itself, so its
  // default is 0.
  double first_x = 1;  // row 1 as far as it was read
};

TEST_F(ReadTargetTest, StopsAtALineOfTheWrongShapeOrAValueThatIsNoNumber) {
  const std::string bad_line =
      "The target file has a line that is neither a unit line (IN or MM) nor a point of six "
      "values (X, Y, Z, I, J, K).";
  const std::string no_direction =
      "The target has no direction: I, J and K are all zero (or too large to measure along).";
  const std::vector<BadTargetCase> cases = {
      {"trailing comma makes seven fields", " 1, 2, 3, 0, 0, 1\r\n 1, 2, 3, 0, 0, 1,\r\n", 1,
       "0 - line 2: " + bad_line},
      {"three values", " 1, 2, 3, 0, 0, 1\r\n 1, 2, 3\r\n", 1, "0 - line 2: " + bad_line},
      {"header row", "X,Y\r\n", 0, "0 - line 1: " + bad_line},
      {"a value that is no number", " 1, 2, 3, 0, 0, 1\r\n 1, x, 3, 0, 0, 1\r\n", 2,
       "13 - line 2: Type mismatch"},
      {"six fields but the last one empty", " 1, 2, 3, 0, 0,\r\n", 1, "13 - line 1: Type mismatch"},
      {"overflow", " 1e400, 2, 3, 0, 0, 1\r\n", 1, "6 - line 1: Overflow", 0},
      {"no direction", "MM\r\n 1, 2, 3, 0, 0, 1\r\n 1, 2, 3, 0, 0, 0\r\n", 2,
       "0 - line 3: " + no_direction},
      {"direction too large to measure", " 1, 2, 3, 1e200, 0, 0\r\n", 1,
       "0 - line 1: " + no_direction},
      {"line counted after a byte order mark and lone CRs",
       "\xEF\xBB\xBFMM\r 1, 2, 3, 0, 0, 1\r 1, 2\r", 1, "0 - line 3: " + bad_line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh reporter for each case, so exactly one message is expected.
    reporter_ = std::make_shared<RecordingFileErrorReporter>();
    SetErrorReporter(reporter_);
    const std::string path = WriteFile("t.trg", c.content);
    EXPECT_TRUE(ReadTARGET(path, false));
    EXPECT_EQ(ScanPoints().PointCount, c.point_count);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, c.message);
    EXPECT_EQ(Messages()[0].title, "ReadTARGET");
    EXPECT_EQ(Messages()[0].options, 16);
    // Row 1 is checked only when at least one row was kept.
    if (c.point_count > 0) EXPECT_EQ(ScanPoints().TargetPoints[1][kX], c.first_x);
    // The target list refuses the same file for the same reason, and shows nothing.
    try {
      (void)ReadTargetList(path, false);
      ADD_FAILURE() << "the target list took the file";
    } catch (const ReadError& error) {
      EXPECT_EQ(FileErrorText(error), c.message);
    }
    // The throw must not add a message, so the count stays at the one from ReadTARGET.
    EXPECT_EQ(Messages().size(), 1u);
  }
}

TEST_F(ReadTargetTest, TheTargetListRefusesAFileItCannotRead) {
  // A path that does not exist and a path that is a folder must both throw ReadError.
  for (const std::string& path : {folder_.string() + "/missing.trg", folder_.string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW((void)ReadTargetList(path, false), ReadError);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReadTargetTest, ShowsNoStatusLineAndNoProgress) {
  ScanPoints().ShowFileStatus = true;
  std::string content;
  // 500 lines with ShowFileStatus on. Even so, no progress update is made and the caption argument
  // is never shown.
  for (int i = 0; i < 500; ++i) content += " 1, 2, 3, 0, 0, 1\r\n";
  EXPECT_FALSE(ReadTARGET(WriteFile("t.trg", content), false, "Caption"));
  EXPECT_EQ(ScanPoints().PointCount, 500);
  EXPECT_EQ(view_->ProgressUpdates(), 0);
  EXPECT_NE(view_->Caption(), "Caption");
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
