// kenvar: command-line entry to Kenvar's agents on the simulated CMM host.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "command_registry.h"

namespace {

using kenvar::app::RegisteredCommands;

// Lists the commands in registry order. It returns 0 when help was asked for on stdout, and 2 when
// it follows an error on stderr.
int PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: kenvar [--help | --version] COMMAND [ARGS...]\n"
      "\n"
      "Kenvar, the scanning plug-in of a CMM inspection host, run on its\n"
      "built-in simulated CMM.\n"
      "\n"
      "options:\n"
      "  --help       show this help\n"
      "  --version    show the version\n",
      out);
  // The commands heading is printed only when at least one command is registered.
  if (!RegisteredCommands().empty()) std::fputs("\ncommands:\n", out);
  for (const auto& command : RegisteredCommands()) {
    std::fprintf(out, "  %s\n      %s\n", command.usage.c_str(), command.summary.c_str());
  }
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Running kenvar with no command shows the help and exits with 0.
  if (argc < 2) return PrintUsage(stdout);
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") return PrintUsage(stdout);
  if (name == "--version") {
    std::printf("kenvar %s\n", KENVAR_VERSION);
    return 0;
  }
  for (const auto& command : RegisteredCommands()) {
    if (command.name != name) continue;
    try {
      // The handler receives the arguments after the command name, and its return value becomes
      // the exit status. A std::exception that escapes it exits with 1, prefixed with the
      // command's name.
      return command.handler(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "kenvar %s: %s\n", argv[1], error.what());
      return 1;
    }
  }
  // An unknown command exits with 2, from PrintUsage on stderr.
  std::fprintf(stderr, "kenvar: unknown command '%s'\n\n", argv[1]);
  return PrintUsage(stderr);
}
