#include "ui/headless_event_loop.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kenvar::ui {

EventPump::Idled HeadlessPump::Idle(TimePoint next_due) {
  if (TakeOperatorTurn()) return {.events = true, .stuck = {}};
  if (next_due == TimePoint::max()) {
    return {.stuck =
                "deadlock: nothing is posted, no timer is pending and the operator script does "
                "not act"};
  }
  now_ = std::max(now_, next_due);
  return {};
}

bool HeadlessPump::EndOfPass() {
  return TakeOperatorTurn();
}

std::string HeadlessPump::Describe() const {
  if (!operator_reporter_) return "operator: (no operator script)";
  try {
    return "operator: " + operator_reporter_();
  } catch (const std::exception& e) {
    return std::string("operator: (the reporter failed: ") + e.what() + ")";
  }
}

void HeadlessPump::SetOperatorTurn(Turn turn) {
  operator_turn_ = turn ? std::make_shared<Turn>(std::move(turn)) : nullptr;
}

void HeadlessPump::OfferOperatorTurn() {
  if (!Loop().Stuck()) TakeOperatorTurn();
}

bool HeadlessPump::TakeOperatorTurn() {
  operator_wake_ = false;
  if (!operator_turn_) return false;
  const std::shared_ptr<Turn> turn = operator_turn_;  // the script may detach itself
  return Loop().Guarded(*turn);
}

HeadlessEventLoop::HeadlessEventLoop(Budget budget)
    : HeadlessEventLoop(std::make_unique<HeadlessPump>(), budget) {}

HeadlessEventLoop::HeadlessEventLoop(std::unique_ptr<HeadlessPump> pump, Budget budget)
    : EventLoop(std::move(pump), budget), pump_(static_cast<HeadlessPump&>(Pump())) {}

OperatorTurns* OperatorTurnsOf(EventLoop& loop) {
  return dynamic_cast<OperatorTurns*>(&loop.Pump());
}

void OfferOperatorTurn() {
  if (OperatorTurns* turns = OperatorTurnsOf(Loop())) turns->OfferOperatorTurn();
}

ScopedHeadlessLoop::ScopedHeadlessLoop(HeadlessEventLoop::Budget budget)
    : loop_(std::make_shared<HeadlessEventLoop>(budget)), previous_(InstallLoop(loop_)) {}

ScopedHeadlessLoop::~ScopedHeadlessLoop() {
  InstallLoop(std::move(previous_));
}

}  // namespace kenvar::ui
