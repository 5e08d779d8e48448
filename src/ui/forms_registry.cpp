/*
 * Keeps the live forms in registration order, along with the active form, the order forms were
 * activated in and the stack of modal forms. It broadcasts each lifecycle event to its listeners.
 * Activate and Leave move activation and run the forms' activate and deactivate hooks, keeping
 * both forms alive while those hooks run. Leave hands activation to the most recently activated
 * form that can still take input. Forms() returns the single registry and, on its first call,
 * registers Describe as the "screen" state report.
 */
#include "ui/forms_registry.h"

#include <algorithm>
#include <cctype>

#include "platform/text_util.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/lifetime.h"
#include "ui/operator_events.h"

namespace kenvar::ui {
namespace {

// Calls a copy, so a handler that reassigns or clears its own hook does not destroy the callable
// while it runs.
template <class Hook>
void Call(const Hook& hook) {
  if (hook) {
    auto copy = hook;
    copy();
  }
}

}  // namespace

std::string_view FormEventName(FormEvent event) {
  switch (event) {
    case FormEvent::kCreated:
      return "created";
    case FormEvent::kLoaded:
      return "loaded";
    case FormEvent::kShown:
      return "shown";
    case FormEvent::kHidden:
      return "hidden";
    case FormEvent::kActivated:
      return "activated";
    case FormEvent::kDeactivated:
      return "deactivated";
    case FormEvent::kUnloaded:
      return "unloaded";
    case FormEvent::kDestroyed:
      return "destroyed";
  }
  return "?";
}

// Searches case-insensitively from the newest form back. The newest loaded form of that name wins,
// else the newest unloaded one, else nullptr.
Form* FormsRegistry::Find(std::string_view name) const {
  Form* fallback = nullptr;
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
    if (!platform::EqualsIgnoreCase((*it)->Name(), name)) continue;
    if ((*it)->IsLoaded()) return *it;
    if (fallback == nullptr) fallback = *it;
  }
  return fallback;
}

std::vector<Form*> FormsRegistry::Visible() const {
  std::vector<Form*> result;
  for (Form* form : forms_) {
    if (form->Visible()) result.push_back(form);
  }
  return result;
}

// Lists the visible forms in registration order with markers, for example "forms showing: Main,
// Dlg (modal) (active, focus on OK)". A nonzero foreign_modal_ count adds "a file dialog".
std::string FormsRegistry::Describe() const {
  std::string text;
  for (const Form* form : forms_) {
    if (!form->Visible()) continue;
    text += text.empty() ? "" : ", ";
    text += form->Name();
    if (form->IsModal()) text += " (modal)";
    if (form == active_) {
      text += " (active";
      if (const Control* focus = form->ActiveControl())
        text += ", focus on " + focus->DisplayName();
      text += ")";
    }
  }
  if (foreign_modal_ > 0) text += text.empty() ? "a file dialog" : ", a file dialog";
  return text.empty() ? "no form shows" : "forms showing: " + text;
}

int FormsRegistry::AddListener(Listener listener) {
  listeners_.emplace_back(next_listener_id_, std::move(listener));
  return next_listener_id_++;
}

void FormsRegistry::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void FormsRegistry::Register(Form* form) {
  forms_.push_back(form);
  Raise(*form, FormEvent::kCreated);
}

void FormsRegistry::Unregister(Form* form) {
  // Raised before removal, so listeners still find the form in the registry's lists.
  Raise(*form, FormEvent::kDestroyed);
  std::erase(forms_, form);
  std::erase(activation_order_, form);
  std::erase(modal_stack_, form);
  if (active_ == form) active_ = nullptr;
}

void FormsRegistry::Activate(Form* form) {
  if (active_ == form) return;
  Form* previous = active_;
  active_ = form;
  // Moving the form to the end lets Leave's reverse walk meet the most recent activation first.
  std::erase(activation_order_, form);
  activation_order_.push_back(form);
  // Holds both forms, since the handlers may unload or release them.
  const auto keep_previous = previous != nullptr ? KeepAlive(*previous) : nullptr;
  const auto keep = KeepAlive(*form);
  if (previous != nullptr) {
    Raise(*previous, FormEvent::kDeactivated);
    Call(previous->on_deactivate);
  }
  // A Deactivate handler may already have activated another form.
  if (active_ != form) return;
  Raise(*form, FormEvent::kActivated);
  RaiseOperatorEvent(operator_event::kFormActivated, form->Name());
  Call(form->on_activate);
}

void FormsRegistry::Leave(Form* form) {
  std::erase(activation_order_, form);
  if (active_ != form) return;
  // Picks the most recently activated form that is visible, loaded and not blocked by a modal
  // form.
  for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it) {
    if ((*it)->Visible() && (*it)->IsLoaded() && !(*it)->IsBlockedByModal()) {
      Activate(*it);  // deactivates `form` first
      return;
    }
  }
  // No form can take over, so the leaving form is deactivated and none is active.
  active_ = nullptr;
  const auto keep = KeepAlive(*form);
  Raise(*form, FormEvent::kDeactivated);
  Call(form->on_deactivate);
}

void FormsRegistry::PushModal(Form* form) {
  modal_stack_.push_back(form);
}

void FormsRegistry::PopModal(Form* form) {
  // Removes only the last occurrence; std::next(it).base() turns the reverse iterator into the
  // forward iterator of the same element.
  auto it = std::find(modal_stack_.rbegin(), modal_stack_.rend(), form);
  if (it != modal_stack_.rend()) modal_stack_.erase(std::next(it).base());
}

void FormsRegistry::Raise(Form& form, FormEvent event) {
  if (listeners_.empty()) return;
  // Works from a copy, so a listener may add or remove listeners during the broadcast.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(form, event);
}

FormsRegistry& Forms() {
  static FormsRegistry registry;
  // Stuck-run reports of every loop list what shows.
  static const bool reporting = [] {
    RegisterStateReporter("screen", [] { return registry.Describe(); });
    return true;
  }();
  (void)reporting;
  return registry;
}

}  // namespace kenvar::ui
