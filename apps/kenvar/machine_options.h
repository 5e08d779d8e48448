#pragma once
// The options that put a real machine under a command's host instead of the
// simulated one: --machine ipp://HOST[:PORT] (a controller's I++ DME
// server), --home (home it when it is not homed) and --ipp-log FILE (every
// line sent and received, with time stamps). docs/machines.md.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cmm/machine.h"
#include "command_line.h"
#include "ippclient/ipp_machine.h"

namespace kenvar::app {

inline constexpr const char* kMachineUsage =
    "[--machine ipp://HOST[:PORT] [--home] [--ipp-log FILE]]";

struct MachineOptions {
  std::optional<ippclient::LinkOptions> link;  // --machine given
  bool home = false;
  std::string log_path;
};

// Adds the three options to `line`.
void AddMachineOptions(CommandLine& line, MachineOptions& options);
// After the parse: --home and --ipp-log need --machine. "" or why not.
std::string CheckMachineOptions(MachineOptions& options);
// The host's link (sim::SimHostOptions::link): none without --machine;
// else it opens the link on the run's loop, or throws kenvar::Error.
std::function<std::shared_ptr<cmm::Machine>()> MachineLink(const MachineOptions& options);

}  // namespace kenvar::app
