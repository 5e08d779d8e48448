#pragma once
// Operator turns: how a scripted operator (ui/operator_script.h) acts in a
// headless run. Only the headless pump has them; on the desktop the operator
// is a person and acts through Qt's own events.

#include <functional>

#include "ui/event_loop.h"

namespace kenvar::ui {

class OperatorTurns {
 public:
  // Returns true when the operator did something (so the loop looks again).
  using Turn = std::function<bool()>;

  virtual ~OperatorTurns() = default;

  // The operator script's turn; the pump offers it whenever the loop is idle
  // (before its clock jumps to the next timer).
  virtual void SetOperatorTurn(Turn turn) = 0;
  // Offers the operator a turn now (a host does this after a completion).
  virtual void OfferOperatorTurn() = 0;
  // Asks for an operator turn at the end of the current pass (an event an
  // operator step may be waiting for was raised). Never runs the turn inline.
  virtual void RequestOperatorTurn() = 0;
  // Describes what the operator script waits for, for stuck-run reports.
  virtual void SetOperatorReporter(EventLoop::StateReporter reporter) = 0;
};

// The operator turns of `loop`, or nullptr when its pump has none.
OperatorTurns* OperatorTurnsOf(EventLoop& loop);

// Offers the installed loop's operator a turn, where a scripted one plays.
void OfferOperatorTurn();

}  // namespace kenvar::ui
