/*
 * Puts the simulated machine behind the machine interface. Every request acts on sim::Machine at
 * once, and Answer then stamps the probe position and assigns a fresh request id. Answer either
 * calls `done` before returning or starts a loop timer for the travel time. Pending ids map to
 * their timers in `travelling_`. Cancel and the destructor stop those timers, so a cancelled
 * request's `done` never runs.
 */
#include "sim/machine/simulated_machine.h"

#include "host/common_data.h"

namespace kenvar::sim {
namespace {

// Any status other than zero or a missed surface is reported as failed, with an error text.
cmm::Answer TouchAnswer(const TouchResult& touch) {
  cmm::Answer answer;
  answer.point = touch.point;
  answer.travel = touch.travel;
  if (touch.status == host::kStatusMissedSurface) {
    answer.status = cmm::Status::kMissed;
  } else if (touch.status != 0) {
    answer.status = cmm::Status::kFailed;
    answer.error = "the touch failed";
  }
  return answer;
}

}  // namespace

SimulatedMachine::~SimulatedMachine() {
  // Stops every pending timer, so none can call back into this object after it is gone.
  for (const auto& [id, timer] : travelling_) ui::Loop().StopTimer(timer);
}

cmm::Station SimulatedMachine::Has() const {
  const MachineSettings& settings = machine_.Settings();
  return {.dcc = settings.dcc_available, .rotary_table = settings.rotary_table};
}

cmm::RequestId SimulatedMachine::MoveTo(const Vec3& target, std::optional<double> table_degrees,
                                        cmm::Done done) {
  if (table_degrees) machine_.RotateTo(*table_degrees);
  cmm::Answer answer;
  answer.travel = machine_.MoveTo(target);
  return Answer(std::move(answer), done);
}

cmm::RequestId SimulatedMachine::Touch(const Vec3& start, const Vec3& direction, double travel,
                                       cmm::Done done) {
  return Answer(TouchAnswer(machine_.Touch(start, direction, travel)), done);
}

cmm::RequestId SimulatedMachine::QueryPosition(cmm::Done done) {
  // Carries no travel, so the answer comes before this returns.
  return Answer({}, done);
}

// The simulation touches with the active tip of the settings, which the host
// keeps when the change is answered.
cmm::RequestId SimulatedMachine::ChangeTip(const cmm::ProbeTip&, cmm::Done done) {
  return Answer({}, done);
}

void SimulatedMachine::Cancel(cmm::RequestId id) {
  const auto found = travelling_.find(id);
  if (found == travelling_.end()) return;
  ui::Loop().StopTimer(found->second);
  travelling_.erase(found);
}

cmm::RequestId SimulatedMachine::Answer(cmm::Answer answer, const cmm::Done& done) {
  // The id is taken even for an immediate answer. In that case `done` runs before the caller
  // receives the id.
  const cmm::RequestId id = next_request_++;
  // The position is the simulation's at request time, so a delayed answer reports where the probe
  // already is.
  answer.position = machine_.Position();
  const double speed = machine_.Settings().move_speed;
  if (answer.travel <= 0 || speed <= 0) {
    done(answer);
    return id;
  }
  // The travel time is travel divided by speed in seconds, times 1e6. For example, 50 mm at 100
  // mm/s gives 0.5 s, or 500000.
  const auto travel_time = ui::Duration(static_cast<long long>(answer.travel / speed * 1e6));
  travelling_[id] = ui::Loop().StartTimer(travel_time, false, [this, id, answer, done] {
    // The entry is erased before `done` runs, so a Cancel of this id made from inside `done` finds
    // nothing to stop.
    travelling_.erase(id);
    done(answer);
  });
  return id;
}

}  // namespace kenvar::sim
