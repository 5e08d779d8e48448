#pragma once
// Choosing a writer: by the output file's extension ("AG Pontel.OutputTo")
// or by the format code of "AG Tabrel.Write", then writing through it.

#include <ctime>
#include <filesystem>
#include <optional>
#include <span>

#include "sim/output/scan_point.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {

enum class OutputFormat { Csv, Target, Cadl, Dxf, Iges, QData };

// "csv", "trg", "cdl", "dxf", "igs" and "dat" (Q-Data), in any case.
std::optional<OutputFormat> FormatFromExtension(const std::filesystem::path& path);

// The codes of "AG Tabrel.Write": 1 CSV, 2 DXF, 3 IGES, 4 Q-Data, 5 CADL.
std::optional<OutputFormat> FormatFromWriteCode(int code);

struct OutputOptions {
  LengthUnit unit = LengthUnit::Millimetre;  // of the points; target, IGES, Q-Data record it
  QDataHeader qdata;                         // its unit is taken from `unit`
  std::time_t when = std::time(nullptr);     // IGES time stamp
};

void WriteScanFile(OutputFormat format, const std::filesystem::path& path,
                   std::span<const ScanPoint> points, const OutputOptions& options);

}  // namespace kenvar::sim::output
