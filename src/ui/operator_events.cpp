#include "ui/operator_events.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kenvar::ui {
namespace {

std::vector<OperatorEventListener*>& Listeners() {
  static std::vector<OperatorEventListener*> listeners;
  return listeners;
}

}  // namespace

void RaiseOperatorEvent(std::string_view kind, std::string_view subject) {
  if (Listeners().empty()) return;
  const OperatorEvent event{std::string(kind), std::string(subject)};
  // The usual single listener is told without the copy below.
  if (Listeners().size() == 1) {
    Listeners().front()->on_event_(event);
    return;
  }
  // A listener may come or go while we tell the others.
  const std::vector<OperatorEventListener*> listeners = Listeners();
  for (OperatorEventListener* listener : listeners) {
    if (std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end()) {
      listener->on_event_(event);
    }
  }
}

OperatorEventListener::OperatorEventListener(std::function<void(const OperatorEvent&)> on_event)
    : on_event_(std::move(on_event)) {
  Listeners().push_back(this);
}

OperatorEventListener::~OperatorEventListener() {
  std::erase(Listeners(), this);
}

}  // namespace kenvar::ui
