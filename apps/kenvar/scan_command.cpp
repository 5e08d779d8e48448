// kenvar scan target | unknown: the sub-command, its usage and options; the
// run itself is scan_run.cpp.
#include "scan_command.h"

#include <cstdio>
#include <variant>

#include "command_line.h"
#include "command_registry.h"

namespace kenvar::app {
namespace {

// The target usage line; Usage and the registration both join it with kUnknownUsage.
constexpr const char* kTargetUsage =
    "scan target --targets FILE --output FILE [--part SPEC] [--plane XY|YZ|ZX] [--inch] "
    "[--finish report|fit|plot] [--tol PLUS,MINUS] "
    "[--fit plane|line|circle|sphere|cylinder|cone|ellipse] [--comp off|int|ext] [--id TEXT] "
    "[--nocode] [--transcript FILE] [--results FILE.qif|.csv|.json] [--db URL] "
    "[--machine ipp://HOST[:PORT] [--home] [--ipp-log FILE]]";
constexpr const char* kUnknownUsage =
    "scan unknown --start X,Y,Z --normal I,J,K --end X,Y,Z --increment D --output FILE "
    "[--soft-probe] [--count N] [--altitude A] [--part SPEC] [--plane XY|YZ|ZX] [--inch] "
    "[--fit plane|line|circle|sphere|cylinder|cone|ellipse --comp off|int|ext] "
    "[--qdata PART,PIECE,R] [--transcript FILE] [--results FILE.qif|.csv|.json] [--db URL] "
    "[--machine ipp://HOST[:PORT] [--home] [--ipp-log FILE]]";

std::string Usage() {
  // The second usage line carries its own "kenvar " prefix.
  return std::string(kTargetUsage) + "\n       kenvar " + kUnknownUsage;
}

int RunScanCommand(const std::vector<std::string>& args) {
  CommandLine scan("scan", Usage());
  // The first argument picks the scan kind; no argument at all is a usage error.
  if (args.empty()) return scan.UsageError("say target or unknown");
  // Help is handed to the shared parser with only the flag; it prints the usage, and a missing
  // status becomes 0.
  if (args[0] == "--help" || args[0] == "-h") return scan.Parse({args[0]}).value_or(0);
  if (args[0] != "target" && args[0] != "unknown") {
    return scan.UsageError("unknown scan '" + args[0] + "' (target or unknown)");
  }
  const ScanKind kind = args[0] == "target" ? ScanKind::kTarget : ScanKind::kUnknown;
  const auto parsed = ParseScanOptions(kind, {args.begin() + 1, args.end()}, Usage());
  // An int alternative means the parser already printed help or a usage error, so no scan runs.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  return RunScan(std::get<ScanOptions>(parsed));
}

// Registers "scan" with both usage lines, its description and RunScanCommand as the entry point.
const CommandRegistration kRegistration{
    "scan", std::string(kTargetUsage) + "\n  " + kUnknownUsage,
    "run a whole target-file or unknown-contour scan on the simulated host with an operator who "
    "makes these choices; print the host's report and the instruction list",
    RunScanCommand};

}  // namespace
}  // namespace kenvar::app
