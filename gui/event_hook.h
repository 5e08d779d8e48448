#pragma once
// A QObject event filter that calls a function: how a view hears events of
// a widget part (a list's viewport) without subclassing the widget.

#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace kenvar::gui {

class EventHook : public QObject {
 public:
  // `handle` returns true to stop the event.
  EventHook(QObject* watched, std::function<bool(QEvent*)> handle)
      : QObject(watched), handle_(std::move(handle)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handle_(event); }

 private:
  std::function<bool(QEvent*)> handle_;
};

}  // namespace kenvar::gui
