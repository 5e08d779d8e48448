#pragma once
// One string table: the texts of one language and one range of a thousand
// numbers, read from a UTF-8 text file of `number=text` lines.
//
//   # a comment
//   113020=The wizard window could not be created.
//   113090=Clear W?\nThe move ...        (\n is a line break, \\ a backslash)
//
// A malformed line never stops the table from loading: it is skipped and
// reported with its file and line, so one typo loses one text, not a range.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kenvar::i18n {

struct TableProblem {
  std::string file;
  std::size_t line = 0;  // 1-based; 0 when the problem concerns the whole file
  std::string message;

  std::string ToString() const;
};

class StringTable {
 public:
  // The text of `number`, or nothing when the table has no such string.
  const std::string* Find(long number) const;
  std::size_t Size() const { return texts_.size(); }
  // Every number in the table, in ascending order.
  std::vector<long> Numbers() const;

  // Adds a text; false (and nothing changes) when the number is already there.
  bool Add(long number, std::string text);

 private:
  std::unordered_map<long, std::string> texts_;
};

// Parses the contents of a table file. `range_base` is the first number of
// the file's range (a multiple of 1000); numbers outside the range are
// reported, because no lookup would ever find them in this file.
StringTable ParseStringTable(std::string_view contents, const std::string& file_name,
                             long range_base, std::vector<TableProblem>& problems);

// Reads and parses a table file; nothing when the file cannot be read.
std::optional<StringTable> ReadStringTable(const std::filesystem::path& path, long range_base,
                                           std::vector<TableProblem>& problems);

}  // namespace kenvar::i18n
