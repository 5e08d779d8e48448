/*
 * Parses the argument text of the three plot commands into their command structures, raising error
 * 5 with the agent's source and the quoted arguments on any fault. The target and unknown commands
 * end in a fixed count of numeric fields. TrailingNumbers peels these off from the right, so the
 * file text before them may itself hold commas. The fit command is split into fields and checked
 * by count.
 */
#include "sim/plot/plot_command.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/error.h"
#include "sim/output/output_command.h"

namespace kenvar::sim::plot {
namespace {

// The message quotes the whole argument text so the failing command can be found in its entirety.
[[noreturn]] void Fail(const char* source, const std::string& why, std::string_view arguments) {
  throw Error(5, source, why + " in \"" + std::string(arguments) + "\"");
}

// The last `count` fields as numbers, and the text before them.
std::vector<double> TrailingNumbers(const char* source, std::string_view arguments, size_t count,
                                    std::string_view& rest) {
  std::vector<double> numbers(count);
  size_t end = arguments.size();
  for (size_t n = count; n-- > 0;) {
    // The end == 0 test keeps end - 1 from wrapping. Searching from end - 1 finds the comma before
    // the current field: for "a,1,2" and count 2 it takes "2", then "1", and leaves "a".
    const size_t comma = end == 0 ? std::string_view::npos : arguments.rfind(',', end - 1);
    if (comma == std::string_view::npos) Fail(source, "too few fields", arguments);
    const auto value = output::NumberField(arguments.substr(comma + 1, end - comma - 1));
    if (!value) Fail(source, "a value is not a number", arguments);
    numbers[n] = *value;
    end = comma;
  }
  // Everything before the first numeric field's comma, with that comma dropped.
  rest = arguments.substr(0, end);
  return numbers;
}

int WholeNumber(const char* source, double value, std::string_view arguments) {
  // Rejects fractions, NaN (which never equals its floor) and any magnitude above 1e6, so the int
  // cast below stays in range.
  if (value != std::floor(value) || std::fabs(value) > 1e6) {
    Fail(source, "a view or output code is not a whole number", arguments);
  }
  return static_cast<int>(value);
}

}  // namespace

TargetPlotCommand ParseTargetPlotCommand(std::string_view arguments) {
  constexpr const char* kSource = "Mirvat.PlotTarget";
  std::string_view files;
  const auto n = TrailingNumbers(kSource, arguments, 5, files);
  // The target file runs to the first comma, and the actual file with its unit suffix takes the
  // rest. The target's own unit is discarded.
  const auto comma = files.find(',');
  if (comma == std::string_view::npos) Fail(kSource, "no actual file", arguments);
  TargetPlotCommand command;
  command.target = output::FileWithUnit(files.substr(0, comma)).first;
  std::tie(command.actual, command.actual_unit) = output::FileWithUnit(files.substr(comma + 1));
  if (command.target.empty() || command.actual.empty())
    Fail(kSource, "a file is missing", arguments);
  // Numbers in command order: plus, minus, magnification, view, output code.
  command.plus_tolerance = n[0];
  command.minus_tolerance = n[1];
  command.magnification = n[2];
  command.view = WholeNumber(kSource, n[3], arguments);
  command.output = WholeNumber(kSource, n[4], arguments);
  return command;
}

UnknownPlotCommand ParseUnknownPlotCommand(std::string_view arguments) {
  constexpr const char* kSource = "Mirvat.PlotUnknown";
  std::string_view file;
  const auto n = TrailingNumbers(kSource, arguments, 2, file);
  UnknownPlotCommand command;
  std::tie(command.scan_data, command.unit) = output::FileWithUnit(file);
  if (command.scan_data.empty()) Fail(kSource, "no scan data file", arguments);
  command.view = WholeNumber(kSource, n[0], arguments);
  command.output = WholeNumber(kSource, n[1], arguments);
  return command;
}

FitPlotCommand ParseFitPlotCommand(std::string_view arguments) {
  constexpr const char* kSource = "Mirvat.Plot";
  const auto fields = output::SplitArguments(arguments);
  // With two fields there is no option; with three the middle one is the option. The data source
  // is always the last field.
  if (fields.size() != 2 && fields.size() != 3)
    Fail(kSource, "expected two or three fields", arguments);
  const auto magnification = output::NumberField(fields[0]);
  // A magnification of zero passes; only a negative or non-numeric one fails.
  if (!magnification || *magnification < 0)
    Fail(kSource, "the magnification is not a number", arguments);
  FitPlotCommand command;
  command.magnification = *magnification;
  if (fields.size() == 3) command.option = fields[1];
  command.data_source = fields.back();
  if (command.data_source.empty()) Fail(kSource, "no data source", arguments);
  return command;
}

}  // namespace kenvar::sim::plot
