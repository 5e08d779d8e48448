/*
 * Turns a table file into a StringTable. ReadStringTable reads the whole file as bytes, and
 * ParseStringTable strips a leading byte order mark and splits the text on '\n'. Each line goes
 * with its 1-based number to TableParser, which validates, unescapes, cuts and adds the text.
 * Every rejected line becomes a TableProblem, and parsing carries on. The parser holds references
 * to the caller's file name and problem list, so it lives only within ParseStringTable.
 */
#include "i18n/string_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "i18n/utf8_text.h"
#include "platform/text_util.h"

namespace kenvar::i18n {

namespace {

using platform::TrimBlanks;

// The UTF-8 byte order mark; it is stripped only at the start of the contents.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The legacy loader read each string into a buffer of 1024 characters, so a
// text never grows past 1023; keeping the limit keeps long texts identical.
constexpr std::size_t kMaxTextCharacters = 1023;

// `\n` is a line break, `\t` a tab and `\\` a backslash; any other backslash
// stays as written.
std::string Unescape(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash as the last character has nothing to escape and is kept as written.
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        text += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    text += value[i];
  }
  return text;
}

std::optional<long> ParseNumber(std::string_view key) {
  // Keys longer than nine characters are refused, so any accepted number is at most 999999999.
  if (key.empty() || key.size() > 9) return std::nullopt;
  long number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  // from_chars accepts a leading '-', so it is refused here; trailing non-digits such as "12a"
  // fail the end check.
  if (error != std::errc{} || end != key.data() + key.size() || key.front() == '-') {
    return std::nullopt;
  }
  return number;
}

class TableParser {
 public:
  TableParser(const std::string& file_name, long range_base, std::vector<TableProblem>& problems)
      : file_name_(file_name), range_base_(range_base), problems_(problems) {}

  void ParseLine(std::string_view line, std::size_t line_number) {
    // Strips the carriage return, so files with CRLF line ends parse like LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = TrimBlanks(line);
    // Blank lines and lines whose first non-blank character is '#' are skipped without a report.
    if (content.empty() || content.front() == '#') return;
    if (!IsValidUtf8(line)) return Report(line_number, "the line is not valid UTF-8");
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      return Report(line_number, "expected <number>=<text>");
    }
    // Only the first '=' splits the line, so a text may contain '='. The key is trimmed, but the
    // text after '=' is kept as written, spaces included.
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    const auto number = ParseNumber(key);
    if (!number) return Report(line_number, fmt::format("\"{}\" is not a string number", key));
    // Example: in the file for base 113000, key 114000 is reported and dropped.
    if (*number < range_base_ || *number >= range_base_ + 1000) {
      return Report(line_number, fmt::format("string {} does not belong in this file", key));
    }
    AddText(*number, Unescape(line.substr(equals + 1)), line_number);
  }

  // Moves the table out, leaving the parser's table empty.
  StringTable Take() { return std::move(table_); }

 private:
  void AddText(long number, std::string text, std::size_t line_number) {
    // Anything after an embedded NUL is dropped; find returns npos when there is none, so min
    // keeps the whole text.
    text.resize(std::min(text.find('\0'), text.size()));
    // Keeps at most kMaxTextCharacters characters, as counted by CutToCharacters.
    text.resize(platform::CutToCharacters(text, kMaxTextCharacters).size());
    // Example: "113020=" yields an empty text, which is reported and not added.
    if (text.empty()) return Report(line_number, fmt::format("string {} is empty", number));
    // A duplicate keeps the first text. first_line_ records only successful adds, so the message
    // names the line that was kept.
    if (!table_.Add(number, std::move(text))) {
      return Report(line_number, fmt::format("string {} is already defined on line {}", number,
                                             first_line_[number]));
    }
    first_line_[number] = line_number;
  }

  void Report(std::size_t line_number, std::string message) {
    problems_.push_back({file_name_, line_number, std::move(message)});
  }

  // Refers to the caller's string, which must outlive the parser.
  const std::string& file_name_;
  long range_base_;
  std::vector<TableProblem>& problems_;
  StringTable table_;
  // Line of each number's first definition, used only for duplicate messages.
  std::map<long, std::size_t> first_line_;
};

}  // namespace

std::string TableProblem::ToString() const {
  if (line == 0) return fmt::format("{}: {}", file, message);
  return fmt::format("{}:{}: {}", file, line, message);
}

const std::string* StringTable::Find(long number) const {
  const auto found = texts_.find(number);
  return found == texts_.end() ? nullptr : &found->second;
}

std::vector<long> StringTable::Numbers() const {
  std::vector<long> numbers;
  numbers.reserve(texts_.size());
  for (const auto& entry : texts_) numbers.push_back(entry.first);
  // The unordered map gives no order, hence the sort.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool StringTable::Add(long number, std::string text) {
  return texts_.emplace(number, std::move(text)).second;
}

StringTable ParseStringTable(std::string_view contents, const std::string& file_name,
                             long range_base, std::vector<TableProblem>& problems) {
  if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
  TableParser parser(file_name, range_base, problems);
  std::size_t line_number = 0;
  while (!contents.empty()) {
    const auto end = contents.find('\n');
    parser.ParseLine(contents.substr(0, end), ++line_number);
    // A last line without '\n' is still parsed. A trailing '\n' adds no empty extra line, because
    // the loop stops when nothing is left.
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
  }
  return parser.Take();
}

std::optional<StringTable> ReadStringTable(const std::filesystem::path& path, long range_base,
                                           std::vector<TableProblem>& problems) {
  std::error_code error;
  // A missing file gives nothing and no problem, so LoadLibrary moves on to the next folder; the
  // error_code overload keeps this from throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) {
    problems.push_back({path.string(), 0, "the file could not be read"});
    return std::nullopt;
  }
  return ParseStringTable(contents.str(), path.string(), range_base, problems);
}

}  // namespace kenvar::i18n
