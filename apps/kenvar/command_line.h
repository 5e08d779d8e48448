#pragma once
// The one option parser of every kenvar sub-command: each command lists its
// options (a switch or an option with a value, given once unless it says it
// repeats) and what it takes as operands; the parser gives each value to its
// option in the order given. "--help" (or "-h") in an option's place prints
// the command's usage on standard output (exit 0); an unknown option, a
// repeated one, a missing or empty value, a refused value or operand is a
// usage error: the message names the option, the usage follows on standard
// error, exit 2.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kenvar::app {

inline constexpr int kUsageErrorStatus = 2;

// Takes an option's value or an operand: "" or why it is refused.
using ValueTaker = std::function<std::string(const std::string& value)>;

// Takes one operand into `field`; a second is refused, naming `what`.
ValueTaker OneOperand(std::string& field, const std::string& what);

class CommandLine {
 public:
  // `command` as the messages name it ("scan target"); `usage` the text
  // after "usage: kenvar " (lines after the first start with "       kenvar ").
  CommandLine(std::string command, std::string usage);

  // A switch, once, or as often as given when `repeats`.
  CommandLine& Switch(const std::string& name, std::function<void()> set, bool repeats = false);
  // A switch that may be refused where it stands ("" or why).
  CommandLine& CheckedSwitch(const std::string& name, std::function<std::string()> take);
  // An option with a value, once, or as often as given when `repeats`.
  CommandLine& Value(const std::string& name, ValueTaker take, bool repeats = false);
  // What the arguments that are no option mean (none are taken without).
  CommandLine& Operands(ValueTaker take);

  // Nothing when the command is to run; else the exit status after the
  // usage (help) or the usage error was printed.
  std::optional<int> Parse(const std::vector<std::string>& args);

  bool Given(const std::string& name) const { return given_.contains(name); }
  // Prints "kenvar COMMAND: why" and the usage on standard error; returns 2.
  int UsageError(const std::string& why) const;

 private:
  struct Option {
    std::string name;
    bool takes_value = false;
    bool repeats = false;
    ValueTaker take;
  };
  const Option* Find(const std::string& name) const;
  // "" or the usage error of one option and its value.
  std::string Take(const Option& option, const std::vector<std::string>& args, std::size_t& i);

  std::string command_;
  std::string usage_;
  std::vector<Option> options_;
  ValueTaker operands_;
  std::set<std::string> given_;
};

}  // namespace kenvar::app
