/*
 * Serves the DME's machine methods by name from a table filled once by the motion, query and tool
 * registration functions, and gives handlers helpers that check argument shapes and format flag
 * data.
 */
#include "ippserver/dme_commands.h"

#include <string>

namespace kenvar::ippserver {
namespace {

const CommandTable& Table() {
  // Built on first use; a function-local static is initialised once, even when several threads
  // call it.
  static const CommandTable table = [] {
    CommandTable t;
    AddMotionCommands(t);
    AddQueryCommands(t);
    AddToolCommands(t);
    return t;
  }();
  return table;
}

}  // namespace

CommandHandler FindDmeCommand(std::string_view method) {
  const auto found = Table().find(method);
  // nullptr leads Execute to answer that the method is unsupported.
  return found == Table().end() ? nullptr : found->second;
}

std::optional<std::vector<double>> ArgumentNumbers(std::span<const ipp::Value> args,
                                                   std::size_t count) {
  // The count must match exactly: IJK(0, 0) asked for 3 numbers gives nullopt.
  if (args.size() != count) return std::nullopt;
  std::vector<double> numbers;
  numbers.reserve(count);
  for (const ipp::Value& arg : args) {
    if (arg.kind != ipp::ValueKind::kNumber) return std::nullopt;
    numbers.push_back(arg.number);
  }
  return numbers;
}

std::optional<std::vector<double>> CallNumbers(const ipp::Value& call, std::size_t count) {
  // A plain number or name is not a call and gives nullopt.
  if (call.kind != ipp::ValueKind::kCall) return std::nullopt;
  return ArgumentNumbers(call.args, count);
}

std::optional<std::string_view> SingleString(const ipp::Command& command) {
  if (command.args.size() != 1 || command.args[0].kind != ipp::ValueKind::kString) {
    return std::nullopt;
  }
  return command.args[0].text;
}

std::string FlagData(std::string_view name, bool value) {
  std::string data(name);
  // FlagData("IsHomed", true) gives "IsHomed(1)".
  data += value ? "(1)" : "(0)";
  return data;
}

}  // namespace kenvar::ippserver
