/*
 * Builds operator-script actions through On, which holds the host only weakly. When an action
 * runs, it locks the host and returns its act's message, or "the host has closed" once the host is
 * gone. An empty message means the act succeeded; a non-empty one, such as TakePoint's when no
 * surface is found, fails the run. Each act's arguments are captured by value, so an action can
 * run long after it was built.
 */
#include "sim/operator/machine_actions.h"

namespace kenvar::sim {

ui::Action MachineActions::On(std::string what, std::function<std::string(SimHost&)> act) const {
  return ui::Action{std::move(what), nullptr, [host = host_, act = std::move(act)] {
                      auto shared = host.lock();
                      // The lock happens at run time, not when the action is built, so a script
                      // may outlive the host.
                      return shared ? act(*shared) : std::string("the host has closed");
                    }};
}

ui::Action MachineActions::TakePoint(Vec3 direction) const {
  return On("take a point at the machine", [direction](SimHost& host) {
    return host.OperatorTakePoint(direction) ? std::string()
                                             : std::string("the probe found no surface");
  });
}

ui::Action MachineActions::Retract(double distance) const {
  return On("retract the probe", [distance](SimHost& host) {
    host.OperatorRetract(distance);
    return std::string();
  });
}

ui::Action MachineActions::MoveTo(Vec3 position) const {
  return On("move the probe", [position](SimHost& host) {
    host.OperatorMoveTo(position);
    return std::string();
  });
}

ui::Action MachineActions::AnswerRcu(std::string answer) const {
  // The description is built before answer is moved into the lambda; built after the move, it
  // would name an empty answer.
  std::string what = "answer the remote control unit with " + answer;
  return On(std::move(what), [answer = std::move(answer)](SimHost& host) {
    host.OperatorAnswerRcu(answer);
    return std::string();
  });
}

ui::Action MachineActions::AnswerJogBox(JogAnswer answer) const {
  return On("answer the jog box", [answer](SimHost& host) {
    host.OperatorAnswerJogBox(answer);
    return std::string();
  });
}

ui::Action MachineActions::AbortFromHost() const {
  return On("abort the next command from the host", [](SimHost& host) {
    // Only a fault flag is set here; the host acts on it when it starts its next command.
    host.GetFaults().host_abort_next = true;
    return std::string();
  });
}

}  // namespace kenvar::sim
