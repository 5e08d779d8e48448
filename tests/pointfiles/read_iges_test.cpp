// IGES files: units from the global section, single-record type 116 points.
#include <gtest/gtest.h>

#include "point_file_test.h"
#include "pointfiles/point_readers.h"

namespace kenvar::pointfiles::testing {
namespace {

class ReadIgesTest : public PointFileTest {};

// One 80-column record: data in columns 1-72, the section letter, the number.
std::string Record(const std::string& data, char section, int number) {
  std::string record = data;
  // Pads or cuts the data to 72 columns. The number is zero-filled to 7 digits, so 1 becomes
  // "0000001" in columns 74 to 80, after the section letter in column 73.
  record.resize(72, ' ');
  const std::string digits = std::to_string(number);
  return record + section + std::string(7 - digits.size(), '0') + digits + "\r\n";
}

// A parameter record: data in columns 1-64, the directory pointer in 65-72.
std::string Parameter(const std::string& data, int directory, int number) {
  std::string record = data;
  // The pointer is right-aligned in 8 columns, so directory 1 becomes seven blanks and "1".
  record.resize(64, ' ');
  const std::string pointer = std::to_string(directory);
  return Record(record + std::string(8 - pointer.size(), ' ') + pointer, 'P', number);
}

std::string IgesFile(const std::string& global, const std::string& parameters) {
  // Start record, one global record, two directory records for entity 116, the given parameter
  // records, then a terminate record with fixed counts.
  return Record("start text", 'S', 1) + Record(global, 'G', 1) +
         Record("     116       1       0       0       0       0       0       000000000", 'D',
                1) +
         Record("     116       0       0       1       0                               0", 'D',
                2) +
         parameters + Record("S0000001G0000001D0000002P0000001", 'T', 1);
}

struct UnitsCase {
  const char* name;
  std::string global;
  // For example, 25.4 for an inch file turns (1, 2, 3) into (25.4, 50.8, 76.2).
  double factor;  // applied to the point (1, 2, 3) when millimetres are wanted
};

TEST_F(ReadIgesTest, TakesTheUnitsFromTheFirstGlobalParameterNamingOne) {
  // Units come from the first length-prefixed string (nH) that names a unit. "first one wins"
  // names MM before INCH, so the factor stays 1. "lower case" shows that both h and the unit name
  // may be lower case.
  const std::vector<UnitsCase> cases = {
      {"millimetres", "1H,,1H;,4HPART,,,32,38,6,308,15,,1.,2,2HMM,1,0.01;", 1},
      {"inches", "1H,,1H;,4HPART,,,32,38,6,308,15,,1.,1,4HINCH,1,0.01;", 25.4},
      {"short inch name", "1H,,1H;,,,,32,38,6,308,15,,1.,1,2HIN,1,0.01;", 25.4},
      {"no unit named", "1H,,1H;,4HPART,,,32,38,6,308,15,,1.,1,;", 1},
      {"lower case", "1h,,1h;,,,,32,38,6,308,15,,1.,1,4hinch,1,0.01;", 25.4},
      {"first one wins", "1H,,1H;,4HPART,2HMM,4HINCH;", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        WriteFile("a.igs", IgesFile(c.global, Parameter("116,1.,2.,3.;", 1, 1)));
    // false asks for millimetres, so an inch file is scaled by 25.4.
    EXPECT_FALSE(ReadIGES(path, false));
    ExpectRowsNear(ActualRows(), std::vector<Point3>{{c.factor, 2 * c.factor, 3 * c.factor}});
  }
}

struct ParameterCase {
  const char* name;
  std::string parameters;
  std::vector<Point3> rows;
};

TEST_F(ReadIgesTest, MakesAPointOfEveryParameterRecordStartingWith116) {
  // Only the first record of a point is read, so the 3.0 on the continuation record is lost and z
  // is 0. A record with blanks before 116 is not taken as a point. With fewer than three values
  // the whole point is 0, even the 1.5 given.
  const std::vector<ParameterCase> cases = {
      {"exponent forms", Parameter("116,1.25E-07,-1.E-03,2.5;", 1, 1), {{1.25e-07, -1e-03, 2.5}}},
      {"display pointer after z", Parameter("116,1.,2.,3.,0;", 1, 1), {{1, 2, 3}}},
      {"other entities skipped",
       Parameter("110,0.,0.,0.,1.,1.,1.;", 3, 1) + Parameter("116,4,5,6;", 1, 2),
       {{4, 5, 6}}},
      {"continuation loses the rest",
       Parameter("116,1.0000000000000000000000000000000000,2.0000000000000000000,", 1, 1) +
           Parameter("3.0;", 1, 2),
       {{1, 2, 0}}},
      {"blanks before 116", Parameter(" 116,7,8,9;", 1, 1), {}},
      {"missing values are 0", Parameter("116,1.5;", 1, 1), {{0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ReadIGES(WriteFile("a.igs", IgesFile("1H,,1H;,2HMM;", c.parameters)), false));
    EXPECT_EQ(ActualRows(), c.rows);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReadIgesTest, FailsOnAPointThatIsNoNumberOrHasTooManyValues) {
  for (const std::string parameters :
       {Parameter("116,1.,x,3.;", 1, 1), Parameter("116,1,2,3,4,5,6;", 1, 1)}) {
    reporter_ = std::make_shared<RecordingFileErrorReporter>();
    SetErrorReporter(reporter_);
    EXPECT_TRUE(ReadIGES(
        WriteFile("a.igs", IgesFile("2HMM;", Parameter("116,1,1,1;", 1, 1) + parameters)), false));
    // The good point is row 1 and the failing record is row 2.
    EXPECT_EQ(ScanPoints().PointCount, 2);  // the failing record's row is counted
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "ReadIGES");
  }
}

TEST_F(ReadIgesTest, ReadsAFileWrittenByACadSystem) {
  EXPECT_FALSE(ReadIGES(DataFile("cad_points.igs"), false));
  ExpectRowsNear(ActualRows(), std::vector<Point3>{{25.4, 50.8, 76.2},
                                                   {1.25e-07 * 25.4, -1e-03 * 25.4, 0.5 * 25.4},
                                                   {-0.4 * 25.4, 0, 50.8}});
  // true asks for inches: the values come out as in the file, so row 1 is (1, 2, 3).
  EXPECT_FALSE(ReadIGES(DataFile("cad_points.igs"), true));
  EXPECT_EQ(ActualRows()[0], (Point3{1, 2, 3}));
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
