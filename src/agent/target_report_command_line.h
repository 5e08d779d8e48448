#pragma once
// The command line of the target report agent, as the "AG Kenvar.TargetReport"
// command recorded in a part program carries it:
//
//   TARGET FILE, DATA FILE[ /I| /M], PLUS TOL, MINUS TOL[, FALSE]
//
// Fields are split at commas and trimmed. File names keep their case (the
// file system is case sensitive); only the unit flag and "FALSE" are compared
// without regard to case. The unit flag counts only as a blank plus "/I" or
// "/M" at the very end of the data field, so a folder such as /mnt or
// /Inspect is never taken for it. The tolerances go into host commands, so
// each must be a number; they are kept in the "." text form of commands.
// A comma always separates fields: a file name containing one cannot be
// told apart and the line is rejected by the checks below (or names a file
// that does not exist), never read as some other file.

#include <optional>
#include <string>
#include <string_view>

namespace kenvar::agent {

inline constexpr int kMaxTargetReportFields = 5;

struct TargetReportRequest {
  std::string target_file;
  std::string data_file;
  // The data file's unit from its flag; none: the host's unit.
  std::optional<bool> data_inch;
  std::string plus_tolerance;   // number text with "."
  std::string minus_tolerance;  // number text with "."
  bool column_heading = true;   // false when the fifth field is "FALSE"
};

struct TargetReportParse {
  std::optional<TargetReportRequest> request;
  std::string error;  // why the line was rejected
};

TargetReportParse ParseTargetReportCommandLine(std::string_view command_line);

}  // namespace kenvar::agent
