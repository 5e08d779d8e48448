/*
 * Checks how the simulated host's interpreter fills and prints report rows. A HostCore built with
 * default machine settings runs one command string at a time through ExecuteCommand, and each test
 * then reads the registers or the report lines. "DV r,c,v" writes s[r][c]. "DT r" computes that
 * row's deviation into column 4 and its out-of-tolerance amount into column 5. The "RP" and "FM"
 * commands emit report or preview lines. Each test shares one core across all its commands, so
 * register settings made early in a test carry into the later ones.
 */
#include <gtest/gtest.h>

#include "sim/host/interpreter.h"

namespace kenvar::sim {
namespace {

class ReportRecordsTest : public ::testing::Test {
 protected:
  ReportRecordsTest() : core_(MachineSettings{}, ParsePart("noise:0")) {}
  void Run(const std::string& text) { EXPECT_EQ(0, ExecuteCommand(core_, text).status) << text; }

  HostCore core_;
  // Declared after core_, so it binds to the registers of an already constructed core; reordering
  // the two members would bind it to an object not yet built.
  Registers& r_ = core_.registers;
};

TEST_F(ReportRecordsTest, DeviationAndOutOfToleranceBilateralAndLimit) {
  struct Case {
    bool limit;
    double actual, nominal, plus, minus;
    double deviation, out;
  };
  // Columns 0 to 3 hold actual, nominal, plus and minus. A minus entered as -0.1 gives the same
  // result as 0.1. With limit set, plus and minus are the upper and lower limits: 10.15 against
  // 10.1 is 0.05 over.
  const Case cases[] = {
      {false, 10.05, 10.0, 0.1, 0.1, 0.05, 0},    {false, 10.15, 10.0, 0.1, 0.1, 0.15, 0.05},
      {false, 9.8, 10.0, 0.1, -0.1, -0.2, -0.1},  {false, 9.8, 10.0, 0.1, 0.1, -0.2, -0.1},
      {true, 10.15, 10.0, 10.1, 9.9, 0.15, 0.05}, {true, 9.85, 10.0, 10.1, 9.9, -0.15, -0.05},
      {true, 10.0, 10.0, 10.1, 9.9, 0, 0},
  };
  for (const auto& c : cases) {
    r_.limit_tolerancing = c.limit;
    Run("DV 2,0," + std::to_string(c.actual));
    Run("DV 2,1," + std::to_string(c.nominal));
    Run("DV 2,2," + std::to_string(c.plus));
    Run("DV 2,3," + std::to_string(c.minus));
    Run("DT 2");
    EXPECT_NEAR(c.deviation, r_.s[2][4], 1e-9) << c.actual;
    EXPECT_NEAR(c.out, r_.s[2][5], 1e-9) << c.actual;
  }
}

TEST_F(ReportRecordsTest, PositionFromXYZWithTheMmcBonus) {
  Run("DV 2,0,10.03");
  Run("DV 2,1,10");
  Run("DV 3,0,19.96");
  Run("DV 3,1,20");
  Run("DV 9,2,0.08");
  // Row 4 is left at zero, so dx 0.03 and dy -0.04 give a radial 0.05, a position of 0.1 against
  // the 0.08 tolerance.
  Run("DT 9");
  EXPECT_NEAR(0.1, r_.s[9][4], 1e-9);  // 2 * 0.05
  EXPECT_NEAR(0.08, r_.s[9][2], 1e-12);
  EXPECT_NEAR(0.02, r_.s[9][5], 1e-9);
  r_.mmc_tolerancing = true;
  Run("DV 5,0,20.03");
  Run("DV 5,1,20");
  Run("DT 9");
  // Row 5 is 0.03 over its nominal, and that bonus is added to the 0.08 tolerance, so the 0.1
  // position now fits with nothing out.
  EXPECT_NEAR(0.11, r_.s[9][2], 1e-9);
  EXPECT_EQ(0, r_.s[9][5]);
  Run("DT 9");  // the bonus is not added twice
  EXPECT_NEAR(0.11, r_.s[9][2], 1e-9);
  r_.s[9][2] = 0.05;  // entered by the operator through the common data
  Run("DT 9");
  // Recomputed from the newly entered 0.05 plus the same 0.03 bonus.
  EXPECT_NEAR(0.08, r_.s[9][2], 1e-9);
}

TEST_F(ReportRecordsTest, TargetReportRecordsPrintHonestLines) {
  r_.S6A = {4, 3, 2};
  Run("DV 8,2,0.1");
  Run("DV 8,3,0.1");
  Run("DV 8,1,0");
  Run("RP ANPMDO");
  for (const char* record : {"DV 2,0,1.0004", "DV 2,1,1", "DV 3,0,2", "DV 3,1,2", "DV 4,0,3",
                             "DV 4,1,3", "DV 8,0,0.1504"}) {
    Run(record);
  }
  Run("RP #&AN:X,Y,Z");
  r_.S6A[0] -= 1;
  Run("DT 8");
  Run("RP &ANPMDO:DS");
  const auto& lines = core_.report.Lines();
  // The six lines are one header, the Seq line, X, Y, Z and the DS row; lines[3] (Y) is not
  // checked.
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ("            Actual     Nominal        +Tol        -Tol         Dev      OutTol",
            lines[0]);
  EXPECT_EQ("Seq 5", lines[1]);
  EXPECT_EQ("X            1.000       1.000", lines[2]);
  EXPECT_EQ("Z            3.000       3.000", lines[4]);
  EXPECT_EQ("DS           0.150       0.000       0.100       0.100       0.150       0.050",
            lines[5]);
  EXPECT_EQ(5, r_.S6A[0]);  // two reported features, one taken back
}

// The target report agent's records as it posts them, without "DT": the
// DS row prints the deviation and its out-of-tolerance amount.
TEST_F(ReportRecordsTest, AWrittenRowPrintsItsDeviationAndOutOfTolerance) {
  r_.S6A = {0, 4, 4};
  for (const char* record : {"DV 8,2,0.0004", "DV 8,3,0.0004", "DV 8,1,0"}) Run(record);
  struct Case {
    const char* deviation;
    const char* line;
  };
  const Case cases[] = {
      {"0.00026", "DS          0.0003      0.0000      0.0004      0.0004      0.0003      0.0000"},
      {"0.0007", "DS          0.0007      0.0000      0.0004      0.0004      0.0007      0.0003"},
      {"-0.0009", "DS         -0.0009      0.0000      0.0004      0.0004     -0.0009     -0.0005"},
  };
  // No DT runs here: the RP itself derives the deviation and the out-of-tolerance amount from the
  // row, e.g. -0.0009 is 0.0005 past the 0.0004 tolerance.
  for (const Case& c : cases) {
    Run(std::string("DV 8,0,") + c.deviation);
    Run("RP &ANPMDO:DS");
    EXPECT_EQ(core_.report.Lines().back(), c.line) << c.deviation;
  }
  Run("DV 8,4,0.5");  // written by hand: kept until a value changes
  EXPECT_EQ(r_.s[8][4], 0.5);
}

TEST_F(ReportRecordsTest, FeatureIdentityPreviewAndHeadings) {
  r_.S4 = 5;
  Run("SF CIRC1,3");
  Run("ID Bracket 7");
  Run("FM 0,%?#!NPM:DI,TP");
  EXPECT_EQ(core_.report.Lines().size(), 0u);  // a preview prints nothing
  ASSERT_EQ(5u, core_.report.PreviewLines().size());
  // S4 prints as the type, the SF name as the feature name and the ID text as the identity.
  EXPECT_EQ("CIRC1  Type 5  Seq 1  ID Bracket 7", core_.report.PreviewLines()[0]);
  EXPECT_EQ("      [tolerance graph]", core_.report.PreviewLines()[4]);
  Run("RP %^AN:A,AN'");
  EXPECT_EQ("CIRC1  Class 3  ID Bracket 7", core_.report.Lines()[0]);
  EXPECT_EQ(1, r_.S6A[0]);
  EXPECT_TRUE(core_.report.FeatureName().empty());  // the next feature starts fresh
}

}  // namespace
}  // namespace kenvar::sim
