#include "pointfiles/event_pump.h"

#include <utility>

#include "ui/event_loop.h"

namespace kenvar::pointfiles {

namespace {

EventPump& Pump() {
  static EventPump pump;
  return pump;
}

}  // namespace

void PumpEvents() {
  // A copy, because an event may install another pump while this one runs.
  const EventPump pump = Pump();
  if (pump) {
    pump();
  } else {
    ui::Loop().DoEvents();
  }
}

void SetEventPump(EventPump pump) {
  Pump() = std::move(pump);
}

}  // namespace kenvar::pointfiles
