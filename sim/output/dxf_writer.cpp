/*
 * Writes a DXF file with one ENTITIES section. Each point becomes a POINT entity on layer LEVEL_1,
 * with group codes 10, 20 and 30 holding x, y and z. The file closes with ENDSEC and EOF.
 */
#include "sim/output/number_text.h"
#include "sim/output/point_file.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {

void WriteDxf(const std::filesystem::path& path, std::span<const ScanPoint> points) {
  constexpr int kDecimals = 10;
  WritePointFile(
      path, "WriteDXF", points, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
      [](std::string& out, const ScanPoint& p) {
        out.append("  0\r\nPOINT\r\n  8\r\nLEVEL_1\r\n  6\r\nCONTINUOUS\r\n 62\r\n3\r\n 10\r\n");
        // Exactly ten decimals: 1.5 is written as "1.5000000000".
        AppendFixed(out, p.x, kDecimals);
        out.append("\r\n 20\r\n");
        AppendFixed(out, p.y, kDecimals);
        out.append("\r\n 30\r\n");
        AppendFixed(out, p.z, kDecimals);
        out.append(kLineEnd);
      },
      "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

}  // namespace kenvar::sim::output
