#pragma once
// The operator's acts at the machine, as operator-script actions: take a
// point by hand, retract the probe, jog it, answer the remote control unit
// and the jog box. A point that finds no surface fails the run, as an
// expectation would: the script is wrong about the part.
//
//   MachineActions machine(host);
//   op.Add(machine.TakePoint()).When(ui::CommandPosted("QU @Start point@,$C"));
//   op.Add(machine.Retract(5));
//   op.Add(machine.AnswerRcu("D")).When(ui::CommandPosted("G$ @DPR@,@Record@"));

#include <memory>
#include <string>

#include "sim/host/sim_host.h"
#include "ui/operator_script.h"

namespace kenvar::sim {

class MachineActions {
 public:
  explicit MachineActions(std::weak_ptr<SimHost> host) : host_(std::move(host)) {}

  ui::Action TakePoint(Vec3 direction = {0, 0, -1}) const;
  ui::Action Retract(double distance) const;
  ui::Action MoveTo(Vec3 position) const;
  ui::Action AnswerRcu(std::string answer) const;
  ui::Action AnswerJogBox(JogAnswer answer) const;
  // The host aborts the next command it starts (LastAbortStatus, S0 -9).
  ui::Action AbortFromHost() const;

 private:
  ui::Action On(std::string what, std::function<std::string(SimHost&)> act) const;

  std::weak_ptr<SimHost> host_;
};

}  // namespace kenvar::sim
