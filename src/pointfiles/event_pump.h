#pragma once
// Lets pending user-interface events run while a file is read, so the host's
// completions and the operator's clicks are not held up by a long read. By
// default a pass of the process's event loop; tests may install their own.

#include <functional>

namespace kenvar::pointfiles {

using EventPump = std::function<void()>;

void PumpEvents();
// Installs the pump (an empty function restores the event loop's DoEvents).
void SetEventPump(EventPump pump);

}  // namespace kenvar::pointfiles
