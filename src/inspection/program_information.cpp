#include "inspection/program_information.h"

#include <sys/stat.h>

#include "platform/ini_file.h"

namespace kenvar::inspection {

namespace {

// A file without any write permission is read-only for the part program's
// owner too: the locked file update would replace it all the same (renaming
// over a file needs only the folder), and as root even opening it succeeds.
bool ReadOnly(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

}  // namespace

std::string ReadProgramValue(const std::string& file, const std::string& section,
                             const std::string& key) {
  return platform::ReadIniValue(file, section, key);
}

bool WriteProgramValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) {
  return !ReadOnly(file) && platform::WriteIniValue(file, section, key, value) != 0;
}

}  // namespace kenvar::inspection
