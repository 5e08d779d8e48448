#pragma once
// Initialisation files, with the behaviour of the private profile functions
// the part program's settings were written with: section and key names are
// matched without regard to case, values are trimmed (and a pair of quotes
// around a value is removed), a missing file, section or key reads as empty
// text, and a write creates the file, the section and the key as needed while
// keeping every other line and comment as it was. Writes are locked and atomic
// (locked_file_update.h). A file with lines that are not understood is
// reported once (path and line) and still read; a file that is not text
// (NUL characters) reads as empty and is never rewritten.

#include <cstddef>
#include <string>
#include <string_view>

namespace kenvar::platform {

// Longest value ReadIniValue returns.
inline constexpr std::size_t kMaxIniValueLength = 4096;

std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key);

// Non-zero on success. Fails (0, with a diagnostic) when the folder does not
// exist, the file cannot be written or is not text, or the name or value
// cannot be written so that it reads back (line breaks, a key with "=" or
// starting with "[", ";" or "#").
int WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value);

}  // namespace kenvar::platform
