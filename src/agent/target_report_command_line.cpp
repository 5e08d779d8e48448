/*
 * Turns the agent's command line into a TargetReportRequest, or leaves request empty and explains
 * why in error. The line is split at commas and each field is trimmed, and the field count is
 * checked. Then the target name, the data name with its optional unit flag, both tolerances and
 * the heading switch are taken in field order. The first failing check ends the parse.
 */
#include "agent/target_report_command_line.h"

#include <vector>

#include "platform/number_text.h"
#include "platform/text_util.h"

namespace kenvar::agent {
namespace {

std::vector<std::string_view> TrimmedFields(std::string_view text) {
  auto fields = platform::SplitAtCommas(text);
  for (auto& field : fields) field = platform::TrimBlanks(field);
  return fields;
}

// Splits "name /I" or "name /M" (flag in any case) into name and unit.
void SplitUnitFlag(std::string_view field, TargetReportRequest& request) {
  request.data_file = std::string(field);
  // For "scan.csv /I" the blank and slash sit at size-3 and size-2, so the name becomes "scan.csv"
  // and data_inch becomes true. In "/mnt/x" no blank precedes the slash, so the field is kept
  // whole.
  if (field.size() < 3 || field[field.size() - 3] != ' ' || field[field.size() - 2] != '/') return;
  const char flag = field.back();
  if (flag != 'I' && flag != 'i' && flag != 'M' && flag != 'm') return;
  request.data_file = std::string(platform::TrimBlanks(field.substr(0, field.size() - 3)));
  request.data_inch = flag == 'I' || flag == 'i';
}

bool TakeTolerance(std::string_view field, const char* which, std::string& out,
                   std::string& error) {
  const auto value = platform::ParseNumber(field, '.');
  if (!value) {
    error =
        std::string("the ") + which + " tolerance \"" + std::string(field) + "\" is not a number";
    return false;
  }
  // The tolerance is stored in RealText's form rather than as typed.
  out = platform::RealText(*value);
  return true;
}

}  // namespace

TargetReportParse ParseTargetReportCommandLine(std::string_view command_line) {
  TargetReportParse parse;
  const auto fields = TrimmedFields(command_line);
  // Fewer than five fields pass this check. The missing ones read as empty.
  if (fields.size() > kMaxTargetReportFields) {
    parse.error = "the command line has more than five fields: \"" + std::string(command_line) +
                  "\" (a file name may not contain a comma)";
    return parse;
  }
  auto field = [&fields](std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view();
  };
  TargetReportRequest request;
  request.target_file = std::string(field(0));
  SplitUnitFlag(field(1), request);
  if (request.target_file.empty() || request.data_file.empty()) {
    parse.error = "the command line names no target file and data file: \"" +
                  std::string(command_line) + "\"";
    return parse;
  }
  if (!TakeTolerance(field(2), "plus", request.plus_tolerance, parse.error) ||
      !TakeTolerance(field(3), "minus", request.minus_tolerance, parse.error)) {
    return parse;
  }
  // An empty or absent fifth field leaves the heading on.
  request.column_heading = !platform::EqualsIgnoreCase(field(4), "FALSE");
  parse.request = std::move(request);
  return parse;
}

}  // namespace kenvar::agent
