/*
 * Writes the points as CADL: a header of empty declarations, then one "POINT x,y,z" line per point
 * with fixed trailing attributes and CRLF ends, and no trailer.
 */
#include "sim/output/number_text.h"
#include "sim/output/point_file.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {

void WriteCadl(const std::filesystem::path& path, std::span<const ScanPoint> points) {
  WritePointFile(path, "WriteCADL", points, "int TXTINFO[0], DIMINFO[0], ENTATT[0]\r\n\r\n",
                 [](std::string& out, const ScanPoint& p) {
                   out.append("POINT ");
                   AppendPlainTriple(out, p.x, p.y, p.z);
                   out.append(", 1, 1, 0, 0, 1\r\n");
                 },
                 {});
}

}  // namespace kenvar::sim::output
