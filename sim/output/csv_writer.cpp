/*
 * Writes one "x,y,z" line per point in the plain form (" 10,-2.5, 0"), with no header or trailer.
 */
#include "sim/output/number_text.h"
#include "sim/output/point_file.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {

void WriteCsv(const std::filesystem::path& path, std::span<const ScanPoint> points) {
  WritePointFile(path, "WriteCSV", points, {},
                 [](std::string& out, const ScanPoint& p) {
                   AppendPlainTriple(out, p.x, p.y, p.z);
                   out.append(kLineEnd);
                 },
                 {});
}

}  // namespace kenvar::sim::output
