#include "ipp/line_splitter.h"

namespace kenvar::ipp {

LineSplitter::LineSplitter(std::size_t max_line_length) : max_line_length_(max_line_length) {}

void LineSplitter::Clear() {
  buffer_.clear();
  start_ = scanned_ = dropped_ = 0;
  dropped_cr_ = false;
}

void LineSplitter::Compact() {
  if (start_ == 0) return;
  buffer_.erase(0, start_);
  scanned_ -= start_;
  start_ = 0;
}

void LineSplitter::Feed(std::string_view bytes) {
  Compact();
  buffer_.append(bytes);
  // Drop what goes past the limit of a line that has no end yet, keeping
  // its first max_line_length_ characters and one more (a CR before the LF).
  const std::size_t keep = max_line_length_ + 1;
  if (buffer_.size() > keep && buffer_.find('\n') == std::string::npos) {
    DropTail();
  }
}

// Keeps the first max_line_length_ + 1 bytes of the unfinished line that
// fills the buffer and counts the rest as dropped.
void LineSplitter::DropTail() {
  const std::size_t keep = max_line_length_ + 1;
  dropped_cr_ = buffer_.back() == '\r';
  dropped_ += buffer_.size() - keep;
  buffer_.resize(keep);
  scanned_ = keep;
}

std::optional<ReceivedLine> LineSplitter::Next() {
  const char* data = buffer_.data();
  const std::size_t end = buffer_.find('\n', scanned_);
  if (end == std::string::npos) {
    scanned_ = buffer_.size();
    if (Pending() > max_line_length_ + 1) {
      Compact();
      DropTail();
    }
    return std::nullopt;
  }
  std::size_t length = end - start_;
  const bool cr_kept = length > 0 && data[end - 1] == '\r';
  if (cr_kept) --length;
  ReceivedLine line;
  line.length = length + dropped_ - (dropped_ > 0 && !cr_kept && dropped_cr_ ? 1 : 0);
  line.too_long = line.length > max_line_length_;
  line.text = std::string_view(data + start_, std::min(length, max_line_length_));
  start_ = scanned_ = end + 1;
  dropped_ = 0;
  dropped_cr_ = false;
  return line;
}

}  // namespace kenvar::ipp
