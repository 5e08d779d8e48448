#include "ui/event_loop.h"

#include <utility>

namespace kenvar::ui {

StuckRun::StuckRun(std::string report)
    : Error(0, "EventLoop", "the run is stuck"), report_(std::move(report)) {}

}  // namespace kenvar::ui
