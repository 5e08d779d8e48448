/*
 * Writes a target file: a units line, then each point's position and direction as six
 * comma-separated values. That is the layout ParseScanData reads back.
 */
#include "sim/output/number_text.h"
#include "sim/output/point_file.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {

void WriteTarget(const std::filesystem::path& path, std::span<const ScanPoint> points,
                 LengthUnit unit) {
  const std::string units_line = unit == LengthUnit::Inch ? "IN\r\n" : "MM\r\n";
  WritePointFile(
      path, "WriteTARGET", points, units_line,
      [](std::string& out, const ScanPoint& p) {
        AppendPlainTriple(out, p.x, p.y, p.z);
        out.push_back(',');
        AppendPlainTriple(out, p.i, p.j, p.k);
        out.append(kLineEnd);
      },
      {}, true);
}

}  // namespace kenvar::sim::output
