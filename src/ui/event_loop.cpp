#include "ui/event_loop.h"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

std::shared_ptr<EventLoop>& Installed() {
  static std::shared_ptr<EventLoop> loop;
  return loop;
}

std::vector<std::pair<std::string, EventLoop::StateReporter>>& Reporters() {
  static std::vector<std::pair<std::string, EventLoop::StateReporter>> reporters;
  return reporters;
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

std::string Seconds(Duration span) {
  return fmt::format("{:.3f} s", span.count() / 1e6);
}

void RegisterStateReporter(std::string topic, EventLoop::StateReporter reporter) {
  Reporters().emplace_back(std::move(topic), std::move(reporter));
}

std::string RegisteredStateReports() {
  std::string lines;
  for (const auto& [topic, reporter] : Reporters()) {
    std::string text;
    try {
      text = reporter();
    } catch (const std::exception& e) {
      text = std::string("(the reporter failed: ") + e.what() + ")";
    }
    lines.append("\n").append(topic).append(": ").append(text);
  }
  return lines;
}

}  // namespace kenvar::ui
