#include "ui/event_loop.h"

#include <utility>

#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

std::shared_ptr<EventLoop>& Installed() {
  static std::shared_ptr<EventLoop> loop;
  return loop;
}

}  // namespace

StuckRun::StuckRun(std::string report)
    : Error(0, "EventLoop", report), report_(std::move(report)) {}

EventLoop& Loop() {
  std::shared_ptr<EventLoop>& loop = Installed();
  if (!loop) loop = std::make_shared<HeadlessEventLoop>();
  return *loop;
}

std::shared_ptr<EventLoop> InstallLoop(std::shared_ptr<EventLoop> loop) {
  return std::exchange(Installed(), std::move(loop));
}

}  // namespace kenvar::ui
