// Report records: values, recomputation, report formats, feature identity.
#include <cmath>

#include "sim/host/command_table.h"

namespace kenvar::sim {
namespace {

constexpr int kPositionRow = 9;
constexpr int kDiameterRow = 5;

bool WholeIn(double value, int low, int high) {
  return value == std::floor(value) && value >= low && value <= high;
}

// Out-of-tolerance amount of a value against its allowed range.
double OutOf(double value, double low, double high) {
  if (value > high) return value - high;
  if (value < low) return value - low;
  return 0;
}

void RecomputeRow(Registers& r, int da) {
  auto& row = r.s[da];
  row[4] = row[0] - row[1];
  // Limit tolerancing: columns 2 and 3 are the limits of the actual value;
  // bilateral: the deviation's plus and minus tolerance (minus as given or
  // as its magnitude).
  row[5] = r.limit_tolerancing ? OutOf(row[0], row[3], row[2])
                               : OutOf(row[4], -std::abs(row[3]), row[2]);
}

// "DV da,col,value": writes s(da, col). A row's deviation and
// out-of-tolerance follow its actual, nominal and tolerances at once, so a
// row printed after its values were written shows them (the position row
// waits for "DT 9": it is computed from the X, Y and Z rows).
CommandOutcome DataValue(HostCore& core, const CommandText& command) {
  const auto n = ParseNumberArray<3>(command.rest);
  if (!n) return Malformed(command, "expects DV row,column,value");
  if (!WholeIn((*n)[0], 0, host::kResultRows - 1) ||
      !WholeIn((*n)[1], 0, host::kResultColumns - 1)) {
    return Malformed(command, "row or column out of the result array");
  }
  const int da = static_cast<int>((*n)[0]);
  const int column = static_cast<int>((*n)[1]);
  core.registers.s[da][column] = (*n)[2];
  if (column <= 3 && da != kPositionRow) RecomputeRow(core.registers, da);
  return {};
}

// Position: twice the distance of the actual from the nominal point; under
// MMC the size's departure adds a bonus to the tolerance.
void RecomputePosition(HostCore& core) {
  Registers& r = core.registers;
  auto& row = r.s[kPositionRow];
  if (row[2] != core.position_tolerance_written) core.position_tolerance = row[2];
  double sum = 0;
  for (int da = 2; da <= 4; ++da) sum += std::pow(r.s[da][0] - r.s[da][1], 2);
  const double bonus =
      r.mmc_tolerancing ? std::abs(r.s[kDiameterRow][0] - r.s[kDiameterRow][1]) : 0.0;
  row[2] = core.position_tolerance + bonus;
  row[4] = 2 * std::sqrt(sum);
  row[5] = row[4] > row[2] ? row[4] - row[2] : 0.0;
  core.position_tolerance_written = row[2];
}

// "DT n": recomputes deviation and out-of-tolerance of result row n.
CommandOutcome Recompute(HostCore& core, const CommandText& command) {
  const auto n = ParseNumber(command.rest);
  if (!n || !WholeIn(*n, 0, host::kResultRows - 1)) return Malformed(command, "expects DT row");
  const int da = static_cast<int>(*n);
  if (da == kPositionRow) {
    RecomputePosition(core);
  } else {
    RecomputeRow(core.registers, da);
  }
  return {};
}

CommandOutcome WithFormat(HostCore& core, const CommandText& command, std::string_view text,
                          bool print) {
  std::string error;
  const ReportFormat* format = core.report_formats.Parse(text, error);
  if (!format) return Malformed(command, error);
  if (print) {
    core.report.Print(*format, core.registers);
  } else {
    core.report.Preview(*format, core.registers);
  }
  return {};
}

// "FM 0,format": the report preview of the current feature.
CommandOutcome FormatPreview(HostCore& core, const CommandText& command) {
  if (command.rest.rfind("0,", 0) != 0) return Malformed(command, "expects FM 0,format");
  return WithFormat(core, command, std::string_view(command.rest).substr(2), false);
}

CommandOutcome ReportPrint(HostCore& core, const CommandText& command) {
  if (command.rest.empty()) return Malformed(command, "expects RP format");
  return WithFormat(core, command, command.rest, true);
}

// "SF name,class": the feature's name and characteristic class.
CommandOutcome SetFeature(HostCore& core, const CommandText& command) {
  const auto comma = command.rest.find(',');
  const std::string name = Trim(command.rest.substr(0, comma));
  if (name.empty()) return Malformed(command, "expects SF name,class");
  int char_class = 2;
  if (comma != std::string::npos) {
    const auto number = ParseNumber(command.rest.substr(comma + 1));
    if (!number || !WholeIn(*number, 0, 4)) return Malformed(command, "class must be 0 to 4");
    char_class = static_cast<int>(*number);
  }
  core.report.SetFeature(name, char_class);
  return {};
}

CommandOutcome Identification(HostCore& core, const CommandText& command) {
  core.report.SetIdentification(command.rest);
  return {};
}

}  // namespace

void AddReportCommands(CommandTable& table) {
  table["DV"] = DataValue;
  table["DT"] = Recompute;
  table["FM"] = FormatPreview;
  table["RP"] = ReportPrint;
  table["SF"] = SetFeature;
  table["ID"] = Identification;
}

}  // namespace kenvar::sim
