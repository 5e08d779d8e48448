// Replays the fuzz seed corpus (every file of the point file test data)
// through each fuzz entry, so what the fuzzers start from keeps working.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/pointfile_fuzz_entries.h"
#include "point_file_test.h"

namespace kenvar::pointfiles::testing {
namespace {

class CorpusReplayTest : public PointFileTest {};

TEST_F(CorpusReplayTest, EveryEntryTakesEverySeedFile) {
  int files = 0;
  for (const auto& item : std::filesystem::recursive_directory_iterator(
           std::string(KENVAR_TEST_DATA_DIR) + "/pointfiles")) {
    if (!item.is_regular_file()) continue;
    ++files;
    std::ifstream in(item.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    for (const auto& entry : fuzz::FuzzEntries()) {
      SCOPED_TRACE(item.path().string() + " through " + entry.name);
      EXPECT_EQ(entry.run(bytes), 0);
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
