#pragma once
// How far a read has got, in whole percent, computed the way the legacy file
// runtime reported positions: in blocks of 128 bytes, rounded half to even.

#include <cstdint>

namespace kenvar::pointfiles {

// Percent of a file of `length` bytes consumed at byte `position`; never
// above 100 (an empty file counts as fully read).
int ReadProgressPercent(std::uint64_t position, std::uint64_t length);

}  // namespace kenvar::pointfiles
