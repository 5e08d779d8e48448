#pragma once
// Lets pending user-interface events run while a file is read, so the host's
// completions and the operator's clicks are not held up by a long read. The
// event loop installs itself here; without it the pump does nothing.

#include <functional>

namespace kenvar::pointfiles {

using EventPump = std::function<void()>;

void PumpEvents();
// Installs the pump (an empty function: events are not pumped).
void SetEventPump(EventPump pump);

}  // namespace kenvar::pointfiles
