// Fuzz entry of the I++ DME line parser: any bytes split into lines parse
// without a crash, as commands and as responses; a command read back from its
// own rewriting reads the same; its arguments written as a data line read
// back; a line's text as a data line's items reads back the same rewritten.
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/input_fuzz_entries.h"
#include "ipp/line_splitter.h"
#include "ipp/syntax.h"
#include "ipp/writer.h"

namespace kenvar::fuzz {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string RewrittenValues(std::span<const ipp::Value> values) {
  std::string text;
  for (const ipp::Value& value : values) {
    ipp::AppendSeparator(text);
    ipp::AppendValue(text, value);
  }
  return text;
}

std::string Rewritten(const ipp::Command& command) {
  return ipp::CommandLineText(command.tag, command.method, RewrittenValues(command.args));
}

// The line's text as a response's items, as a server might send them: a
// data line reads back to the same items once rewritten; an error line
// holds a report.
void CheckAsResponses(ipp::LineParser& parser, std::string_view line) {
  parser.ParseResponse(line);
  const std::string data_line = "00001 # " + std::string(line);
  const auto data = parser.ParseResponse(data_line);
  if (data) {
    Check(data->kind == ipp::ResponseKind::kData);
    const std::string once = ipp::DataLine(data->tag, RewrittenValues(data->data));
    const auto again = parser.ParseResponse(once);
    Check(again.has_value() && ipp::DataLine(again->tag, RewrittenValues(again->data)) == once);
  }
  const auto error = parser.ParseResponse("00001 ! " + std::string(line));
  if (error) Check(error->kind == ipp::ResponseKind::kError);
}

void CheckLine(ipp::LineParser& parser, std::string_view line) {
  CheckAsResponses(parser, line);
  const auto parsed = parser.ParseCommand(line);
  if (const auto* fault = std::get_if<ipp::LineFault>(&parsed)) {
    Check(fault->error != 0);
    return;
  }
  const std::string args = RewrittenValues(std::get<ipp::Command>(parsed).args);
  const std::string once = Rewritten(std::get<ipp::Command>(parsed));
  const auto again = parser.ParseCommand(once);
  Check(std::holds_alternative<ipp::Command>(again));
  Check(Rewritten(std::get<ipp::Command>(again)) == once);
  // The arguments as a data line (what a server would report back).
  if (!args.empty())
    Check(parser.ParseResponse(ipp::DataLine(ipp::Tag::Command(1), args)).has_value());
}

}  // namespace

int FuzzIppCommandLine(FuzzInput input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  ipp::LineSplitter splitter(4096);
  ipp::LineParser parser;
  // Fed in two pieces, split where the input's first byte says.
  const std::size_t cut = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % bytes.size();
  for (const std::string_view piece : {bytes.substr(0, cut), bytes.substr(cut)}) {
    splitter.Feed(piece);
    while (const auto line = splitter.Next()) {
      Check(line->text.size() <= 4096 && line->too_long == (line->length > 4096));
      CheckLine(parser, line->text);
    }
  }
  CheckLine(parser, bytes);
  return 0;
}

std::span<const FuzzEntry> IppFuzzEntries() {
  static const FuzzEntry entries[] = {{"ipp_command_line", FuzzIppCommandLine}};
  return entries;
}

}  // namespace kenvar::fuzz
