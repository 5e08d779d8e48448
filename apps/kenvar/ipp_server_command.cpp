// kenvar ipp-server: serves the simulated CMM (the same part, tips, noise and
// surfaces as `kenvar host`) as an I++ DME server on TCP, until SIGINT or
// SIGTERM. Its first line is the port it listens on.
#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command_registry.h"
#include "ippserver/ipp_server.h"
#include "platform/error.h"
#include "platform/number_text.h"
#include "sim/machine/part.h"

namespace kenvar::app {
namespace {

// kUsage is both the usage line printed on a usage error and the usage shown in kenvar's command
// list.
constexpr const char* kUsage =
    "ipp-server [--bind ADDR] [--port N] [--part SPEC] [--speed MM_PER_S] [--fault SPEC]... "
    "[--log FILE]";

// The server the signal handler stops. It is set only while Run is in progress and reset
// afterwards, so a signal arriving after Run returns finds nullptr and does nothing.
ippserver::IppServer* running_server = nullptr;

void StopOnSignal(int) {
  if (running_server != nullptr) running_server->Stop();
}

// Writes the reason and the usage to standard error and returns 2, the exit status of every usage
// error in this command.
int UsageError(const std::string& why) {
  std::fprintf(stderr, "kenvar ipp-server: %s\nusage: kenvar %s\n", why.c_str(), kUsage);
  return 2;
}

bool IsNumericAddress(const std::string& text) {
  // One in6_addr buffer serves both calls, because it is large enough for an IPv4 address too.
  // inet_pton takes numeric text only, so a host name such as "localhost" is refused.
  in6_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1 ||
         inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

// The number after `option`, when it is one from `low` to `high`.
std::optional<double> NumberValue(const std::string& text, double low, double high) {
  const auto value = platform::ParseNumber(text, '.');
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// Parses the options; returns the exit status of a usage error, or -1.
int ParseArguments(const std::vector<std::string>& args, ippserver::ServerOptions& options) {
  // Every option takes a value, so arguments are consumed in pairs. A last argument with nothing
  // after it is refused before its name is checked, which is why one message covers both an
  // unknown option and a missing value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i + 1 >= args.size()) return UsageError("unknown option or missing value: " + arg);
    const std::string& value = args[++i];
    // Parsers further down (the part and fault specs) report bad text by throwing Error. The catch
    // turns that into a usage error that names the option.
    try {
      if (arg == "--bind") {
        if (!IsNumericAddress(value)) {
          return UsageError("--bind expects a numeric address such as 127.0.0.1 or ::1: " + value);
        }
        options.bind = value;
      } else if (arg == "--port") {
        const auto port = NumberValue(value, 0, 65535);
        // This refuses fractions: "80.5" parses to 80.5, the cast gives 80, and the inequality
        // rejects it. Port 0 is accepted; the port printed later comes from server.Port().
        if (!port || *port != static_cast<int>(*port)) {
          return UsageError("--port expects a port number from 0 to 65535: " + value);
        }
        options.port = static_cast<int>(*port);
      } else if (arg == "--part") {
        options.dme.part = sim::ParsePart(value);
      } else if (arg == "--speed") {
        const auto speed = NumberValue(value, 0, 1e6);
        if (!speed) return UsageError("--speed expects millimetres per second from 0: " + value);
        options.dme.speed = *speed;
      } else if (arg == "--fault") {
        ippserver::AddFault(options.dme.faults, value);
      } else if (arg == "--log") {
        options.log_path = value;
      } else {
        return UsageError("unknown option: " + arg);
      }
    } catch (const Error& error) {
      return UsageError(arg + ": " + error.Description());
    }
  }
  // -1 means every option was taken. The caller treats any status of 0 or more as an exit status.
  return -1;
}

int RunIppServer(const std::vector<std::string>& args) {
  ippserver::ServerOptions options;
  if (const int status = ParseArguments(args, options); status >= 0) return status;
  // The bind address is copied here because options is moved into the server on the next line.
  const std::string bind = options.bind;
  ippserver::IppServer server(std::move(options));
  // The port goes alone on the first line so a parent process can read it. The flush sends it at
  // once even when stdout is a fully buffered pipe.
  std::printf("%d\nkenvar ipp-server: I++ DME server of the simulated CMM on %s port %d\n",
              server.Port(), bind.c_str(), server.Port());
  std::fflush(stdout);
  // The pointer is set before the handlers are installed, so an installed handler always finds the
  // server.
  running_server = &server;
  // The struct is value-initialised, so the mask is empty and no flags such as SA_RESTART are set.
  struct sigaction action {};
  action.sa_handler = StopOnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Run blocks until Stop is called from the signal handler.
  server.Run();
  running_server = nullptr;
  return 0;
}

// The registration is constructed during static initialisation, which puts "ipp-server" in the
// registry that main searches.
CommandRegistration registration{
    "ipp-server", kUsage,
    "serve the simulated CMM as an I++ DME server on TCP (docs/ipp.md); the first line is the port",
    RunIppServer};

}  // namespace
}  // namespace kenvar::app
