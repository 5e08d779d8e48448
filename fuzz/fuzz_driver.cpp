// libFuzzer driver: hands each input to the entry function this program was
// built for (KENVAR_FUZZ_ENTRY, see CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "fuzz/pointfile_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kenvar::pointfiles::fuzz::KENVAR_FUZZ_ENTRY({data, size});
}
