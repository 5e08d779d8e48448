#pragma once
// What an operator can react to. Forms, dialogs and the host raise these
// events as they happen; an operator script listens and lets a step wait for
// one ("when frmMessageBox shows message 113092, answer Yes"). With nobody
// listening, raising an event costs next to nothing.

#include <functional>
#include <string>
#include <string_view>

namespace kenvar::ui {

// The kinds raised by the toolkit and the host; the subject follows each.
namespace operator_event {
inline constexpr std::string_view kFormShown = "form shown";               // form name
inline constexpr std::string_view kFormActivated = "form activated";       // form name
inline constexpr std::string_view kMessageShown = "message shown";         // string number
inline constexpr std::string_view kFileDialogShown = "file dialog shown";  // dialog title
inline constexpr std::string_view kCommandPosted = "command posted";       // command text
}  // namespace operator_event

struct OperatorEvent {
  std::string kind;
  std::string subject;
};

void RaiseOperatorEvent(std::string_view kind, std::string_view subject);

// Hears every event raised while it lives.
class OperatorEventListener {
 public:
  explicit OperatorEventListener(std::function<void(const OperatorEvent&)> on_event);
  ~OperatorEventListener();
  OperatorEventListener(const OperatorEventListener&) = delete;
  OperatorEventListener& operator=(const OperatorEventListener&) = delete;

 private:
  friend void RaiseOperatorEvent(std::string_view, std::string_view);
  std::function<void(const OperatorEvent&)> on_event_;
};

}  // namespace kenvar::ui
