// The small routines every point file format shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pointfiles/file_errors.h"
#include "pointfiles/file_number.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/list_extremes.h"
#include "pointfiles/point_fields.h"
#include "pointfiles/read_progress.h"
#include "pointfiles/text_routines.h"
#include "pointfiles/unit_factor.h"

namespace kenvar::pointfiles {
namespace {

// Equal flags give 1; one mix gives 25.4 and the other 1 / 25.4, compared as exact doubles.
TEST(UnitFactorTest, ConvertsBetweenInchesAndMillimetresExactly) {
  EXPECT_EQ(UnitFactor(true, true), 1.0);
  EXPECT_EQ(UnitFactor(false, false), 1.0);
  EXPECT_EQ(UnitFactor(false, true), 25.4);
  EXPECT_EQ(UnitFactor(true, false), 0.03937007874015748);
}

TEST(FileExtensionTest, IsTheLowerCaseTextAfterTheLastPointOfTheName) {
  // Only the text after the last point of the final name counts: a point inside a folder name is
  // ignored, a name that ends in a point has no extension, and ".hidden" gives "hidden".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/data/scan.v2/Part.CSV", "csv"}, {"name.", ""},        {"name", ""},
      {"/data/scan.v2/Part", ""},        {"a.b.Dxf", "dxf"},   {"", ""},
      {"./relative/file.igs", "igs"},    {".hidden", "hidden"}};
  for (const auto& [path, extension] : cases) EXPECT_EQ(FileExtension(path), extension) << path;
}

// The count is the number of separators plus one, except with an empty separator, which gives 0.
// The first field keeps its blanks and later fields are trimmed. An empty last field is counted
// but not stored: "a,b," counts 3 and stores 2, and "" counts 1 and stores none.
TEST(SplitFieldsTest, KeepsFirstFieldTrimsTheRestAndCountsSeparators) {
  struct Case {
    std::string text, separator;
    int count;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"1, 2,3", ",", 3, {"1", "2", "3"}},
      {"", ",", 1, {}},
      {"a,b,", ",", 3, {"a", "b"}},
      {" 10,-2.5, 0", ",", 3, {" 10", "-2.5", "0"}},
      {"a ,  b  ", ",", 2, {"a ", "b"}},
      {"IN", ",", 1, {"IN"}},
      {"a::b::c", "::", 3, {"a", "b", "c"}},
      {",,", ",", 3, {"", ""}},
      {"abc", "", 0, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> fields;
    EXPECT_EQ(SplitFields(c.text, c.separator, fields), c.count) << c.text;
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields) << c.text;
  }
}

