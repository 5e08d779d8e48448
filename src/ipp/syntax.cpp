#include "ipp/syntax.h"

#include <charconv>

namespace kenvar::ipp {
namespace {

constexpr std::size_t kMethodColumn = kTagLength + 1;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool StartsNumber(char c) {
  return IsDigit(c) || c == '+' || c == '-' || c == '.';
}

// An event tag written as an argument: "E" and four digits.
bool LooksLikeTag(std::string_view name) {
  if (name.size() != kTagLength || name[0] != 'E') return false;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (!IsDigit(name[i])) return false;
  }
  return true;
}

std::optional<Tag> ReadableTag(std::string_view line) {
  auto tag = ParseTag(line.substr(0, std::min(line.size(), kTagLength)));
  if (tag && !IsClientTag(*tag)) return std::nullopt;
  return tag;
}

// The method name a faulty line starts with, for its error line.
std::string_view LeadingName(std::string_view line) {
  if (line.size() <= kMethodColumn) return {};
  std::size_t end = kMethodColumn;
  while (end < line.size() && (IsLetter(line[end]) || IsDigit(line[end]) || line[end] == '.')) {
    ++end;
  }
  return line.substr(kMethodColumn, end - kMethodColumn);
}

std::optional<ErrorReport> ErrorFromData(std::span<const Value> data) {
  if (data.size() != 1 || !data[0].IsCall("Error") || data[0].args.size() != 4) return std::nullopt;
  const auto& args = data[0].args;
  if (args[0].kind != ValueKind::kNumber || args[1].kind != ValueKind::kNumber) return std::nullopt;
  ErrorReport report;
  report.severity = static_cast<int>(args[0].number);
  report.number = static_cast<int>(args[1].number);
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

void LineParser::Start(std::string_view line, std::size_t pos) {
  line_ = line;
  pos_ = pos;
  values_.clear();
  ranges_.clear();
}

void LineParser::SkipBlanks() {
  while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
}

// Name :== BasicName {"." BasicName}
bool LineParser::ParseName(std::string_view& name) {
  const std::size_t start = pos_;
  for (;;) {
    if (AtEnd() || !IsLetter(line_[pos_])) return false;
    while (pos_ < line_.size() && (IsLetter(line_[pos_]) || IsDigit(line_[pos_]))) ++pos_;
    if (AtEnd() || line_[pos_] != '.') break;
    ++pos_;
  }
  name = line_.substr(start, pos_ - start);
  return true;
}

// Number :== ["+"|"-"]((Num{Num}["."]{Num}) | ("."Num{Num}))[Exponent]
bool LineParser::ParseNumber(Building& out) {
  const std::size_t start = pos_;
  if (line_[pos_] == '+' || line_[pos_] == '-') ++pos_;
  int digits = 0;
  while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_, ++digits;
  if (pos_ < line_.size() && line_[pos_] == '.') {
    ++pos_;
    while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_, ++digits;
  }
  if (digits == 0) return false;
  if (pos_ < line_.size() && (line_[pos_] == 'E' || line_[pos_] == 'e')) {
    ++pos_;
    if (pos_ < line_.size() && (line_[pos_] == '+' || line_[pos_] == '-')) ++pos_;
    int exponent_digits = 0;
    while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  const std::string_view text = line_.substr(start, pos_ - start);
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [end, status] = std::from_chars(first, text.data() + text.size(), out.value.number);
  if (status != std::errc() || end != text.data() + text.size()) return false;
  out.value.kind = ValueKind::kNumber;
  out.value.text = text;
  return true;
}

bool LineParser::ParseArgument(int depth, Building& out) {
  out = {};
  const char c = line_[pos_];
  if (c == '"') {
    const std::size_t close = line_.find('"', pos_ + 1);
    if (close == std::string_view::npos) return false;
    out.value.kind = ValueKind::kString;
    out.value.text = line_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    return true;
  }
  if (StartsNumber(c)) return ParseNumber(out);
  std::string_view name;
  if (!ParseName(name)) return false;
  out.value.text = name;
  const std::size_t after_name = pos_;
  SkipBlanks();
  if (!AtEnd() && line_[pos_] == '(') {
    if (depth >= kMaxNesting) return false;
    ++pos_;
    Range range;
    if (!ParseList(')', depth + 1, range)) return false;
    out.value.kind = ValueKind::kCall;
    out.first = range.first;
    out.count = range.count;
    return true;
  }
  pos_ = after_name;
  if (LooksLikeTag(name)) {
    out.value.kind = ValueKind::kTag;
    out.value.tag = *ParseTag(name);
  } else {
    out.value.kind = ValueKind::kName;
  }
  return true;
}

// Arguments separated by commas up to `end` (')' consumed, or '\0' for the
// end of the line); blanks are allowed around commas and before `end`.
bool LineParser::ParseList(char end, int depth, Range& range) {
  if (scratch_.size() <= static_cast<std::size_t>(depth)) scratch_.resize(depth + 1);
  scratch_[depth].clear();
  SkipBlanks();
  const auto at_end = [&] { return end == '\0' ? AtEnd() : !AtEnd() && line_[pos_] == end; };
  if (!at_end()) {
    for (;;) {
      if (AtEnd()) return false;
      Building item;
      if (!ParseArgument(depth, item)) return false;
      scratch_[depth].push_back(item);
      SkipBlanks();
      if (at_end()) break;
      if (AtEnd() || line_[pos_] != ',') return false;
      ++pos_;
      SkipBlanks();
    }
  }
  if (end != '\0') ++pos_;
  range.first = static_cast<std::uint32_t>(values_.size());
  range.count = static_cast<std::uint32_t>(scratch_[depth].size());
  for (const Building& item : scratch_[depth]) {
    values_.push_back(item.value);
    ranges_.push_back({item.first, item.count});
  }
  return true;
}

// Points each call at its arguments now that the values no longer move.
std::span<const Value> LineParser::Finish(const Range& top) {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (values_[i].kind == ValueKind::kCall) {
      values_[i].args = {values_.data() + ranges_[i].first, ranges_[i].count};
    }
  }
  return {values_.data() + top.first, top.count};
}

std::variant<Command, LineFault> LineParser::ParseCommand(std::string_view line) {
  if (!OnlyLegalCharacters(line)) {
    const std::optional<Tag> tag = ReadableTag(line);
    const bool laid_out = tag && line.size() > kTagLength && line[kTagLength] == ' ';
    return LineFault{tag, error::kIllegalCharacter, laid_out ? LeadingName(line) : ""};
  }
  const std::optional<Tag> tag = ReadableTag(line);
  if (!tag) return LineFault{std::nullopt, error::kIllegalTag, {}};
  if (line.size() <= kTagLength || line[kTagLength] != ' ') {
    return LineFault{tag, error::kNoSpaceAtPos6, {}};
  }
  const LineFault malformed{tag, error::kProtocolError, LeadingName(line)};
  Start(line, kMethodColumn);
  Command command;
  command.tag = *tag;
  if (!ParseName(command.method)) return malformed;
  SkipBlanks();
  Range args;
  if (!AtEnd()) {
    if (line_[pos_] != '(') return malformed;
    ++pos_;
    if (!ParseList(')', 0, args)) return malformed;
    SkipBlanks();
    if (!AtEnd()) return malformed;
  }
  command.args = Finish(args);
  return command;
}

std::optional<Response> LineParser::ParseResponse(std::string_view line) {
  constexpr std::size_t kKindColumn = kTagLength + 1;
  if (line.size() < kKindColumn + 1 || line[kTagLength] != ' ' || !OnlyLegalCharacters(line)) {
    return std::nullopt;
  }
  const std::optional<Tag> tag = ParseTag(line.substr(0, kTagLength));
  if (!tag || (line.size() > kKindColumn + 1 && line[kKindColumn + 1] != ' ')) return std::nullopt;
  Response response;
  response.tag = *tag;
  Start(line, kKindColumn + 1);
  SkipBlanks();
  switch (line[kKindColumn]) {
    case '&':
      response.kind = ResponseKind::kAck;
      return AtEnd() ? std::optional(response) : std::nullopt;
    case '%':
      response.kind = ResponseKind::kDone;
      return AtEnd() ? std::optional(response) : std::nullopt;
    case '#': {
      Range data;
      if (AtEnd() || !ParseList('\0', 0, data)) return std::nullopt;
      response.kind = ResponseKind::kData;
      response.data = Finish(data);
      return response;
    }
    case '!': {
      Range data;
      if (!ParseList('\0', 0, data)) return std::nullopt;
      auto error = ErrorFromData(Finish(data));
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
