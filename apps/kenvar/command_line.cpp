/*
 * Parses one kenvar command's arguments against options registered beforehand: switches, checked
 * switches whose taker can refuse, and options that take a value. Every option stores a taker that
 * returns an empty string on success or a reason. Parse walks the arguments once, gives each
 * option to its taker and every other argument to the operand taker, and turns the first reason
 * into a usage message. given_ records the option names seen, which is how a repeat is caught.
 */
#include "command_line.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kenvar::app {
namespace {

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

bool LooksLikeOption(const std::string& arg) {
  // Only a leading double dash marks an option, so "-x" or a lone "-" goes to the operands.
  return arg.size() > 1 && arg[0] == '-' && arg[1] == '-';
}

// The message names the option even when the taker's text does not.
std::string Naming(const std::string& name, const std::string& why) {
  // E.g. name "--out" with "must not be empty" gives "--out: must not be empty"; a reason that
  // already contains "--out" is kept as it is.
  return why.find(name) == std::string::npos ? name + ": " + why : why;
}

}  // namespace

ValueTaker OneOperand(std::string& field, const std::string& what) {
  // The field is captured by reference, so it must outlive the taker.
  return [&field, what](const std::string& value) {
    // A second operand is refused, and the field keeps the first.
    if (!field.empty()) return "one " + what + " only, not also '" + value + "'";
    if (value.empty()) return what + " must not be empty";
    field = value;
    return std::string();
  };
}

CommandLine::CommandLine(std::string command, std::string usage)
    : command_(std::move(command)), usage_(std::move(usage)) {}

CommandLine& CommandLine::Switch(const std::string& name, std::function<void()> set, bool repeats) {
  options_.push_back({name, false, repeats, [set = std::move(set)](const std::string&) {
                        set();
                        return std::string();
                      }});
  return *this;
}

CommandLine& CommandLine::CheckedSwitch(const std::string& name,
                                        std::function<std::string()> take) {
  options_.push_back(
      {name, false, false, [take = std::move(take)](const std::string&) { return take(); }});
  return *this;
}

CommandLine& CommandLine::Value(const std::string& name, ValueTaker take, bool repeats) {
  options_.push_back({name, true, repeats, std::move(take)});
  return *this;
}

CommandLine& CommandLine::Operands(ValueTaker take) {
  operands_ = std::move(take);
  return *this;
}

const CommandLine::Option* CommandLine::Find(const std::string& name) const {
  const auto found = std::find_if(options_.begin(), options_.end(),
                                  [&](const Option& option) { return option.name == name; });
  return found == options_.end() ? nullptr : &*found;
}

std::string CommandLine::Take(const Option& option, const std::vector<std::string>& args,
                              std::size_t& i) {
  // The name is recorded even for a repeatable option; a repeat is refused only when repeats is
  // false.
  if (!given_.insert(option.name).second && !option.repeats) {
    return "option '" + option.name + "' given twice";
  }
  if (!option.takes_value) return option.take({});
  // Moves i onto the value, so Parse's loop resumes after it; an option given as the last argument
  // has no value.
  if (++i == args.size()) return "option '" + option.name + "' needs a value";
  if (args[i].empty()) return "option '" + option.name + "' needs a value, not an empty one";
  const std::string why = option.take(args[i]);
  return why.empty() ? why : Naming(option.name, why);
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args) {
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string why;
    // Help prints the usage and ends the parse with status 0, even after earlier arguments have
    // been taken.
    if (!options_end && IsHelp(arg)) {
      std::printf("usage: kenvar %s\n", usage_.c_str());
      return 0;
    }
    // After "--" every argument, even "--help" or "--x", goes to the operands.
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && LooksLikeOption(arg)) {
      const Option* option = Find(arg);
      why = option ? Take(*option, args, i) : "unknown option '" + arg + "'";
    } else if (!operands_) {
      why = "unexpected argument '" + arg + "'";
    } else {
      why = operands_(arg);
    }
    // The first reason stops the parse, and later arguments are never looked at.
    if (!why.empty()) return UsageError(why);
  }
  // nullopt means every argument was taken and the command goes on.
  return std::nullopt;
}

int CommandLine::UsageError(const std::string& why) const {
  std::fprintf(stderr, "kenvar %s: %s\nusage: kenvar %s\n", command_.c_str(), why.c_str(),
               usage_.c_str());
  return kUsageErrorStatus;
}

}  // namespace kenvar::app
