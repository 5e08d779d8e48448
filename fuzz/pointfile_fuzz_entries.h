#pragma once
// Entry functions of the point file fuzz targets. The libFuzzer drivers call
// them with generated inputs; the corpus replay test calls them with every
// seed file, so both exercise exactly the same code.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kenvar::pointfiles::fuzz {

using FuzzInput = std::span<const std::uint8_t>;

int FuzzReadTarget(FuzzInput input);
int FuzzReadCsv(FuzzInput input);
int FuzzReadDxf(FuzzInput input);
int FuzzReadIges(FuzzInput input);
int FuzzReadCadl(FuzzInput input);
int FuzzSplitFields(FuzzInput input);
int FuzzParseXYZ(FuzzInput input);
int FuzzCadlPoint(FuzzInput input);

struct FuzzEntry {
  const char* name;
  int (*run)(FuzzInput input);
};

std::span<const FuzzEntry> FuzzEntries();

}  // namespace kenvar::pointfiles::fuzz
