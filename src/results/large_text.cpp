#include "results/large_text.h"

#include <sys/mman.h>

#include <cstdint>

namespace kenvar::results {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void ReserveLargeText(std::string& text, std::size_t size) {
  text.reserve(size);
  // Only whole huge pages inside the text's storage.
  const auto start = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + text.capacity()) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace kenvar::results
