#pragma once
// Sub-commands of the kenvar program. Each lives in its own source file and
// registers itself with a file-scope KENVAR_COMMAND(...) object, so adding a
// command touches no other file.

#include <functional>
#include <string>
#include <vector>

namespace kenvar::app {

// Handler receives the arguments after the command name; returns the exit status.
using CommandHandler = std::function<int(const std::vector<std::string>& args)>;

struct CommandInfo {
  std::string name;
  std::string usage;    // e.g. "points [--want-inch] [--file-inch] [--target] FILE"
  std::string summary;  // one line
  CommandHandler handler;
};

class CommandRegistration {
 public:
  CommandRegistration(std::string name, std::string usage, std::string summary,
                      CommandHandler handler);
};

const std::vector<CommandInfo>& RegisteredCommands();

}  // namespace kenvar::app
