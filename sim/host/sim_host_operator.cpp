// The operator at the machine: points taken by hand, retracts, jogging, and
// answers on the remote control unit and the jog box. Each act is kept on
// the operator desk until a command takes it; a command waiting for the
// operator is run again after every act.
#include "sim/host/sim_host.h"
#include "ui/transcript.h"

namespace kenvar::sim {

bool SimHost::OperatorTakePoint(Vec3 direction, double travel) {
  Machine& machine = core_->machine;
  const TouchResult touch = machine.Touch(machine.Position(), direction, travel);
  ui::RecordEvent("operator", {{"act", "take point"}, {"status", touch.status}});
  if (touch.status != 0) return false;
  core_->desk.taken_point = touch.point;
  core_->desk.last_normal = touch.point.normal;
  // The probe rests on the surface until the operator retracts it.
  machine.MoveTo(touch.point.centre);
  OperatorActed();
  return true;
}

void SimHost::OperatorRetract(double distance) {
  ui::RecordEvent("operator", {{"act", "retract"}, {"distance", distance}});
  Machine& machine = core_->machine;
  machine.MoveTo(machine.Position() + core_->desk.last_normal * distance);
  OperatorActed();
}

void SimHost::OperatorMoveTo(const Vec3& position) {
  ui::RecordEvent("operator", {{"act", "move"}});
  core_->machine.MoveTo(position);
  OperatorActed();
}

void SimHost::OperatorAnswerRcu(std::string answer) {
  ui::RecordEvent("operator", {{"act", "remote control unit"}, {"answer", answer}});
  core_->desk.rcu_answers.push_back(std::move(answer));
  OperatorActed();
}

void SimHost::OperatorAnswerJogBox(JogAnswer answer) {
  static constexpr const char* kNames[] = {"no point", "moved", "point"};
  ui::RecordEvent("operator", {{"act", "jog box"}, {"answer", kNames[static_cast<int>(answer)]}});
  core_->desk.jog_answers.push_back(answer);
  OperatorActed();
}

void SimHost::OperatorActed() {
  bool waiting = false;
  for (auto& slot : slots_) {
    if (slot->queue.empty() || slot->queue.front().wait == Wait::kNone) continue;
    ForgetWait(slot->queue.front());
    waiting = true;
  }
  if (waiting) SchedulePump();
}

Wait SimHost::OperatorWait() const {
  for (const auto& slot : slots_) {
    if (!slot->queue.empty() && slot->queue.front().wait != Wait::kNone) {
      return slot->queue.front().wait;
    }
  }
  return Wait::kNone;
}

std::vector<std::string> SimHost::Waiting() const {
  static constexpr const char* kWhat[] = {"", "the operator to take a point",
                                          "an answer on the remote control unit",
                                          "an answer on the jog box"};
  std::vector<std::string> out;
  for (const auto& slot : slots_) {
    if (slot->queue.empty()) continue;
    const Pending& head = slot->queue.front();
    std::string what;
    if (head.wait != Wait::kNone) what = kWhat[static_cast<int>(head.wait)];
    if (head.companion) what = "its companion agent";
    if (head.stalled) what = "nothing: it never completes";
    if (head.moving) what = "the controller's answer";
    if (head.machine_call) what = "the machine to answer";
    if (what.empty()) continue;
    out.push_back("command " + std::to_string(head.id) + " \"" + head.command.Describe() +
                  "\" waits for " + what);
  }
  return out;
}

}  // namespace kenvar::sim
