#pragma once
// The simulated machine behind the machine interface. A move or touch acts on
// the simulation at once; its answer comes when the probe's travel has taken
// its time on the loop's clock at the machine's speed
// (MachineSettings::move_speed), so the host sees moves in flight as it would
// with a real machine. At speed 0 (the default) and for queries and tip
// changes the answer comes inside the request.

#include <map>

#include "cmm/machine.h"
#include "sim/machine/machine.h"
#include "ui/event_loop.h"

namespace kenvar::sim {

class SimulatedMachine final : public cmm::Machine {
 public:
  // `machine` must outlive this object.
  explicit SimulatedMachine(sim::Machine& machine) : machine_(machine) {}
  ~SimulatedMachine() override;
  SimulatedMachine(const SimulatedMachine&) = delete;
  SimulatedMachine& operator=(const SimulatedMachine&) = delete;

  cmm::Station Has() const override;
  Vec3 Position() const override { return machine_.Position(); }
  double TableAngle() const override { return machine_.RotaryAngle(); }
  // The simulation reads the host's motion from its settings.
  void UseMotion(const cmm::Motion&) override {}
  cmm::RequestId MoveTo(const Vec3& target, std::optional<double> table_degrees,
                        cmm::Done done) override;
  cmm::RequestId Touch(const Vec3& start, const Vec3& direction, double travel,
                       cmm::Done done) override;
  cmm::RequestId QueryPosition(cmm::Done done) override;
  cmm::RequestId ChangeTip(const cmm::ProbeTip& tip, cmm::Done done) override;
  void Cancel(cmm::RequestId id) override;

 private:
  // Answers now, or after the answer's travel has taken its time.
  cmm::RequestId Answer(cmm::Answer answer, const cmm::Done& done);

  sim::Machine& machine_;
  cmm::RequestId next_request_ = 1;
  std::map<cmm::RequestId, ui::TimerId> travelling_;
};

}  // namespace kenvar::sim
