#pragma once
// The command lines of the output agents, as the scan agents build them:
//   "AG Pontel.OutputTo " <scan data file>[" /I"|" /M"] "," <output file>
//   "AG Tabrel.Write " <targets> "," <format code> "," <axis pair> "," <output file>
//                      [ "," <part> "," <piece> "," <R> ]   (the last three for Q-Data)
// Parsing raises kenvar::Error (number 5, source "Pontel.OutputTo" or
// "Tabrel.Write") naming what is wrong; nothing here touches a file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/output/output_format.h"
#include "sim/output/scan_point.h"

namespace kenvar::sim::output {

struct OutputToCommand {
  std::filesystem::path scan_data;
  // " /I" or " /M" after the scan data file; none for IGES output, whose
  // file records the host's current unit itself.
  std::optional<LengthUnit> unit;
  std::filesystem::path output;
};

struct WriteCommand {
  int targets = 0;  // targets per point of the analog probe; 0 without it
  OutputFormat format = OutputFormat::Csv;
  std::string axis_pair;  // "XY", "XZ", "YX", "YZ", "ZX", "ZY", or "S" (soft probe)
  std::filesystem::path output;
  std::string part, piece;  // Q-Data only
  double r = 0;             // Q-Data only
};

OutputToCommand ParseOutputToCommand(std::string_view arguments);
WriteCommand ParseWriteCommand(std::string_view arguments);

// The comma-separated fields of a command line, each trimmed of blanks.
std::vector<std::string> SplitArguments(std::string_view arguments);

// A file argument that may end in " /I" or " /M" (any case): the file and its unit.
std::pair<std::filesystem::path, std::optional<LengthUnit>> FileWithUnit(std::string_view field);

// A whole field as a number ("." as the separator); std::nullopt otherwise.
std::optional<double> NumberField(std::string_view field);

}  // namespace kenvar::sim::output
