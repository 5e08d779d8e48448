/*
 * Maps an output file's extension or a Tabrel.Write format code to an OutputFormat, then
 * dispatches that format to its writer. The writer gets the unit, Q-Data header and time stamp it
 * needs from OutputOptions. A command is parsed into a format first, and WriteScanFile then writes
 * the points.
 */
#include "sim/output/output_format.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "sim/output/name_table.h"

namespace kenvar::sim::output {

std::optional<OutputFormat> FormatFromExtension(const std::filesystem::path& path) {
  static constexpr std::array<std::pair<const char*, OutputFormat>, 6> kExtensions{{
      {".csv", OutputFormat::Csv},
      {".trg", OutputFormat::Target},
      {".cdl", OutputFormat::Cadl},
      {".dxf", OutputFormat::Dxf},
      {".igs", OutputFormat::Iges},
      {".dat", OutputFormat::QData},
  }};
  // path.extension() keeps the leading dot, so "scan.CSV" looks up ".CSV". A name with no
  // extension gives an empty string, which matches none of the six entries.
  return LookupNoCase(kExtensions, path.extension().string());
}

std::optional<OutputFormat> FormatFromWriteCode(int code) {
  // Target has no code here, so "AG Tabrel.Write" never yields a target file; that format comes
  // only from the .trg extension.
  switch (code) {
    case 1:
      return OutputFormat::Csv;
    case 2:
      return OutputFormat::Dxf;
    case 3:
      return OutputFormat::Iges;
    case 4:
      return OutputFormat::QData;
    case 5:
      return OutputFormat::Cadl;
    default:
      return std::nullopt;
  }
}

void WriteScanFile(OutputFormat format, const std::filesystem::path& path,
                   std::span<const ScanPoint> points, const OutputOptions& options) {
  switch (format) {
    case OutputFormat::Csv:
      return WriteCsv(path, points);
    case OutputFormat::Target:
      return WriteTarget(path, points, options.unit);
    case OutputFormat::Cadl:
      return WriteCadl(path, points);
    case OutputFormat::Dxf:
      return WriteDxf(path, points);
    case OutputFormat::Iges:
      return WriteIges(path, points, options.unit, options.when);
    case OutputFormat::QData: {
      // The header is copied so that its unit can be replaced by options.unit; whatever unit the
      // caller left in qdata is not used.
      QDataHeader header = options.qdata;
      header.unit = options.unit;
      return WriteQData(path, points, header);
    }
  }
}

}  // namespace kenvar::sim::output
