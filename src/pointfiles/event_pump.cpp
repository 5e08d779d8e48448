#include "pointfiles/event_pump.h"

#include <utility>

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
  if (pump) pump();
}

void SetEventPump(EventPump pump) {
  Pump() = std::move(pump);
}

}  // namespace kenvar::pointfiles