// The first and last parts are always kept, and inner folders become ".." from the front. A path
// already within the limit is returned unchanged, a two-part path has nothing to replace, and the
// result can still be longer than the limit, as in every 18-, 10-, 5- and 3-character case.
TEST(ShortenPathTest, ReplacesInnerFoldersFromTheFront) {
  struct Case {
    std::string path;
    std::size_t max;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"C:/Data/Scans/Run1/part.csv", 18, "C:/../../Run1/part.csv"},
      {"/data/scans/run1/part.csv", 18, "/../../run1/part.csv"},
      {"/data/scans/run1/part.csv", 100, "/data/scans/run1/part.csv"},
      {"verylongfoldername/part.csv", 5, "verylongfoldername/part.csv"},  // two parts
      {"/verylongfoldername/part.csv", 5, "/../part.csv"},  // the empty root is a part
      {"C:/a/b/c/averyveryverylongfilename.csv", 10, "C:/../../../averyveryverylongfilename.csv"},
      {"C:/a/ b /part.csv/", 10, "C:/../../part.csv"},  // trailing "/" makes no empty part
      {"nofolder-at-all-but-long.csv", 3, "nofolder-at-all-but-long.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenPath(c.path, c.max), c.expected) << c.path;
}

// The two plain values always take part alongside every list element, so the list can only widen
// the result.
TEST(ListExtremesTest, IncludeBothValuesAndEveryElement) {
  EXPECT_EQ(MinOfList(5, 7), 5);
  EXPECT_EQ(MaxOfList(0.02, 0.05), 0.05);
  const std::vector<double> list = {3, -1, 9};
  EXPECT_EQ(MinOfList(5, 7, list), -1);
  EXPECT_EQ(MaxOfList(5, 7, list), 9);
}

// Only whole 128-byte blocks of the position count: the percent is blocks × 128 × 100 / length,
// rounded half to even and capped at 100. For 1000 of 1000 that is 7 blocks, 896 bytes, 89.6 and
// so 90; for 1000 of 100 it is 896 percent, which is capped to 100. A zero length gives 100.
TEST(ReadProgressPercentTest, CountsWhole128ByteBlocksAndNeverPassesOneHundred) {
  EXPECT_EQ(ReadProgressPercent(0, 1000), 0);
  EXPECT_EQ(ReadProgressPercent(127, 1000), 0);    // still inside the first block
  EXPECT_EQ(ReadProgressPercent(128, 1000), 13);   // 12.8 rounds up
  EXPECT_EQ(ReadProgressPercent(128, 2560), 5);    // exactly 5
  EXPECT_EQ(ReadProgressPercent(128, 1024), 12);   // 12.5 rounds to even
  EXPECT_EQ(ReadProgressPercent(384, 1024), 38);   // 37.5 rounds to even
  EXPECT_EQ(ReadProgressPercent(1000, 1000), 90);  // 7 whole blocks: 89.6
  EXPECT_EQ(ReadProgressPercent(1000, 100), 100);  // last block past the length
  EXPECT_EQ(ReadProgressPercent(0, 0), 100);
}

TEST(ParseFileNumberTest, TakesPointAsDecimalSeparatorAndRejectsTheRest) {
  struct Case {
    std::string text;
    NumberStatus status;
    double value;
  };
  // Blanks and tabs around the number are allowed, and so are a D exponent and a bare leading
  // point. A comma, inf, nan, hex, inner blanks and a double sign are not numbers, and a value
  // beyond the double range reports kOverflow.
  const std::vector<Case> cases = {
      {"10.5", NumberStatus::kOk, 10.5},
      {" -2.5 ", NumberStatus::kOk, -2.5},
      {"+3", NumberStatus::kOk, 3},
      {"1.25E-07", NumberStatus::kOk, 1.25e-07},
      {"-1.E-03", NumberStatus::kOk, -1e-03},
      {"1.0D-03", NumberStatus::kOk, 1e-03},
      {".5", NumberStatus::kOk, 0.5},
      {"\t7\t", NumberStatus::kOk, 7},
      {"1,000", NumberStatus::kNotANumber, 0},
      {"", NumberStatus::kNotANumber, 0},
      {"inf", NumberStatus::kNotANumber, 0},
      {"-nan", NumberStatus::kNotANumber, 0},
      {"0x10", NumberStatus::kNotANumber, 0},
      {"1 2", NumberStatus::kNotANumber, 0},
      {"+-1", NumberStatus::kNotANumber, 0},
      {"1e999", NumberStatus::kOverflow, 0},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(ParseFileNumber(c.text, value), c.status) << c.text;
    // The value is compared only on kOk, because a failed parse makes no promise about it.
    if (c.status == NumberStatus::kOk) EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(ParseXYZTest, ReadsThreeValuesAndTheThirdOnlyAfterExactlyTwoCommas) {
  struct Case {
    std::string text;
    double x, y, z;
  };
  // Text from a semicolon on is ignored. With one comma both y and z stay 0, and with none x does
  // too. Commas after the third value are ignored up to four in all, and lower-case exponents,
  // including d, are read.
  const std::vector<Case> cases = {
      {"1,2,3", 1, 2, 3},
      {"1.5,-2.5,3.25;", 1.5, -2.5, 3.25},
      {"1,2", 1, 0, 0},
      {"7", 0, 0, 0},
      {"", 0, 0, 0},
      {"1,2,3,4", 1, 2, 3},
      {"1,2,3,4,5", 1, 2, 3},
      {"1, 2 , 3 ;x", 1, 2, 3},
      {"1e2,2E-1,3d1", 100, 0.2, 30},
  };
  for (const auto& c : cases) {
    // The outputs start at -1, so each expected 0 proves the routine wrote it.
    double x = -1, y = -1, z = -1;
    ParseXYZ(c.text, x, y, z);
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(z, c.z) << c.text;
  }
}

TEST(ParseXYZTest, FailsOnAFifthCommaOrAValueThatIsNoNumber) {
  // A fifth comma, a field that is not a number and an empty field all throw ReadError; "1,2,;"
  // fails because its z field is empty before the semicolon.
  for (const std::string text : {"1,2,3,4,5,6", "a,2,3", "1,,3", "1,2,x;", "1,2,;"}) {
    double x = 0, y = 0, z = 0;
    EXPECT_THROW(ParseXYZ(text, x, y, z), ReadError) << text;
  }
}

TEST(CadlPointTest, AppliesTheSevenCommaRule) {
  struct Case {
    std::string line;
    bool accepted;
    double x, y, z;
  };
  // The leading keyword is skipped unread, so six X characters work as well as "POINT ". Three
  // values set only x and y, four set all three, up to nine commas are accepted and ten are
  // rejected. A bare keyword, an empty line, a non-number and an empty first field are refused.
  const std::vector<Case> cases = {
      {"POINT  10,-2.5, 0, 1, 1, 0, 0, 1", true, 10, -2.5, 0},
      {"POINT 1,2,3", true, 1, 2, 0},
      {"POINT 1,2,3,4", true, 1, 2, 3},
      {"XXXXXX4,5,6,7", true, 4, 5, 6},               // the prefix is not compared
      {"POINT 1,2,3,4,5,6,7,8,9,10", true, 1, 2, 3},  // nine commas still fit
      {"POINT 1,2,3,4,5,6,7,8,9,10,11", false, 0, 0, 0},
      {"POINT", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"POINT a,2,3,1,1,0,0,1", false, 0, 0, 0},
      {"POINT ,2,3,1,1,0,0,1", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(ParseCadlPoint(c.line, x, y, z), c.accepted) << c.line;
    // Coordinates are checked only for accepted lines.
    if (!c.accepted) continue;
    EXPECT_EQ(x, c.x) << c.line;
    EXPECT_EQ(y, c.y) << c.line;
    EXPECT_EQ(z, c.z) << c.line;
  }
}

TEST(LineCursorTest, ReadsCrLfLfAndLoneCrLineEndsTheSame) {
  // A lone CR, LF or CRLF each ends one line. A last line without an end is still returned, a
  // final line end adds no empty line, and "\n" is one empty line.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\n", {""}},
  };
  for (const auto& [text, expected] : cases) {
    LineCursor cursor(text);
    std::vector<std::string> lines;
    std::string_view line;
    while (cursor.Next(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, expected);
    // After the last line the cursor must sit at the end of the text, whatever the line ends were.
    EXPECT_EQ(cursor.Position(), text.size());
  }
}

}  // namespace
}  // namespace kenvar::pointfiles
