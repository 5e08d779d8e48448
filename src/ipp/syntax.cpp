/*
 * Parses command and response lines into views, without allocating once the level vectors have
 * grown. Items are collected by nesting depth: everything at depth d goes into levels_[d], and
 * each call at depth d pushes its argument count into argument_counts_[d]. Start must run before a
 * line to clear the levels the previous line used, and Finish only after all parsing, because
 * growing a vector would move the items a span points at. ParseCommand tries the strict read first
 * and runs CommandFault only when that fails.
 */
#include "ipp/syntax.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "ipp/number_syntax.h"

namespace kenvar::ipp {
namespace {

// The tag fills indexes 0 to 4 and the blank index 5, so the method starts at index 6.
constexpr std::size_t kMethodColumn = kTagLength + 1;

// What each character may be in a line's grammar, one table lookup a
// character.
enum CharacterClass : std::uint8_t {
  kLetterClass = 1,
  kDigitClass = 2,
  kNumberSignClass = 4,  // "+", "-", "." may start a number too
};

// Built at compile time; every other byte, those from 128 up included, has class 0, so IsOf is
// false for it.
constexpr std::array<std::uint8_t, 256> kCharacterClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kLetterClass;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = kLetterClass;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigitClass;
  for (const char c : {'+', '-', '.'}) classes[static_cast<unsigned char>(c)] = kNumberSignClass;
  return classes;
}();

// The cast keeps a negative char, a byte from 0x80 up where char is signed, from indexing before
// the table.
bool IsOf(char c, int classes) {
  return (kCharacterClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

bool IsLetter(char c) {
  return IsOf(c, kLetterClass);
}

bool IsNameCharacter(char c) {
  return IsOf(c, kLetterClass | kDigitClass);
}

bool StartsNumber(char c) {
  return IsOf(c, kDigitClass | kNumberSignClass);
}

// The tag must also be one a client may send: "E0000" reads as a tag but gives nothing here.
std::optional<Tag> ReadableTag(std::string_view line) {
  auto tag = ParseTag(line.substr(0, std::min(line.size(), kTagLength)));
  if (tag && !IsClientTag(*tag)) return std::nullopt;
  return tag;
}

// The method name a faulty line starts with, for its error line.
std::string_view LeadingName(std::string_view line) {
  // A line of six characters or fewer has nothing at the method column, so the name is empty.
  if (line.size() <= kMethodColumn) return {};
  std::size_t end = kMethodColumn;
  // Dots are taken so a dotted name is reported whole: "00001 Tool.Goto(" gives "Tool.Goto".
  while (end < line.size() && (IsNameCharacter(line[end]) || line[end] == '.')) {
    ++end;
  }
  return line.substr(kMethodColumn, end - kMethodColumn);
}

// Why `line` is not a well-formed command, in the order of §8's checks: an
// illegal character anywhere, then the tag, the blank after it, and the rest.
LineFault CommandFault(std::string_view line) {
  const std::optional<Tag> tag = ReadableTag(line);
  // The method name is reported only when the tag is a client's and index 5 is a blank, so the
  // method column really holds the method.
  const bool laid_out = tag && line.size() > kTagLength && line[kTagLength] == ' ';
  // The character check comes first, so a line with both a bad tag and a control character reports
  // 0007, still carrying the tag when it is readable.
  if (!OnlyLegalCharacters(line)) {
    return LineFault{tag, error::kIllegalCharacter, laid_out ? LeadingName(line) : ""};
  }
  if (!tag) return LineFault{std::nullopt, error::kIllegalTag, {}};
  if (!laid_out) return LineFault{tag, error::kNoSpaceAtPos6, {}};
  return LineFault{tag, error::kProtocolError, LeadingName(line)};
}

// A number an int can hold (its fraction dropped).
bool FitsAnInt(const Value& value) {
  // The bounds are one beyond each limit and exclusive, so truncation toward zero still fits:
  // -2147483648.5 passes and casts to -2147483648.
  return value.kind == ValueKind::kNumber &&
         value.number > static_cast<double>(std::numeric_limits<int>::min()) - 1 &&
         value.number < static_cast<double>(std::numeric_limits<int>::max()) + 1;
}

std::optional<ErrorReport> ErrorFromData(std::span<const Value> data) {
  // An error line's data must be exactly one Error call with four arguments.
  if (data.size() != 1 || !data[0].IsCall("Error") || data[0].args.size() != 4) return std::nullopt;
  const auto& args = data[0].args;
  if (!FitsAnInt(args[0]) || !FitsAnInt(args[1])) return std::nullopt;
  ErrorReport report;
  report.severity = static_cast<int>(args[0].number);
  report.number = static_cast<int>(args[1].number);
  // The method and text are copied from the arguments' text whatever their kind, so a name or a
  // number there is kept as written.
  report.method = std::string(args[2].text);
  report.text = std::string(args[3].text);
  return report;
}

}  // namespace

bool OnlyLegalCharacters(std::string_view line) {
  for (const char c : line) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

const char* LineParser::Start(std::string_view line, std::size_t column) {
  end_ = line.data() + line.size();
  // Only the levels the previous line used are cleared; clear keeps each vector's capacity for the
  // next line.
  for (std::size_t depth = 0; depth <= deepest_; ++depth) {
    levels_[depth].clear();
    argument_counts_[depth].clear();
  }
  deepest_ = 0;
  return line.data() + column;
}

const char* LineParser::SkipBlanks(const char* at) const {
  while (at != end_ && *at == ' ') ++at;
  return at;
}

// `end` is ')' or '\0' for the end of the line.
bool LineParser::AtListEnd(const char* at, char end) const {
  // With '\0' the list runs to the end of the line, as response data does.
  return end == '\0' ? at == end_ : at != end_ && *at == end;
}

// Name :== BasicName {"." BasicName}
const char* LineParser::ParseName(const char* first, std::string_view& name) const {
  const char* at = first;
  for (;;) {
    // Every segment must start with a letter, so "A." and "A..B" fail here at the segment after
    // the dot.
    if (at == end_ || !IsLetter(*at)) return nullptr;
    for (++at; at != end_ && IsNameCharacter(*at); ++at) {
    }
    if (at == end_ || *at != '.') break;
    ++at;
  }
  name = std::string_view(first, static_cast<std::size_t>(at - first));
  return at;
}

const char* LineParser::ParseNumber(const char* at, std::vector<Value>& items) const {
  double number = 0;
  const char* const after = ReadNumber(at, end_, number);
  if (after == nullptr) return nullptr;
  Value& value = items.emplace_back();
  value.text = std::string_view(at, static_cast<std::size_t>(after - at));
  value.number = number;
  return after;
}

// A string is the characters up to the next quote; they must be legal too.
const char* LineParser::ParseString(const char* at, std::vector<Value>& items) const {
  const char* const first = at + 1;
  // The first quote closes the string; there is no escape, so a string cannot contain a quote.
  const auto* close =
      static_cast<const char*>(std::memchr(first, '"', static_cast<std::size_t>(end_ - first)));
  if (close == nullptr) return nullptr;
  const std::string_view text(first, static_cast<std::size_t>(close - first));
  // Names, numbers and blanks accept only printable characters, so a string is the one place an
  // illegal character could otherwise get through.
  if (!OnlyLegalCharacters(text)) return nullptr;
  Value& value = items.emplace_back();
  value.kind = ValueKind::kString;
  value.text = text;
  return close + 1;
}

const char* LineParser::ParseArgument(const char* at, std::size_t depth) {
  std::vector<Value>& items = levels_[depth];
  const char c = *at;
  if (c == '"') return ParseString(at, items);
  // A digit, "+", "-" or "." goes to the number reader; a name cannot start with one of them.
  if (StartsNumber(c)) return ParseNumber(at, items);
  std::string_view name;
  const char* const after_name = ParseName(at, name);
  if (after_name == nullptr) return nullptr;
  at = SkipBlanks(after_name);
  if (at != end_ && *at == '(') {
    // The deepest level index is kMaxNesting, so a call whose arguments would go below it fails: a
    // call at depth 8 is rejected.
    if (depth + 1 >= kLevels) return nullptr;
    // Earlier calls at this depth already put their arguments in the level below, so only the
    // growth from here counts as this call's.
    const std::size_t arguments_before = levels_[depth + 1].size();
    at = ParseList(at + 1, ')', depth + 1);
    if (at == nullptr) return nullptr;
    // The count is pushed right before the call itself is added, so counts and calls at this depth
    // stay in the same order; nested calls push into the deeper depth's counts instead.
    argument_counts_[depth].push_back(
        static_cast<std::uint32_t>(levels_[depth + 1].size() - arguments_before));
    Value& call = items.emplace_back();
    call.kind = ValueKind::kCall;
    call.text = name;
    return at;
  }
  Value& value = items.emplace_back();
  value.text = name;
  // An event tag ("E" and four digits), else a name.
  value.kind = name[0] == 'E' && ReadTag(name, value.tag) ? ValueKind::kTag : ValueKind::kName;
  return after_name;
}

// Arguments separated by commas, added to the depth's level, up to `end`
// (')' is consumed); blanks are allowed around commas and before `end`.
const char* LineParser::ParseList(const char* at, char end, std::size_t depth) {
  // deepest_ records the lowest level reached, which bounds both Finish and the next Start's
  // clearing.
  deepest_ = std::max(deepest_, depth);
  at = SkipBlanks(at);
  if (!AtListEnd(at, end)) {
    for (;;) {
      if (at == end_) return nullptr;
      at = ParseArgument(at, depth);
      if (at == nullptr) return nullptr;
      at = SkipBlanks(at);
      if (AtListEnd(at, end)) break;
      // Anything after an argument but a comma or the list's end fails the line.
      if (at == end_ || *at != ',') return nullptr;
      at = SkipBlanks(at + 1);
    }
  }
  // For ')' the parenthesis is stepped over; for '\0' the cursor is already at the line's end.
  return end == '\0' ? at : at + 1;
}

// Each call's arguments are the next ones in the level below: the lists of
// a level follow one another in the order of their calls in the level above.
std::span<const Value> LineParser::Finish() {
  // A call at depth d always raised deepest_ to at least d + 1, so the deepest level holds no call
  // to link.
  for (std::size_t depth = 0; depth < deepest_; ++depth) {
    const Value* arguments = levels_[depth + 1].data();
    const std::uint32_t* count = argument_counts_[depth].data();
    for (Value& value : levels_[depth]) {
      if (value.kind != ValueKind::kCall) continue;
      // For "A(1,2), B(3)" at depth 0 the counts are [2, 1]: A gets level 1's items 0 and 1, B
      // gets item 2.
      value.args = {arguments, *count};
      arguments += *count++;
    }
  }
  return levels_[0];
}

// The command on a well-formed line; nothing for any fault, which
// CommandFault then tells apart.
std::optional<Command> LineParser::ReadCommand(std::string_view line) {
  // A command needs more than five characters, a blank at index 5 and a tag a client may send.
  Command command;
  if (line.size() <= kTagLength || line[kTagLength] != ' ' ||
      !ReadTag(line.substr(0, kTagLength), command.tag) || !IsClientTag(command.tag)) {
    return std::nullopt;
  }
  const char* at = ParseName(Start(line, kMethodColumn), command.method);
  if (at == nullptr) return std::nullopt;
  at = SkipBlanks(at);
  // A method with nothing after it, as in "00001 StartSession", has no arguments; anything else
  // must open a list.
  if (at != end_) {
    if (*at != '(') return std::nullopt;
    at = ParseList(at + 1, ')', 0);
    // Blanks may follow ')', but nothing else may.
    if (at == nullptr || SkipBlanks(at) != end_) return std::nullopt;
  }
  command.args = Finish();
  return command;
}

std::variant<Command, LineFault> LineParser::ParseCommand(std::string_view line) {
  if (std::optional<Command> command = ReadCommand(line)) return *command;
  return CommandFault(line);
}

std::optional<Response> LineParser::ParseResponse(std::string_view line) {
  constexpr std::size_t kKindColumn = kTagLength + 1;
  // A response needs at least the tag, a blank and the kind character: seven characters.
  if (line.size() < kKindColumn + 1 || line[kTagLength] != ' ') return std::nullopt;
  const std::optional<Tag> tag = ParseTag(line.substr(0, kTagLength));
  // When more follows the kind character, it must start with a blank.
  if (!tag || (line.size() > kKindColumn + 1 && line[kKindColumn + 1] != ' ')) return std::nullopt;
  Response response;
  response.tag = *tag;
  const char* const at = SkipBlanks(Start(line, kKindColumn + 1));
  switch (line[kKindColumn]) {
    case '&':
      response.kind = ResponseKind::kAck;
      // An "&" or "%" line may carry nothing but blanks after its kind.
      return at == end_ ? std::optional(response) : std::nullopt;
    case '%':
      response.kind = ResponseKind::kDone;
      return at == end_ ? std::optional(response) : std::nullopt;
    case '#':
      // A "#" line must carry at least one item.
      if (at == end_ || ParseList(at, '\0', 0) == nullptr) return std::nullopt;
      response.kind = ResponseKind::kData;
      response.data = Finish();
      return response;
    case '!': {
      // An empty "!" line parses here but fails ErrorFromData, whose data must hold exactly one
      // item.
      if (ParseList(at, '\0', 0) == nullptr) return std::nullopt;
      auto error = ErrorFromData(Finish());
      if (!error) return std::nullopt;
      response.kind = ResponseKind::kError;
      response.error = std::move(*error);
      return response;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace kenvar::ipp
