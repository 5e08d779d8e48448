/*
 * Tests ParseScanData on lines of three coordinates and of six values (point and normal), on unit
 * lines, on either line ending, and on malformed lines. It also checks that ReadScanData reports a
 * missing file.
 */
#include "sim/output/scan_data_reader.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "test_support.h"

namespace kenvar::sim::output {
namespace {

TEST(ScanDataReader, PlainConversionLinesWithEitherLineEnd) {
  // The same two points are written with CRLF, with LF and no final newline, and with blank lines,
  // spaces around fields, a leading '+' and both exponent cases.
  for (const char* text : {" 10,-2.5, 0\r\n .5, 1E-05,-.001\r\n", " 10,-2.5, 0\n .5, 1E-05,-.001",
                           "\n 10 , -2.5 ,0\r\n\r\n+.5,1e-5,-0.001\n"}) {
    const ScanData data = ParseScanData(text);
    ASSERT_EQ(data.points.size(), 2u) << text;
    EXPECT_EQ(data.points[0].y, -2.5);
    EXPECT_EQ(data.points[1].x, 0.5);
    EXPECT_EQ(data.points[1].y, 1e-5);
    EXPECT_EQ(data.points[1].z, -0.001);
    EXPECT_EQ(data.unit, std::nullopt);
  }
}

TEST(ScanDataReader, TargetLinesAndUnits) {
  // Unit lines may appear between points and in either case. With "mm" and then "IN", the data
  // ends up in inches.
  const ScanData data = ParseScanData("mm\r\n 1, 2, 3, 0, 0, 1\r\nIN\r\n 4, 5, 6, 1, 0, 0\r\n");
  ASSERT_EQ(data.points.size(), 2u);
  EXPECT_EQ(data.points[0].k, 1);
  EXPECT_EQ(data.points[1].i, 1);
  EXPECT_EQ(data.unit, LengthUnit::Inch);
}

TEST(ScanDataReader, MalformedLinesNameTheLine) {
  // Refused lines have two, four or seven fields, an empty field, a non-number, "nan", or a
  // trailing ';'.
  for (const char* text : {"1,2\n", "1,2,3,4\n", "1,2,3\n1,,3\n", "1,2,x\n", "1,2,3,4,5,6,7\n",
                           "1,2,nan\n", "1,2,3;\n"}) {
    EXPECT_THROW(ParseScanData(text, "scan.csv"), Error) << text;
  }
  try {
    ParseScanData(" 1, 2, 3\r\n 1, 2\r\n", "scan.csv");
    FAIL();
  } catch (const Error& error) {
    // The error names the source and the 1-based number of the bad line.
    EXPECT_NE(error.Description().find("scan.csv, line 2"), std::string::npos);
  }
}

TEST(ScanDataReader, MissingFileIsReported) {
  test::ScratchFolder folder;
  EXPECT_THROW(ReadScanData(folder / "none.csv"), Error);
}

}  // namespace
}  // namespace kenvar::sim::output
