// CSV actual point files: free-format list input of three values a point.
#include <gtest/gtest.h>

#include "point_file_test.h"
#include "pointfiles/point_readers.h"

namespace kenvar::pointfiles::testing {
namespace {

class ReadCsvTest : public PointFileTest {};

struct CsvCase {
  const char* name;
  std::string content;
  std::vector<Point3> rows;
};

// Values are read as one stream, three to a point, whatever the line breaks. So "1\r\n2\r\n3" is
// one point and "1,2,3,4,5,6" is two.
TEST_F(ReadCsvTest, ReadsThreeValuesAPointWhateverTheLineBreaks) {
  const std::vector<CsvCase> cases = {
      {"plain conversion, CR LF",
       " 10.02,-2.49, 0.01\r\n 1, 2, 3\r\n",
       {{10.02, -2.49, 0.01}, {1, 2, 3}}},
      {"LF line ends, no final line end", "1,2,3\n4,5,6", {{1, 2, 3}, {4, 5, 6}}},
      {"two points on one line", "1,2,3,4,5,6\r\n", {{1, 2, 3}, {4, 5, 6}}},
      {"one point over three lines", "1\r\n2\r\n3\r\n", {{1, 2, 3}}},
      {"blank lines at the end end the data", "1,2,3\r\n\r\n  \r\n\r\n", {{1, 2, 3}}},
      {"blank lines between points", "1,2,3\r\n\r\n4,5,6\r\n", {{1, 2, 3}, {4, 5, 6}}},
      {"an empty value between commas is 0", "1,,3\r\n", {{1, 0, 3}}},
      {"a line ending in a comma goes on", "1,2,\r\n3\r\n", {{1, 2, 3}}},
      {"blanks and tabs around values", "  1 ,\t2\t, 3  \r\n", {{1, 2, 3}}},
      {"point is the decimal separator, never a thousands separator",
       "10.5,1.000,0.5\n",
       {{10.5, 1, 0.5}}},
      {"exponent forms", "1.25E-07,-1.E-03,2e3\n", {{1.25e-07, -1e-03, 2000}}},
      {"quoted values from a spreadsheet", "\"1.5\",\"2\",\"3\"\r\n", {{1.5, 2, 3}}},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "1,2,3\r\n",
       {{1, 2, 3}}},
      {"empty file", "", {}},
      {"only blank lines", "\r\n\r\n", {}},
  };
  // Every case writes the same file name. The store is emptied before each read, so only this
  // case's rows are compared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ReadCSV(WriteFile("a.csv", c.content), false, false));
    EXPECT_EQ(ActualRows(), c.rows);
  }
  // None of the cases, including the empty file, may report a message.
  EXPECT_TRUE(Messages().empty());
}

// The second flag asks for inches and the third for millimetres.
TEST_F(ReadCsvTest, ScalesByTheUnitFactor) {
  const std::string path = WriteFile("a.csv", "25.4,-1,0\r\n");
  EXPECT_FALSE(ReadCSV(path, true, false));
  // 25.4 times 1/25.4 is compared exactly here, so the reader is expected to use this same factor.
  EXPECT_EQ(ActualRows(),
            (std::vector<Point3>{{25.4 * 0.03937007874015748, -0.03937007874015748, 0}}));
  EXPECT_FALSE(ReadCSV(path, false, true));
  // The millimetre flag multiplies by 25.4, so 25.4 becomes 645.16.
  EXPECT_EQ(ActualRows(), (std::vector<Point3>{{25.4 * 25.4, -25.4, 0}}));
}

struct BadCsvCase {
  const char* name;
  std::string content;
  std::int32_t point_count;  // counts the incomplete row
  std::string message;
  Point3 incomplete_row;  // keeps what was read of it
};

TEST_F(ReadCsvTest, FailsOnAValueThatIsNoNumberOrAFileEndingInsideAPoint) {
  // "ends inside a point" counts row 2 and keeps 4 and 5 in it. A header fails on its first value,
  // so row 1 stays all zero. "1,2 5" keeps only the 1 that came before it.
  const std::vector<BadCsvCase> cases = {
      {"ends inside a point", "1,2,3\r\n4,5\r\n", 2, "62 - Input past end of file", {4, 5, 0}},
      {"a header row", "X,Y,Z\r\n1,2,3\r\n", 1, "13 - Type mismatch", {0, 0, 0}},
      {"a value with a blank inside", "1,2 5,3\r\n", 1, "13 - Type mismatch", {1, 0, 0}},
      {"binary garbage", std::string("\x01\x02\xff\x00zz", 6), 1, "13 - Type mismatch", {0, 0, 0}},
      {"too large", "1,2,1e999\r\n", 1, "6 - Overflow", {1, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh reporter for each case, so Messages holds only this case's single message.
    reporter_ = std::make_shared<RecordingFileErrorReporter>();
    SetErrorReporter(reporter_);
    EXPECT_TRUE(ReadCSV(WriteFile("a.csv", c.content), false, false));
    EXPECT_EQ(ScanPoints().PointCount, c.point_count);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, c.message);
    EXPECT_EQ(Messages()[0].title, "ReadCSV");
    // The row being filled is at index point_count, which is the last row counted.
    EXPECT_EQ(ScanPoints().ActualPoints[c.point_count], c.incomplete_row);
  }
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
