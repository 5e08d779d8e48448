#pragma once
// Walks the lines of a file buffer. A line ends with CR LF, LF or a lone CR;
// all read the same. A last line without a line end is still a line, and a
// line end at the very end does not start an empty one.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kenvar::pointfiles {

class LineCursor {
 public:
  explicit LineCursor(std::string_view text, std::size_t start = 0)
      : text_(text), position_(start) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  // Bytes consumed so far (the start of the next line).
  std::size_t Position() const { return position_; }

  // The next line without its line end; false at the end of the text.
  bool Next(std::string_view& line) {
    if (AtEnd()) return false;
    const char* begin = text_.data() + position_;
    const std::size_t left = text_.size() - position_;
    const void* newline = std::memchr(begin, '\n', left);
    std::size_t length =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : left;
    std::size_t consumed = newline ? length + 1 : length;
    if (const void* cr = std::memchr(begin, '\r', length)) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
      if (at + 1 < length || !newline) consumed = at + 1;  // a lone CR ends the line
      length = at;
    }
    line = std::string_view(begin, length);
    position_ += consumed;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t position_;
};

}  // namespace kenvar::pointfiles
