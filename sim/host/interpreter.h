#pragma once
// The command interpreter of the simulated host: runs one command text
// against the host's state and says how it ended. A command that needs the
// operator (a point taken by hand, an answer on the remote control unit or
// the jog box) ends in a wait; the host runs it again when the operator has
// acted, and it then takes the answer and completes. "AG" commands are the
// host's own business (they start companion agents) and are not run here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sim/host/host_core.h"

namespace kenvar::sim {

// S0 values of the simulated host besides 0, -91 (missed surface) and -40
// (touch failed).
inline constexpr long kStatusUnknownCommand = -1;
inline constexpr long kStatusMalformed = -2;
inline constexpr long kStatusNotAvailable = -3;  // no DCC, no rotary table, RCU off line
inline constexpr long kStatusNothingTaken = -4;  // "RE" with no point taken
inline constexpr long kStatusUnknownTip = -5;
inline constexpr long kStatusHostAbort = -9;
inline constexpr long kStatusCompanionFailed = -10;
inline constexpr long kStatusMachineFailed = -11;  // the machine's error (its text the message)

enum class Wait {
  kNone,
  kPoint,      // "QU": a point taken by hand
  kRcuAnswer,  // "G$": an answer on the remote control unit
  kJogBox,     // "QP Q", "PB": an answer on the jog box
};

struct CommandOutcome;

// A command waiting for the machine's answer to its request. When the answer
// comes, the command's handler turns it into the outcome (registers, takes)
// and `answered`, which the host sets, goes on with the command.
struct MachineCall {
  cmm::RequestId request = 0;
  std::shared_ptr<CommandOutcome> outcome;  // set once answered
  std::function<void()> answered;
  // The answer did not come inside the request: the machine has taken its
  // own time, so a polled query adds no answer time of the controller's.
  bool answered_later = false;
};

struct [[nodiscard]] CommandOutcome {
  long status = 0;
  std::string message;  // the host's message when the command failed
  Wait wait = Wait::kNone;
  // Seconds the controller takes to answer a polled query (the machine's
  // query_time), so a loop polling it waits on the clock instead of spinning.
  double answer_time = 0;
  // Set while the machine has not answered the command's request yet.
  std::shared_ptr<MachineCall> machine;

  static CommandOutcome Fail(long status, std::string message) {
    return {status, std::move(message), Wait::kNone, 0, nullptr};
  }
  static CommandOutcome Waiting(Wait wait) { return {0, {}, wait, 0, nullptr}; }
  // A polled query's answer: success after the machine's query time.
  static CommandOutcome Answered(const HostCore& core) {
    return {0, {}, Wait::kNone, core.machine.Settings().query_time, nullptr};
  }
};

// Asks the machine through `request` (given the answer's callback, it makes
// the request and returns its id); `answered` turns the machine's answer into
// the command's outcome. That outcome when the machine answered at once, else
// an outcome that waits for the machine (`machine` set).
using MachineRequest = std::function<cmm::RequestId(cmm::Done)>;
using MachineAnswered = std::function<CommandOutcome(HostCore&, const cmm::Answer&)>;
CommandOutcome AskMachine(HostCore& core, const MachineRequest& request, MachineAnswered answered);

// Runs `text`; when it ends (no wait, the machine has answered) S0 holds its
// status.
CommandOutcome ExecuteCommand(HostCore& core, std::string_view text);

}  // namespace kenvar::sim
