// kenvar: command-line entry to Kenvar's agents on the simulated CMM host.
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: kenvar [--help | --version] COMMAND [ARGS...]\n"
    "\n"
    "Kenvar, the scanning plug-in of a CMM inspection host, run on its\n"
    "built-in simulated CMM.\n"
    "\n"
    "options:\n"
    "  --help       show this help\n"
    "  --version    show the version\n";

int PrintUsage(std::FILE* out) {
  std::fputs(kUsage, out);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return PrintUsage(stdout);
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") return PrintUsage(stdout);
  if (command == "--version") {
    std::printf("kenvar %s\n", KENVAR_VERSION);
    return 0;
  }
  std::fprintf(stderr, "kenvar: unknown command '%s'\n\n", argv[1]);
  return PrintUsage(stderr);
}
