#pragma once
// Values of the part program's initialisation file (the host context's
// ProgramInformationFile).

#include <string>

namespace kenvar::inspection {

// The value, empty when the file, section or key is missing.
std::string ReadProgramValue(const std::string& file, const std::string& section,
                             const std::string& key);

// False when the value could not be written (read-only file, missing folder).
bool WriteProgramValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value);

}  // namespace kenvar::inspection
