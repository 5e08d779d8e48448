/*
 * Keeps one list of sub-commands, filled as each CommandRegistration is constructed and re-sorted
 * by name after every addition; RegisteredCommands hands out that list read-only.
 */
#include "command_registry.h"

#include <algorithm>
#include <utility>

namespace kenvar::app {
namespace {

std::vector<CommandInfo>& Registry() {
  // A function-local static is built on first use, so registrations from other files' static
  // objects find it ready whatever their initialization order.
  static std::vector<CommandInfo> commands;
  return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(std::string name, std::string usage, std::string summary,
                                         CommandHandler handler) {
  auto& commands = Registry();
  commands.push_back({std::move(name), std::move(usage), std::move(summary), std::move(handler)});
  std::sort(commands.begin(), commands.end(),
            [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
}

const std::vector<CommandInfo>& RegisteredCommands() {
  return Registry();
}

}  // namespace kenvar::app
