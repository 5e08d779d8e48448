// Every format the simulated host writes is read back by the point file
// readers the agents use, with the values it was written with: exactly
// where the format keeps fifteen significant digits, to its decimals where
// it keeps fewer.
#include <gtest/gtest.h>

#include "pointfiles/point_readers.h"
#include "sim/output/output_format.h"
#include "tests/pointfiles/point_file_test.h"

namespace kenvar::pointfiles::testing {
namespace {

using sim::output::LengthUnit;
using sim::output::OutputFormat;
using sim::output::ScanPoint;

class RoundTrip : public PointFileTest {
 protected:
  // Values with up to fifteen significant digits, a tiny 1e-5, negatives and the unit direction
  // (0.6, 0.8, 0), so an exact match shows that a format lost no digit.
  static std::vector<ScanPoint> Points() {
    return {{12.3456789012345, -0.5, 0, 0, 0, 1},
            {-1234.56789012345, 0.000123456789, 99999.9999999, 0.6, 0.8, 0},
            {1e-5, -2.5e-3, 7, -1, 0, 0}};
  }
};

TEST_F(RoundTrip, EachWrittenFormatReadsBackItsPoints) {
  struct Case {
    const char* file;
    OutputFormat format;
    PointFormat reader;
    double tolerance;  // 0: exact
  };
  // DXF is the only format allowed an error. Ten decimals round by up to 5e-11, and 6e-11 leaves
  // room for the binary value on either side.
  const Case cases[] = {
      {"out.csv", OutputFormat::Csv, PointFormat::kCsv, 0},
      {"out.cdl", OutputFormat::Cadl, PointFormat::kCadl, 0},
      {"out.dxf", OutputFormat::Dxf, PointFormat::kDxf, 6e-11},  // ten decimals
      {"out.igs", OutputFormat::Iges, PointFormat::kIges, 0},
      {"out.trg", OutputFormat::Target, PointFormat::kTarget, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (folder_ / c.file).string();
    sim::output::OutputOptions options;
    options.unit = LengthUnit::Millimetre;
    sim::output::WriteScanFile(c.format, path, Points(), options);
    // The store is reset before each case, so a point left by the previous format can be neither
    // counted nor compared.
    ScanPoints() = ScanPointStore{};
    ScanPoints().ClearBeforeRead = true;
    // A false return means the read succeeded.
    ASSERT_FALSE(ReadPointFile(c.reader, path, false, false)) << c.file;
    ASSERT_EQ(3, ScanPoints().PointCount);
    // The store counts its rows from 1.
    for (int row = 1; row <= 3; ++row) {
      const ScanPoint p = Points()[row - 1];
      // The target reader keeps its points with their directions in TargetPoints; the other
      // readers keep positions only, in ActualPoints.
      const bool target = c.reader == PointFormat::kTarget;
      const std::array<double, 3> got =
          target ? std::array<double, 3>{ScanPoints().TargetPoints.At(row)[kX],
                                         ScanPoints().TargetPoints.At(row)[kY],
                                         ScanPoints().TargetPoints.At(row)[kZ]}
                 : ScanPoints().ActualPoints.At(row);
      const std::array<double, 3> want{p.x, p.y, p.z};
      for (int axis = 0; axis < 3; ++axis) {
        if (c.tolerance == 0) {
          EXPECT_EQ(want[axis], got[axis]) << "row " << row << " axis " << axis;
        } else {
          EXPECT_NEAR(want[axis], got[axis], c.tolerance) << "row " << row << " axis " << axis;
        }
      }
      // Of the direction, only J is compared, and exactly.
      if (target) EXPECT_EQ(p.j, ScanPoints().TargetPoints.At(row)[kJ]);
    }
  }
  // Across all five formats, not a single message may be reported.
  EXPECT_TRUE(reporter_->Messages().empty());
}

TEST_F(RoundTrip, InchFilesReadBackInMillimetres) {
  const std::string path = (folder_ / "inch.trg").string();
  const std::vector<ScanPoint> points{{1, 2, 0.5, 0, 0, 1}};
  // 1 inch and 0.5 inch must come back as 25.4 mm and 12.7 mm.
  sim::output::WriteTarget(path, points, LengthUnit::Inch);
  ScanPoints().ClearBeforeRead = true;
  ASSERT_FALSE(ReadTARGET(path, false));
  EXPECT_DOUBLE_EQ(25.4, ScanPoints().TargetPoints.At(1)[kX]);
  EXPECT_DOUBLE_EQ(12.7, ScanPoints().TargetPoints.At(1)[kZ]);
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
