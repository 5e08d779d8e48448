#pragma once
// Reads the simulator's own scan data file (" x, y, z" lines in the plain
// conversion, as the machine writes its temporary scan data) into points for
// the writers and plot servers. Lines of six values (x, y, z, i, j, k) and a
// units line ("MM" or "IN") are taken too, so target files read the same way.
// LF and CR LF line ends; blank lines are skipped. Anything else raises a
// kenvar::Error naming the file and line.

#include <filesystem>
#include <optional>
#include <string_view>

#include "sim/output/scan_point.h"

namespace kenvar::sim::output {

struct ScanData {
  ScanPoints points;
  std::optional<LengthUnit> unit;  // the last units line, if any
};

ScanData ReadScanData(const std::filesystem::path& path);
ScanData ParseScanData(std::string_view text, std::string_view name = "scan data");

}  // namespace kenvar::sim::output
