/*
 * Implements the sim_output test helpers: a uniquely named scratch folder that is made with
 * mkdtemp and removed with all its contents, exact byte reading and writing of files, and the path
 * to a reference data file.
 */
#include "test_support.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace kenvar::sim::test {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kenvar_sim_XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy of
  // the pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Adds owner rights back first, since a test may leave the folder read-only and removal would
  // then fail. Errors are ignored, so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, because the stream yields no
  // characters.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

std::filesystem::path DataPath(const std::string& name) {
  return std::filesystem::path(KENVAR_TEST_DATA_DIR) / "sim_output" / name;
}

}  // namespace kenvar::sim::test

// Fontconfig, under cairo's text drawing, keeps its caches until exit by design.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
