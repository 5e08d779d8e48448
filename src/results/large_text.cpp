/*
 * Reserves a string's storage and advises the kernel to back the whole 2 MiB pages that lie inside
 * it with huge pages.
 */
#include "results/large_text.h"

#include <sys/mman.h>

#include <cstdint>

namespace kenvar::results {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void ReserveLargeText(std::string& text, std::size_t size) {
  text.reserve(size);
  // Only whole huge pages inside the text's storage.
  char* const data = text.data();
  // Bytes from the start of the storage up to the next 2 MiB boundary, and 0 when the storage
  // already starts on one.
  const std::size_t lead =
      (kHugePage - reinterpret_cast<std::uintptr_t>(data) % kHugePage) % kHugePage;
  if (text.capacity() <= lead) return;
  // Example: 10 MiB of capacity with a 1 MiB lead leaves 9 MiB, rounded down to 8 MiB of whole
  // huge pages.
  const std::size_t length = (text.capacity() - lead) / kHugePage * kHugePage;
  if (length > 0) ::madvise(data + lead, length, MADV_HUGEPAGE);
}

}  // namespace kenvar::results
