// The target report's command line: file names keep their case, only a
// trailing " /I" or " /M" is a unit flag, tolerances must be numbers.
#include "agent/target_report_command_line.h"

#include <gtest/gtest.h>

namespace kenvar::agent {
namespace {

struct GoodLine {
  const char* line;
  const char* target;
  const char* data;
  int unit;  // -1 host unit, 0 millimetres, 1 inches
  const char* plus;
  const char* minus;
  bool heading;
};

class GoodCommandLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodCommandLine, Splits) {
  const GoodLine& c = GetParam();
  const auto parse = ParseTargetReportCommandLine(c.line);
  ASSERT_TRUE(parse.request) << parse.error;
  const auto& r = *parse.request;
  EXPECT_EQ(r.target_file, c.target);
  EXPECT_EQ(r.data_file, c.data);
  EXPECT_EQ(r.data_inch.has_value() ? (*r.data_inch ? 1 : 0) : -1, c.unit);
  EXPECT_EQ(r.plus_tolerance, c.plus);
  EXPECT_EQ(r.minus_tolerance, c.minus);
  EXPECT_EQ(r.column_heading, c.heading);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodCommandLine,
    ::testing::Values(
        GoodLine{"Parts/Ring.trg,Scans/Ring.csv /I,0.1,-0.1", "Parts/Ring.trg", "Scans/Ring.csv", 1,
                 "0.1", "-0.1", true},
        GoodLine{" a.trg , b.CSV /m , 0.05 , -0.05 ", "a.trg", "b.CSV", 0, "0.05", "-0.05", true},
        // Folders that start with I or M are no unit flags.
        GoodLine{"/mnt/T.trg,/mnt/Data.csv,1,2", "/mnt/T.trg", "/mnt/Data.csv", -1, "1", "2", true},
        GoodLine{"/Inspect/T.trg,/Inspect/Scan.csv,1,2", "/Inspect/T.trg", "/Inspect/Scan.csv", -1,
                 "1", "2", true},
        GoodLine{"t.trg,d/I,1,2", "t.trg", "d/I", -1, "1", "2", true},
        GoodLine{"t.trg,d.csv  /M,1,2", "t.trg", "d.csv", 0, "1", "2", true},
        // Tolerances reach the host in the "." form of commands.
        GoodLine{"t,d,0.50,-1E-03", "t", "d", -1, "0.5", "-0.001", true},
        GoodLine{"t,d,1,2,FALSE", "t", "d", -1, "1", "2", false},
        GoodLine{"t,d,1,2,false", "t", "d", -1, "1", "2", false},
        GoodLine{"t,d,1,2,TRUE", "t", "d", -1, "1", "2", true},
        GoodLine{"t,d,1,2,", "t", "d", -1, "1", "2", true}));

struct BadLine {
  const char* line;
  const char* why;
};

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRejected) {
  const auto parse = ParseTargetReportCommandLine(GetParam().line);
  EXPECT_FALSE(parse.request);
  EXPECT_NE(parse.error.find(GetParam().why), std::string::npos) << parse.error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(BadLine{"t,d,1,2,FALSE,x", "more than five fields"},
                      // A file name with a comma splits into too many fields.
                      BadLine{"Ring,v2.trg,d.csv,1,2,FALSE", "more than five fields"},
                      BadLine{"t,d,0.1;RP X,-0.1", "plus tolerance"},
                      BadLine{"t,d,0.1", "minus tolerance"}, BadLine{"t,d,,0.1", "plus tolerance"},
                      BadLine{"t,d,0.1,nan", "minus tolerance"},
                      BadLine{",d,1,2", "names no target file"},
                      BadLine{"t,,1,2", "names no target file"},
                      BadLine{"", "names no target file"}));

}  // namespace
}  // namespace kenvar::agent
