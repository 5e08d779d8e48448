#pragma once
// kenvar::Error: the numbered error every layer raises and reports, like the
// legacy error object. A description is either plain text or a string-table
// number with its arguments; the string tables (i18n) turn the latter into
// text when the error is shown, so this layer never depends on them.

#include <exception>
#include <string>
#include <vector>

namespace kenvar {

class Error : public std::exception {
 public:
  Error(long number, std::string source, std::string description);

  // An error whose description is string `string_number` of the language
  // tables, with its %0%.. placeholders filled from `arguments`.
  static Error FromString(long number, std::string source, long string_number,
                          std::vector<std::string> arguments = {});

  long Number() const { return number_; }
  const std::string& Source() const { return source_; }
  // The plain description; for a string-table error, the string number and
  // arguments until i18n resolves it (see i18n::DescribeError).
  const std::string& Description() const { return description_; }
  long StringNumber() const { return string_number_; }
  const std::vector<std::string>& Arguments() const { return arguments_; }
  bool HasStringDescription() const { return string_number_ != 0; }

  const char* what() const noexcept override { return what_.c_str(); }

 private:
  void UpdateWhat();

  long number_ = 0;
  std::string source_;
  std::string description_;
  long string_number_ = 0;
  std::vector<std::string> arguments_;
  std::string what_;
};

}  // namespace kenvar
