// CSV actual point files, read as free-format list input: values separated by
// commas or line ends, three values a point whatever the line breaks.
#include <cmath>

#include "pointfiles/file_errors.h"
#include "pointfiles/file_number.h"
#include "pointfiles/format_bodies.h"

namespace kenvar::pointfiles {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

class ListInput {
 public:
  ListInput(std::string_view text, std::size_t start, const std::string& routine)
      : text_(text), position_(start), routine_(routine) {}

  std::size_t Position() const { return position_; }

  // Skips blanks and line ends; false when only they were left (blank lines
  // at the end of a file end the data).
  bool MoreData() {
    while (position_ < text_.size() && (IsBlank(text_[position_]) || IsLineEnd(text_[position_]))) {
      ++position_;
    }
    return position_ < text_.size();
  }

  // The next value. Line ends before it are skipped, so a line ending in ","
  // continues on the next line; an empty value between two commas is 0.
  double Next() {
    if (!MoreData()) throw FileError(kErrInputPastEnd, routine_);
    double value = 0;
    const std::size_t taken = ScanNumberPrefix(text_.substr(position_), value);
    if (taken != 0 && std::isfinite(value) && EndsValue(position_ + taken)) return value;
    return SlowValue();
  }

 private:
  // After a value only blanks may come before the "," or line end; the ","
  // is consumed, a line end stays for the next value.
  bool EndsValue(std::size_t at) {
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    if (at < text_.size() && !IsLineEnd(text_[at]) && text_[at] != ',') return false;
    position_ = (at < text_.size() && text_[at] == ',') ? at + 1 : at;
    return true;
  }

  // Empty and quoted values, and the error for anything else.
  double SlowValue() {
    std::size_t end = position_;
    while (end < text_.size() && text_[end] != ',' && !IsLineEnd(text_[end])) ++end;
    std::string_view token = text_.substr(position_, end - position_);
    while (!token.empty() && IsBlank(token.back())) token.remove_suffix(1);
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
      token = token.substr(1, token.size() - 2);
    }
    const double value = token.empty() ? 0.0 : FieldValue(token, routine_);
    position_ = (end < text_.size() && text_[end] == ',') ? end + 1 : end;
    return value;
  }

  std::string_view text_;
  std::size_t position_;
  const std::string& routine_;
};

}  // namespace

ReadOutcome ReadCsvRecords(ReaderFrame& frame) {
  ListInput input(frame.Text(), frame.Start(), frame.Routine());
  while (input.MoreData()) {
    auto& row = frame.NewActualRow();
    for (double& value : row) value = frame.Scale(input.Next());
    frame.AfterRecord(input.Position());
  }
  return ReadOutcome::kComplete;
}

}  // namespace kenvar::pointfiles
