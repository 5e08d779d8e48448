/*
 * Builds list commands and renders any command as one line of text for transcripts.
 */
#include "host/command.h"

namespace kenvar::host {

Command Command::List(std::vector<std::string> texts) {
  Command command;
  command.texts_ = std::move(texts);
  command.is_list_ = true;
  return command;
}

Command Command::List(std::initializer_list<std::string> texts) {
  return List(std::vector<std::string>(texts));
}

const std::string& Command::First() const {
  // A function-local static keeps the returned reference valid when the list is empty.
  static const std::string empty;
  return texts_.empty() ? empty : texts_.front();
}

std::string Command::Describe() const {
  // A single text is shown bare; a list of "a" and "b" becomes "[a | b]", and an empty list
  // becomes "[]".
  if (!is_list_) return First();
  std::string line = "[";
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (i > 0) line += " | ";
    line += texts_[i];
  }
  return line + "]";
}

}  // namespace kenvar::host
