/*
 * Tests the parsers for the output, write and plot command lines. These split comma-separated
 * fields, pick out "/I" or "/M" unit flags after a path, keep commas and spaces inside output
 * paths, and throw Error for missing, extra or malformed fields.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "sim/output/output_command.h"
#include "sim/plot/plot_command.h"

namespace kenvar::sim {
namespace {

using output::LengthUnit;
using output::OutputFormat;

TEST(OutputToCommand, ScanDataUnitAndOutputFile) {
  // The unit flag follows the scan data path after a space. The output path is everything after
  // the first comma, which here contains both a comma and spaces.
  auto c = output::ParseOutputToCommand("/tmp/k/tmpScanData.csv /I,/home/op/part 1, rev2.csv");
  EXPECT_EQ(c.scan_data, "/tmp/k/tmpScanData.csv");
  EXPECT_EQ(c.unit, LengthUnit::Inch);
  EXPECT_EQ(c.output, "/home/op/part 1, rev2.csv");
  // The lower-case "/m" flag is accepted as millimetres.
  c = output::ParseOutputToCommand("/tmp/k/tmpScanData.csv /m,/out.dxf");
  EXPECT_EQ(c.unit, LengthUnit::Millimetre);
  // IGES output carries no unit flag.
  c = output::ParseOutputToCommand("/tmp/k/tmpScanData.csv,/out.igs");
  EXPECT_EQ(c.unit, std::nullopt);
  EXPECT_EQ(c.output, "/out.igs");
}

TEST(WriteCommand, FormatsAxisPairAndQDataHeader) {
  // Fields in order are targets, format code, axis pair and output path. Format 2 parses as DXF.
  auto c = output::ParseWriteCommand("0,2,XY,/data/scan.dxf");
  EXPECT_EQ(c.format, OutputFormat::Dxf);
  EXPECT_EQ(c.axis_pair, "XY");
  EXPECT_EQ(c.output, "/data/scan.dxf");
  // Format 4 parses as QData and takes three more header fields: part, piece and r. The path keeps
  // its inner comma and ends where those three fields begin. A lower-case pair is upper-cased.
  c = output::ParseWriteCommand("3,4,zx,/data/a, b.dat,PART-7,12,2.5");
  EXPECT_EQ(c.targets, 3);
  EXPECT_EQ(c.format, OutputFormat::QData);
  EXPECT_EQ(c.axis_pair, "ZX");
  EXPECT_EQ(c.output, "/data/a, b.dat");
  EXPECT_EQ(c.part, "PART-7");
  EXPECT_EQ(c.piece, "12");
  EXPECT_EQ(c.r, 2.5);
  // The soft probe's pair "S " (blank included) names the file as any other.
  c = output::ParseWriteCommand("600,4,S ,/data/soft.dat,P,1,0");
  EXPECT_EQ(c.axis_pair, "S");
  EXPECT_EQ(c.output, "/data/soft.dat");
  c = output::ParseWriteCommand("0,1,s,/data/soft.csv");
  EXPECT_EQ(c.axis_pair, "S");
}

TEST(WriteCommand, BadCommandLinesAreRefused) {
  // Refused lines include: empty, no path, non-numeric targets, format 9, unknown pairs QQ and SS,
  // a blank path, a QData header missing r, a non-numeric r, negative targets and a fractional
  // format.
  for (const char* bad : {"", "0,1,XY", "x,1,XY,/a.csv", "0,9,XY,/a.csv", "0,1,QQ,/a.csv",
                          "0,1,SS,/a.csv", "0,1,XY, ", "0,4,XY,/a.dat,P,1", "0,4,XY,/a.dat,P,1,abc",
                          "-1,1,XY,/a.csv", "0,1.5,XY,/a.csv"}) {
    EXPECT_THROW(output::ParseWriteCommand(bad), Error) << bad;
  }
  // An output-to line with no output path, or with a blank scan data path, is refused.
  EXPECT_THROW(output::ParseOutputToCommand("/tmp/tmpScanData.csv /I"), Error);
  EXPECT_THROW(output::ParseOutputToCommand(" /I,/out.csv"), Error);
}

TEST(PlotCommands, TargetUnknownAndFitPlots) {
  // Fields are target path, actual path with unit flag, plus and minus tolerances, magnification,
  // view and output.
  const auto t = plot::ParseTargetPlotCommand("/p/a.trg,/p/b.csv /I,0.1,0.05,250,5,1");
  EXPECT_EQ(t.target, "/p/a.trg");
  EXPECT_EQ(t.actual, "/p/b.csv");
  EXPECT_EQ(t.actual_unit, LengthUnit::Inch);
  EXPECT_EQ(t.plus_tolerance, 0.1);
  EXPECT_EQ(t.minus_tolerance, 0.05);
  EXPECT_EQ(t.magnification, 250);
  EXPECT_EQ(t.view, 5);
  EXPECT_EQ(t.output, 1);
  const auto u = plot::ParseUnknownPlotCommand("/tmp/k/tmpScanData.csv /M,7,3");
  EXPECT_EQ(u.scan_data, "/tmp/k/tmpScanData.csv");
  EXPECT_EQ(u.unit, LengthUnit::Millimetre);
  EXPECT_EQ(u.view, 7);
  EXPECT_EQ(u.output, 3);
  // Blanks after commas are trimmed. The option field is optional: with two fields the option is
  // empty.
  const auto circle = plot::ParseFitPlotCommand("12.5, PartialArc, SCANDATA");
  EXPECT_EQ(circle.magnification, 12.5);
  EXPECT_EQ(circle.option, "PartialArc");
  EXPECT_EQ(circle.data_source, "SCANDATA");
  const auto plane = plot::ParseFitPlotCommand("0,SCANDATA");
  EXPECT_EQ(plane.option, "");
  EXPECT_EQ(plane.data_source, "SCANDATA");
}

TEST(PlotCommands, BadCommandLinesAreRefused) {
  // A non-numeric magnification, a missing target path, a fractional view and an empty line are
  // all refused.
  for (const char* bad : {"/a.trg,/b.csv /I,0.1,0.1,x,1,1", "/b.csv /I,0.1,0.1,1,1,1",
                          "/a.trg,/b.csv,0.1,0.1,1,1.5,1", ""}) {
    EXPECT_THROW(plot::ParseTargetPlotCommand(bad), Error) << bad;
  }
  EXPECT_THROW(plot::ParseUnknownPlotCommand("/a.csv /I,1"), Error);
  // A fit plot needs a non-negative magnification and at most three fields.
  EXPECT_THROW(plot::ParseFitPlotCommand("SCANDATA"), Error);
  EXPECT_THROW(plot::ParseFitPlotCommand("-1,SCANDATA"), Error);
  EXPECT_THROW(plot::ParseFitPlotCommand("1,a,b,SCANDATA"), Error);
}

}  // namespace
}  // namespace kenvar::sim
