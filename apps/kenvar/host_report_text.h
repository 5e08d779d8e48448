#pragma once
// The host's report of compared points as kenvar prints it: one line per
// point (number, actual X Y Z, nominal X Y Z, deviation) and the
// tolerances, read from the lines the simulated host printed.

#include <cstdio>
#include <string>
#include <vector>

namespace kenvar::app {

void PrintHostReport(const std::vector<std::string>& report_lines, std::FILE* out = stdout);
// The same when the report compares points; any other report (a fitted
// feature's) line by line as the host printed it, an empty one not at all.
void PrintAnyHostReport(const std::vector<std::string>& report_lines, std::FILE* out = stdout);

}  // namespace kenvar::app
