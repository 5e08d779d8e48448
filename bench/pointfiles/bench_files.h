#pragma once
// Point files of every format, generated once into a private temporary
// folder when the benchmark starts and removed when it ends.

#include <cstddef>
#include <string>

#include "pointfiles/point_readers.h"

namespace kenvar::pointfiles::bench {

inline constexpr int kBenchPoints = 1'000'000;

struct BenchFile {
  std::string path;
  std::string text;  // the same content, for the reference loop
};

// The file of `format` with kBenchPoints points (written on first use).
const BenchFile& FileOf(PointFormat format);
// Removes the folder and its files.
void RemoveBenchFiles();

}  // namespace kenvar::pointfiles::bench
