// Fuzz entry of the I++ DME command line parser: any bytes split into lines
// parse without a crash; a command read back from its own rewriting reads
// the same; its arguments written as a data line read back.
#include <cstdlib>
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

std::string RewrittenArguments(const ipp::Command& command) {
  std::string args;
  for (const ipp::Value& arg : command.args) {
    ipp::AppendSeparator(args);
    ipp::AppendValue(args, arg);
  }
  return args;
}

std::string Rewritten(const ipp::Command& command) {
  return ipp::CommandLineText(command.tag, command.method, RewrittenArguments(command));
}

void CheckLine(ipp::LineParser& parser, std::string_view line) {
  const auto parsed = parser.ParseCommand(line);
  if (const auto* fault = std::get_if<ipp::LineFault>(&parsed)) {
    Check(fault->error != 0);
    return;
  }
  const std::string args = RewrittenArguments(std::get<ipp::Command>(parsed));
  const std::string once = Rewritten(std::get<ipp::Command>(parsed));
  const auto again = parser.ParseCommand(once);
  Check(std::holds_alternative<ipp::Command>(again));
  Check(Rewritten(std::get<ipp::Command>(again)) == once);
  // The arguments as a data line (what a server would report back).
  if (!args.empty())
    Check(parser.ParseResponse(ipp::DataLine(ipp::Tag::Command(1), args)).has_value());
  parser.ParseResponse(line);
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
