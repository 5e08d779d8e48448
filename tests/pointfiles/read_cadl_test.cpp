// CADL point lists.
#include <gtest/gtest.h>

#include "point_file_test.h"
#include "pointfiles/point_readers.h"

namespace kenvar::pointfiles::testing {
namespace {

class ReadCadlTest : public PointFileTest {};

// The header line and the blank line give no points. Of the five POINT lines, three are kept.
TEST_F(ReadCadlTest, ReadsEveryAcceptedPointLineAfterTheHeader) {
  const std::string content =
      "int TXTINFO[0], DIMINFO[0], ENTATT[0]\r\n"
      "\r\n"
      "POINT  10,-2.5, 0, 1, 1, 0, 0, 1\r\n"
      "POINT 1,2,3\r\n"                    // (1, 2, 0): seven-comma rule
      "POINT 1,2,3,4,5,6,7,8,9,10,11\r\n"  // too many values: skipped
      "POINT x,2,3, 1, 1, 0, 0, 1\r\n"     // not a number: skipped
      "POINT -1.25E-07,-1.E-03, 2, 1, 1, 0, 0, 1\r\n";
  // The reader returns false on success.
  EXPECT_FALSE(ReadCADL(WriteFile("a.cdl", content), false, false));
  EXPECT_EQ(ActualRows(), (std::vector<Point3>{{10, -2.5, 0}, {1, 2, 0}, {-1.25e-07, -1e-03, 2}}));
  EXPECT_TRUE(Messages().empty());
}

// Even a well-formed point line is ignored when it is the first line.
TEST_F(ReadCadlTest, NeverTakesTheFirstLineAsAPoint) {
  EXPECT_FALSE(ReadCADL(WriteFile("a.cdl", "POINT  1, 2, 3, 1, 1, 0, 0, 1\n"), false, false));
  EXPECT_EQ(ScanPoints().PointCount, 0);
}

TEST_F(ReadCadlTest, ReadsAFileWithLfLineEndsAndScales) {
  // true asks for inches, so each value is multiplied by f, which is 1/25.4.
  EXPECT_FALSE(ReadCADL(DataFile("lf_points.cdl"), true, false));
  const double f = 0.03937007874015748;
  ExpectRowsNear(ActualRows(),
                 std::vector<Point3>{
                     {10 * f, -2.5 * f, 0}, {1.5e-05 * f, 2 * f, 3.25 * f}, {-f, -2 * f, -3 * f}});
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
