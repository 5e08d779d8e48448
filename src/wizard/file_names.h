#pragma once
// The wizards' file name rules. The target and output files travel inside
// the fields of "AG" commands, which commas separate, on one line of the
// part program, so a path holding a comma or a control character (a line
// break, a tab ...) cannot be handed on and is refused with a message.

#include <string>
#include <string_view>

namespace kenvar::wizard {

bool FitsCommandField(std::string_view path);
// The string number of the message saying why `path` does not fit a
// command field; 0 when it fits.
long CommandFieldProblem(std::string_view path);
// Shows why `path` is refused; returns false so callers can write
// `if (!AcceptPath(path)) return;`.
bool AcceptPath(const std::string& path);
// "KNOWN" or "UNKNOWN" followed by the next number of the program's
// "LastSeqUsed" counter (both wizards count with the one key), which is
// written back at once. Without an information file the number is 1 and
// nothing is written.
std::string DefaultScanFileName(const std::string& program_information_file,
                                std::string_view prefix);

}  // namespace kenvar::wizard
