#pragma once
// host::Command: what an agent posts to the host. Either one command text or
// a list of texts that the host runs in order as one command (one identifier,
// one completion).

#include <initializer_list>
#include <string>
#include <vector>

namespace kenvar::host {

class Command {
 public:
  Command() = default;
  Command(std::string text) : texts_{std::move(text)} {}
  Command(const char* text) : texts_{std::string(text)} {}
  // A list run as one command, even when it holds a single text.
  static Command List(std::vector<std::string> texts);
  static Command List(std::initializer_list<std::string> texts);

  bool IsList() const { return is_list_; }
  bool Empty() const { return texts_.empty(); }
  const std::vector<std::string>& Texts() const { return texts_; }
  // The text, or the first element of a list ("" for an empty list).
  const std::string& First() const;
  // One line for transcripts: the text, or "[a | b | c]" for a list.
  std::string Describe() const;

  friend bool operator==(const Command&, const Command&) = default;

 private:
  std::vector<std::string> texts_;
  bool is_list_ = false;
};

}  // namespace kenvar::host
