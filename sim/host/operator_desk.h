#pragma once
// What the operator at the machine has done and the host has not yet used:
// a point taken by hand, answers on the remote control unit, answers on the
// jog box. Operator actions may come before the command that asks for them
// (a script acts when the command is posted, before the host starts it), so
// answers wait here until a command takes them.

#include <deque>
#include <optional>
#include <string>

#include "sim/machine/machine.h"

namespace kenvar::sim {

// How the operator ended a jog-box wait.
enum class JogAnswer {
  kNoPoint,  // pressed done without taking a point
  kMoved,    // moved the probe and pressed done
  kPoint,    // took a point
};

struct OperatorDesk {
  std::optional<MeasuredPoint> taken_point;
  std::deque<std::string> rcu_answers;
  std::deque<JogAnswer> jog_answers;
  // "%&17=1": releases a pending jog-box wait (only while one is pending,
  // so a release that comes after its command was aborted ends nothing).
  bool jog_released = false;
  int jog_waiters = 0;  // commands waiting on the jog box (kept by the host)
  // Normal of the last surface the operator touched (retracts move along it).
  Vec3 last_normal{0, 0, 1};
};

}  // namespace kenvar::sim
