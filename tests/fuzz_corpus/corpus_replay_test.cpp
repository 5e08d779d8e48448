// Every seed file of each input fuzz target goes through the target's entry
// function: a seed that crashes, hangs or breaks an entry's checks fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/input_fuzz_entries.h"

namespace kenvar::fuzz {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReplaySeeds(const FuzzEntry& entry) {
  const std::filesystem::path folder = std::string(KENVAR_TEST_DATA_DIR) + "/fuzz/" + entry.name;
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    ++files;
    SCOPED_TRACE(item.path().string() + " through " + entry.name);
    EXPECT_EQ(entry.run(ReadBytes(item.path())), 0);
  }
  EXPECT_GT(files, 0) << "no seeds in " << folder;
}

TEST(FuzzCorpusReplayTest, SettingsAndInitialisationFileSeeds) {
  for (const auto& entry : SettingsFuzzEntries()) ReplaySeeds(entry);
}

TEST(FuzzCorpusReplayTest, HostCommandProgramLineAndScenarioSeeds) {
  for (const auto& entry : HostFuzzEntries()) ReplaySeeds(entry);
}

TEST(FuzzCorpusReplayTest, IppCommandLineSeeds) {
  for (const auto& entry : IppFuzzEntries()) ReplaySeeds(entry);
}

}  // namespace
}  // namespace kenvar::fuzz
