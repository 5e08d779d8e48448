#pragma once
// The faults `kenvar ipp-server --fault SPEC` injects, so a client can prove
// it survives them. Commands are counted from 1 over the server's life, every
// line a client sends counting, whatever client sent it; each fault happens
// once.
//
//   miss:N           the Nth touch (PtMeas, or the first touch of a scan)
//                    finds no surface: error 1006 after the whole search
//   estop:N          emergency stop while the Nth command runs (half-way
//                    through its motion, at once when it does not move):
//                    "E0000 ! Error(3, 0500, ...)", the command and all
//                    pending ones end with 0006, ClearAllErrors is needed
//   drop:N           the connection is closed when the Nth command arrives
//   mute:N           from the Nth command on, nothing more is answered on
//                    that connection (it stays open)
//   slow:MS          every answer is late: MS milliseconds before a
//                    command's "&" and again before its "%"
//   slow:MS@N        the same for the Nth command only
//   error:NNNN@N     the Nth command ends with error NNNN of the §8 table
//                    (its severity and text) instead of running
//   unhomed          the machine starts unhomed: it moves only after Home()

#include <optional>
#include <string_view>
#include <vector>

namespace kenvar::ippserver {

struct InjectedError {
  int number = 0;
  long command = 0;
};

struct FaultPlan {
  std::optional<long> miss_touch;
  std::optional<long> estop_command;
  std::optional<long> drop_command;
  std::optional<long> mute_command;
  int slow_ms = 0;
  std::optional<long> slow_command;  // none: every command is slow
  std::vector<InjectedError> errors;
  bool unhomed = false;

  bool IsSlow(long command) const {
    return slow_ms > 0 && (!slow_command || *slow_command == command);
  }
  // The error injected into the Nth command, if any.
  std::optional<int> ErrorFor(long command) const;
};

// Adds one --fault SPEC to the plan; throws kenvar::Error naming what is
// wrong with it.
void AddFault(FaultPlan& plan, std::string_view spec);

}  // namespace kenvar::ippserver
