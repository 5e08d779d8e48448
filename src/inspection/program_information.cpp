#include "inspection/program_information.h"

#include "platform/ini_file.h"

namespace kenvar::inspection {

std::string ReadProgramValue(const std::string& file, const std::string& section,
                             const std::string& key) {
  return platform::ReadIniValue(file, section, key);
}

// A read-only file fails the write in the platform layer.
bool WriteProgramValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) {
  return platform::WriteIniValue(file, section, key, value) != 0;
}

}  // namespace kenvar::inspection
