#pragma once
// Runs a program as a user runs it from a shell and measures it: wall time,
// the CPU time it used, its peak resident memory. Its standard output goes
// to /dev/null (what a terminal would print is still formatted and written).

#include <string>
#include <vector>

namespace kenvar::bench {

struct ProgramRun {
  double wall_seconds = 0;
  double cpu_seconds = 0;  // user and system
  double peak_rss_bytes = 0;
  int exit_status = -1;  // -1 when it did not exit normally
};

// The kenvar program this bench was built with, or $KENVAR_BINARY when set
// (to run another build of it side by side).
std::string KenvarBinary();

// Runs `program` with `args`; a failure to start gives exit_status -1.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace kenvar::bench
