// DXF files: the coordinates of every POINT entity, wherever it stands.
#include <gtest/gtest.h>

#include "point_file_test.h"
#include "pointfiles/point_readers.h"

namespace kenvar::pointfiles::testing {
namespace {

class ReadDxfTest : public PointFileTest {};

// Builds one POINT entity as group-code and value line pairs with CR LF ends. Layer, linetype and
// colour groups come before the 10, 20 and 30 coordinate groups.
std::string ScanDataPoint(const std::string& x, const std::string& y, const std::string& z) {
  return "  0\r\nPOINT\r\n  8\r\nLEVEL_1\r\n  6\r\nCONTINUOUS\r\n 62\r\n3\r\n 10\r\n" + x +
         "\r\n 20\r\n" + y + "\r\n 30\r\n" + z + "\r\n";
}

struct DxfCase {
  const char* name;
  std::string content;
  bool failed;
  std::vector<Point3> rows;
};

// Each case gives the file, the expected return value and the rows.
TEST_F(ReadDxfTest, PicksTheFirst10_20And30AfterEveryPointLine) {
  const std::string header = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  const std::string trailer = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  // A value line that reads "30" is taken as the z group code, so the next value, 8, becomes z.
  // Any line reading POINT starts an entity, even a layer name. A later 10 before the 30 replaces
  // x.
  const std::vector<DxfCase> cases = {
      {"scan data layout",
       header + ScanDataPoint("10.0000000000", "-2.5000000000", "0.0000000000") +
           ScanDataPoint("0.1234567891", "2.0000000000", "-3.0000000001") + trailer,
       false,
       {{10, -2.5, 0}, {0.1234567891, 2, -3.0000000001}}},
      {"30 before 10 and 20", "POINT\r\n 30\r\n3\r\n 10\r\n1\r\n 20\r\n2\r\n", false, {{1, 2, 3}}},
      {"lower case and blanks", " point \n10\n1\n20\n2\n30\n3\n", false, {{1, 2, 3}}},
      {"a second 10 before the 30 overwrites x",
       "POINT\n10\n1\n10\n9\n20\n2\n30\n3\n",
       false,
       {{9, 2, 3}}},
      {"elevation and other groups skipped",
       "POINT\n38\n5\n10\n1\n20\n2\n39\n7\n30\n3\n",
       false,
       {{1, 2, 3}}},
      {"values: leading number, rest ignored",
       "POINT\n10\n  1.5abc\n20\nxyz\n30\n-.5E1\n",
       false,
       {{1.5, 0, -5}}},
      {"a value too small to hold is 0", "POINT\n10\n1e-999\n20\n2\n30\n3\n", false, {{0, 2, 3}}},
      {"a handle reading 30 is taken for the group code",
       "POINT\n  5\n30\n  8\n10\n1\n20\n2\n",
       false,
       {{1, 2, 8}}},
      {"a layer named POINT starts an entity",
       "LINE\n  8\nPOINT\n10\n1\n20\n2\n30\n3\n",
       false,
       {{1, 2, 3}}},
      {"no POINT entity", header + "  0\r\nLINE\r\n 10\r\n1\r\n" + trailer, false, {}},
      {"ends inside a POINT entity",
       "POINT\n10\n1\n20\n2\n30\n3\nPOINT\n10\n4\n",
       true,
       {{1, 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // ReadDXF returns true only when the file ends inside a POINT entity.
    EXPECT_EQ(ReadDXF(WriteFile("a.dxf", c.content), false, false), c.failed);
    EXPECT_EQ(ActualRows(), c.rows);
  }
  EXPECT_TRUE(Messages().empty());  // not even for the file ending inside an entity
}

TEST_F(ReadDxfTest, ReadsAFileWrittenByACadSystem) {
  // The third flag asks for millimetres. The file holds inches, so 1 inch becomes 25.4.
  EXPECT_FALSE(ReadDXF(DataFile("cad_points.dxf"), false, true));
  // Inch file read into millimetres; group order 20, 10, 30 and a HEADER section.
  ExpectRowsNear(ActualRows(), std::vector<Point3>{{25.4, 50.8, 76.2}, {-12.7, 0, 2.54}});
}

// The reporter is not replaced between cases, so messages pile up. shown counts one more for each
// case.
TEST_F(ReadDxfTest, AMissingOrOutOfRangeValueIsAReadError) {
  const std::pair<std::string, std::string> cases[] = {
      {"POINT\n10\n1\n20\n", "62 - Input past end of file"},
      {"POINT\n10\n1e999\n20\n2\n30\n3\n", "6 - Overflow"},
      {"POINT\n10\n1\n20\n2\n30\n-1.5E+400 \n", "6 - Overflow"},
      {"POINT\n10\n1\n20\n2\n30\n3\nPOINT\n10\n  99e9999xyz\n", "6 - Overflow"},
  };
  // The last two cases show that trailing blanks or text after an out-of-range number still report
  // Overflow.
  std::size_t shown = 0;
  for (const auto& [content, message] : cases) {
    SCOPED_TRACE(content);
    EXPECT_TRUE(ReadDXF(WriteFile("a.dxf", content), false, false));
    ASSERT_EQ(Messages().size(), ++shown);
    EXPECT_EQ(Messages().back().text, message);
    EXPECT_EQ(Messages().back().title, "ReadDXF");
  }
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
