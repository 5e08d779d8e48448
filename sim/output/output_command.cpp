#include "sim/output/output_command.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <tuple>

#include "platform/error.h"
#include "platform/text_util.h"

namespace kenvar::sim::output {
namespace {

[[noreturn]] void Fail(const char* source, const std::string& why, std::string_view arguments) {
  throw Error(5, source, why + " in \"" + std::string(arguments) + "\"");
}

// The file names may hold commas, so the output file is everything after
// the field that ends in the unit flag (or after the first comma without one).
size_t OutputSeparator(std::string_view arguments) {
  const std::string upper = platform::ToUpperAscii(arguments);
  for (const char* flag : {" /I,", " /M,"}) {
    const auto at = upper.find(flag);
    if (at != std::string::npos) return at + 3;
  }
  return arguments.find(',');
}

// The six axis pairs of a touch-probe scan and the soft probe's "S" (sent as
// "S ", which the field trimming makes "S").
const std::string kAxisPairs[] = {"XY", "XZ", "YX", "YZ", "ZX", "ZY", "S"};

}  // namespace

std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const auto comma = arguments.find(',', start);
    fields.push_back(std::string(platform::TrimBlanks(arguments.substr(start, comma - start))));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::pair<std::filesystem::path, std::optional<LengthUnit>> FileWithUnit(std::string_view field) {
  std::string file(platform::TrimBlanks(field));
  const std::string upper = platform::ToUpperAscii(file);
  const size_t size = upper.size();
  // The flag is "/I" or "/M" after a blank, or the whole field when no file is named.
  const bool flagged = size >= 2 && upper[size - 2] == '/' &&
                       (upper[size - 1] == 'I' || upper[size - 1] == 'M') &&
                       (size == 2 || upper[size - 3] == ' ');
  if (!flagged) return {file, std::nullopt};
  const LengthUnit unit = upper[size - 1] == 'I' ? LengthUnit::Inch : LengthUnit::Millimetre;
  return {std::string(platform::TrimBlanks(std::string_view(file).substr(0, size - 2))), unit};
}

std::optional<double> NumberField(std::string_view field) {
  const std::string text(platform::TrimBlanks(field));
  double value = 0;
  const char* end = text.data() + text.size();
  auto result = fast_float::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

OutputToCommand ParseOutputToCommand(std::string_view arguments) {
  constexpr const char* kSource = "Pontel.OutputTo";
  const size_t comma = OutputSeparator(arguments);
  if (comma == std::string_view::npos) Fail(kSource, "no output file", arguments);
  OutputToCommand command;
  std::tie(command.scan_data, command.unit) = FileWithUnit(arguments.substr(0, comma));
  command.output = std::string(platform::TrimBlanks(arguments.substr(comma + 1)));
  if (command.scan_data.empty()) Fail(kSource, "no scan data file", arguments);
  if (command.output.empty()) Fail(kSource, "no output file", arguments);
  return command;
}

WriteCommand ParseWriteCommand(std::string_view arguments) {
  constexpr const char* kSource = "Tabrel.Write";
  std::vector<std::string> fields = SplitArguments(arguments);
  if (fields.size() < 4) Fail(kSource, "too few fields", arguments);
  WriteCommand command;
  const auto targets = NumberField(fields[0]);
  const auto code = NumberField(fields[1]);
  if (!targets || *targets < 0 || *targets != std::floor(*targets)) {
    Fail(kSource, "the number of targets is not a count", arguments);
  }
  const auto format = code ? FormatFromWriteCode(static_cast<int>(*code)) : std::nullopt;
  if (!format || *code != std::floor(*code)) Fail(kSource, "unknown format code", arguments);
  command.targets = static_cast<int>(*targets);
  command.format = *format;
  command.axis_pair = platform::ToUpperAscii(fields[2]);
  if (std::find(std::begin(kAxisPairs), std::end(kAxisPairs), command.axis_pair) ==
      std::end(kAxisPairs)) {
    Fail(kSource, "unknown axis pair \"" + fields[2] + "\"", arguments);
  }
  size_t name_end = arguments.size();
  if (command.format == OutputFormat::QData) {
    if (fields.size() < 7) Fail(kSource, "the part, piece and R values are missing", arguments);
    const auto r = NumberField(fields.back());
    if (!r) Fail(kSource, "R is not a number", arguments);
    command.r = *r;
    command.piece = fields[fields.size() - 2];
    command.part = fields[fields.size() - 3];
    for (int n = 0; n < 3; ++n) name_end = arguments.rfind(',', name_end - 1);
  }
  // The file name is the raw text between its commas, so one holding commas
  // (or blanks after them) comes back whole.
  size_t name_start = 0;
  for (int n = 0; n < 3; ++n) name_start = arguments.find(',', name_start) + 1;
  command.output =
      std::string(platform::TrimBlanks(arguments.substr(name_start, name_end - name_start)));
  if (command.output.empty()) Fail(kSource, "no output file", arguments);
  return command;
}

}  // namespace kenvar::sim::output
