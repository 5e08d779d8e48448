/*
 * Builds the text of outgoing lines, without CR LF. Response lines start with the tag, a blank and
 * the kind character; data and error lines add a blank and their items, and a command line is the
 * tag, a blank, the method and its arguments in parentheses. Free text goes through
 * AppendLegalText, which writes '?' for any character a line may not carry, and inside a string
 * for a quote too, so written lines stay readable by LineParser. The Append functions extend a
 * caller's string, so a data line can be assembled item by item, with AppendSeparator between the
 * items.
 */
#include "ipp/writer.h"

#include <fmt/format.h>

#include "platform/number_text.h"

namespace kenvar::ipp {
namespace {

std::string LineStart(const Tag& tag, char kind) {
  std::string line;
  line.reserve(16);
  AppendTag(line, tag);
  line += ' ';
  line += kind;
  return line;
}

void AppendLegalText(std::string& out, std::string_view text, bool in_string) {
  for (const char c : text) {
    // Inside a string a quote would end it early, so a"b is written as a?b.
    const bool legal = c >= ' ' && c <= '~' && !(in_string && c == '"');
    out += legal ? c : '?';
  }
}

}  // namespace

std::string AckLine(const Tag& tag) {
  return LineStart(tag, '&');
}

std::string DoneLine(const Tag& tag) {
  return LineStart(tag, '%');
}

std::string DataLine(const Tag& tag, std::string_view data) {
  std::string line = LineStart(tag, '#');
  line += ' ';
  AppendLegalText(line, data, false);
  return line;
}

std::string ErrorLine(const Tag& tag, const ErrorReport& error) {
  std::string line = LineStart(tag, '!');
  line += ' ';
  AppendError(line, error);
  return line;
}

void AppendError(std::string& out, const ErrorReport& error) {
  // The number is zero-padded to four digits, 7 giving 0007; the severity is written unpadded.
  fmt::format_to(std::back_inserter(out), "Error({}, {:04}, ", error.severity, error.number);
  // An empty method is written as Server; the method gets no quotes, but any quote in it is
  // replaced.
  AppendLegalText(out, error.method.empty() ? std::string_view("Server") : error.method, true);
  out += kItemSeparator;
  AppendString(out, error.text);
  out += ')';
}

std::string CommandLineText(const Tag& tag, std::string_view method, std::string_view args) {
  std::string line;
  // Five tag characters, the method, the arguments, and three more for the blank and the two
  // parentheses.
  line.reserve(kTagLength + method.size() + args.size() + 3);
  AppendTag(line, tag);
  line += ' ';
  AppendLegalText(line, method, false);
  line += '(';
  // The arguments arrive as text already formatted, so only illegal characters are replaced; their
  // quotes stay.
  AppendLegalText(line, args, false);
  line += ')';
  return line;
}

void AppendNumber(std::string& out, double value) {
  char buffer[platform::kMaxNumberTextLength];
  const std::size_t length =
      platform::WriteNumberText(buffer, value, platform::NumberTextStyle::kReal);
  out.append(buffer, length);
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  AppendLegalText(out, text, true);
  out += '"';
}

void AppendCall(std::string& out, std::string_view name, std::span<const double> numbers) {
  AppendLegalText(out, name, false);
  out += '(';
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += kItemSeparator;
    AppendNumber(out, numbers[i]);
  }
  out += ')';
}

void AppendCall(std::string& out, std::string_view name, std::initializer_list<double> numbers) {
  AppendCall(out, name, std::span<const double>(numbers.begin(), numbers.size()));
}

void AppendValue(std::string& out, const Value& value) {
  switch (value.kind) {
    case ValueKind::kNumber:
      AppendNumber(out, value.number);
      return;
    case ValueKind::kString:
      AppendString(out, value.text);
      return;
    case ValueKind::kName:
      AppendLegalText(out, value.text, false);
      return;
    case ValueKind::kTag:
      AppendTag(out, value.tag);
      return;
    case ValueKind::kCall:
      AppendLegalText(out, value.text, false);
      out += '(';
      for (std::size_t i = 0; i < value.args.size(); ++i) {
        if (i > 0) out += kItemSeparator;
        // Nested calls are written by recursion, one level of parentheses each.
        AppendValue(out, value.args[i]);
      }
      out += ')';
      return;
  }
}

// The separator goes in only when something was appended since `start`, so the first item gets
// none.
void AppendSeparator(std::string& out, std::size_t start) {
  if (out.size() > start) out += kItemSeparator;
}

}  // namespace kenvar::ipp
