#pragma once
// The output writers of the simulated host: one function per point file
// format, each writing the whole file atomically (see AtomicFile) and raising
// a kenvar::Error that names the routine when the file cannot be written or a
// coordinate is not a finite number. Lines end in CR LF; numbers always use ".".
// The layouts are described in docs/output-formats.md.

#include <ctime>
#include <filesystem>
#include <span>
#include <string>

#include "sim/output/scan_point.h"

namespace kenvar::sim::output {

// " x, y, z" per line in the plain conversion.
void WriteCsv(const std::filesystem::path& path, std::span<const ScanPoint> points);

// A units line ("MM" or "IN"), then " x, y, z, i, j, k" per line.
void WriteTarget(const std::filesystem::path& path, std::span<const ScanPoint> points,
                 LengthUnit unit);

// The CADL point list: header line, empty line, "POINT  x, y, z, 1, 1, 0, 0, 1".
void WriteCadl(const std::filesystem::path& path, std::span<const ScanPoint> points);

// An ENTITIES-only DXF file of POINT entities, coordinates with ten decimals.
void WriteDxf(const std::filesystem::path& path, std::span<const ScanPoint> points);

// Fixed 80-column IGES with one type-116 point entity per point; `when` is
// the file's time stamp in the global section.
void WriteIges(const std::filesystem::path& path, std::span<const ScanPoint> points,
               LengthUnit unit, std::time_t when = std::time(nullptr));

// The additional information of a Q-Data file.
struct QDataHeader {
  std::string part;
  std::string piece;
  double r = 0;
  std::string axis_pair;  // dependent/independent axes of the scan, e.g. "XY"
  LengthUnit unit = LengthUnit::Millimetre;
};

void WriteQData(const std::filesystem::path& path, std::span<const ScanPoint> points,
                const QDataHeader& header);

}  // namespace kenvar::sim::output
