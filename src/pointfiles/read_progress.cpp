/*
 * Whole percent of a file read, counted in completed 128-byte blocks.
 */
#include "pointfiles/read_progress.h"

namespace kenvar::pointfiles {

int ReadProgressPercent(std::uint64_t position, std::uint64_t length) {
  if (length == 0) return 100;
  // Exact integer arithmetic: (position \ 128) * 12800 / length, half to even.
  const std::uint64_t numerator = (position / 128) * 12800;
  std::uint64_t percent = numerator / length;
  const std::uint64_t twice_rest = 2 * (numerator % length);
  // 128 of 25600 bytes is exactly 0.5: 0 is even, so it stays 0.
  if (twice_rest > length || (twice_rest == length && (percent & 1) != 0)) ++percent;
  return percent > 100 ? 100 : static_cast<int>(percent);
}

}  // namespace kenvar::pointfiles
