#pragma once
// Nothing is destroyed while one of its methods is on the stack. The host may
// release an agent, or an agent a form, from inside a wait that runs within
// that object's own method; so every method that can wait, and every event
// dispatch, holds a strong reference to its object for the whole call:
//
//   void Agent::MainThread() {
//     const auto alive = KeepAlive(*this);
//     ...  // waits; the host may Terminate and release us meanwhile
//   }
//
// Work posted for later is bound to a weak reference and skipped when the
// object has gone:  Loop().Post(WhileAlive(weak_from_this(), [](Agent& a) {...}));

#include <memory>
#include <utility>

#include "ui/event_loop.h"

namespace kenvar::ui {

// A strong reference to `self` for the rest of the caller's scope; null (and
// needless) when `self` is not owned by a shared_ptr, e.g. a test's local.
template <class T>
[[nodiscard]] auto KeepAlive(T& self) {
  return self.weak_from_this().lock();
}

// A task that runs `fn(object)` while holding the object, or does nothing
// when the object was destroyed before the task ran.
template <class T, class Fn>
EventLoop::Task WhileAlive(std::weak_ptr<T> object, Fn fn) {
  return [object = std::move(object), fn = std::move(fn)]() mutable {
    if (const std::shared_ptr<T> alive = object.lock()) fn(*alive);
  };
}

// Posts `fn(object)` for the next pass, skipped if the object dies first.
template <class T, class Fn>
void PostTo(const std::shared_ptr<T>& object, Fn fn) {
  Loop().Post(WhileAlive(std::weak_ptr<T>(object), std::move(fn)));
}

}  // namespace kenvar::ui
