// libFuzzer driver: hands each input to the entry function this program was
// built for (KENVAR_FUZZ_ENTRY, see CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "fuzz/input_fuzz_entries.h"
#include "fuzz/pointfile_fuzz_entries.h"

using namespace kenvar::fuzz;              // NOLINT(google-build-using-namespace)
using namespace kenvar::pointfiles::fuzz;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return KENVAR_FUZZ_ENTRY({data, size});
}
