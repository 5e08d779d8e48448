#pragma once
// The line framing of a byte stream (§6.1–6.2): lines end with CR LF; a bare
// LF is taken as an end of line too (its line keeps no CR), as a lenient
// peer may send it. A CR anywhere else stays in the line, where the parser
// finds it an illegal character.
//
// A line longer than the limit is cut: its first `max_line_length`
// characters are kept, the rest up to its end of line is dropped as it
// arrives, and the line is marked too long. Memory therefore stays below
// about twice the limit whatever the peer sends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ipp/syntax.h"

namespace kenvar::ipp {

struct ReceivedLine {
  std::string_view text;  // valid until the next Feed or Next
  bool too_long = false;
  std::size_t length = 0;  // the whole line's length, what was dropped included
};

class LineSplitter {
 public:
  explicit LineSplitter(std::size_t max_line_length = kDefaultMaxLineLength);

  void Feed(std::string_view bytes);
  // The next complete line, or nothing until more bytes arrive. Call it
  // until it gives nothing after each Feed.
  std::optional<ReceivedLine> Next();
  // Bytes received and not yet returned as a line.
  std::size_t Pending() const { return buffer_.size() - start_; }
  void Clear();

 private:
  void Compact();
  void DropTail();

  std::size_t max_line_length_;
  std::string buffer_;
  std::size_t start_ = 0;    // where the next line begins in buffer_
  std::size_t scanned_ = 0;  // buffer_ before this holds no LF after start_
  std::size_t dropped_ = 0;  // characters of the current line dropped so far
  bool dropped_cr_ = false;  // the last of them was a CR (its LF may follow)
};

}  // namespace kenvar::ipp
