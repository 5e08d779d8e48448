#pragma once
// The command lines of the plot agents, as the scan agents build them:
//   "AG Mirvat.PlotTarget " <target file> "," <actual file>[" /I"|" /M"] ","
//        <plus> "," <minus> "," <magnification> "," <view> "," <output code>
//   "AG Mirvat.PlotUnknown " <scan data file>[" /I"|" /M"] "," <view> "," <output code>
//   "AG Mirvat.PlotPlane " (and Line, Circle, ...) <magnification> [ "," <option> ] "," <data
//   source>
// where the option is the line's probe compensation or the circle's "PartialArc".
// Parsing raises kenvar::Error (number 5, source the agent) naming what is wrong.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sim/output/scan_point.h"

namespace kenvar::sim::plot {

struct TargetPlotCommand {
  std::filesystem::path target;
  std::filesystem::path actual;
  std::optional<output::LengthUnit> actual_unit;
  double plus_tolerance = 0, minus_tolerance = 0, magnification = 0;
  int view = 1;
  int output = 0;  // 1 report window, 2 printer, 3 both
};

struct UnknownPlotCommand {
  std::filesystem::path scan_data;
  std::optional<output::LengthUnit> unit;
  int view = 1;
  int output = 0;
};

struct FitPlotCommand {
  double magnification = 0;
  std::string option;       // "PartialArc", a compensation text, or empty
  std::string data_source;  // "SCANDATA", "USER", "FLTRDATA", "INTERNAL"
};

TargetPlotCommand ParseTargetPlotCommand(std::string_view arguments);
UnknownPlotCommand ParseUnknownPlotCommand(std::string_view arguments);
FitPlotCommand ParseFitPlotCommand(std::string_view arguments);

}  // namespace kenvar::sim::plot
