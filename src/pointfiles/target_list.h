#pragma once
// A target file's targets for callers that keep them on their own (the
// host's measuring command list): the lines and rules of ReadTARGET, without
// the point store, the status window, events or a message box.

#include <array>
#include <string>
#include <vector>

namespace kenvar::pointfiles {

// The targets of `path` (X, Y, Z in the wanted units, I, J, K a unit
// vector). Raises pointfiles::ReadError (a kenvar::Error): the file's error
// ("53 - File not found"), or the error of the line that refuses the file,
// told with its number ("line 3: Type mismatch").
std::vector<std::array<double, 6>> ReadTargetList(const std::string& path, bool want_inch);

}  // namespace kenvar::pointfiles
