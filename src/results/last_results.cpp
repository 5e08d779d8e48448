/*
 * Keeps one RunResults in a function-local static, which KeepLastResults replaces and
 * ForgetLastResults empties. NewRunInfo starts a run's identity with a fresh random id, the local
 * time and the build's version.
 */
#include "results/last_results.h"

#include <fmt/format.h>

#include <ctime>
#include <random>

namespace kenvar::results {
namespace {

std::optional<RunResults>& Kept() {
  static std::optional<RunResults> kept;
  return kept;
}

// A random (version 4) UUID.
std::string NewUuid() {
  std::random_device device;
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
  // Sets the version nibble of the third group to 4; on low, the top two bits of the fourth group
  // become binary 10, the variant.
  const std::uint64_t high = (generator() & ~0xF000ULL) | 0x4000ULL;
  const std::uint64_t low = (generator() & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                     high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
}

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Local time with no zone offset: 19 characters, which fit in the buffer.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

}  // namespace

void KeepLastResults(RunResults results) {
  Kept() = std::move(results);
}

const std::optional<RunResults>& LastResults() {
  return Kept();
}

void ForgetLastResults() {
  Kept().reset();
}

RunInfo NewRunInfo() {
  RunInfo run;
  run.id = NewUuid();
  run.time = LocalTimeNow();
  run.version = KENVAR_VERSION;
  return run;
}

}  // namespace kenvar::results
