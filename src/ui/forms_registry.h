#pragma once
// The live forms of the process: found by name, the active form, the stack
// of modal forms, and form-level events for listeners (the operator script's
// guards, the presenter, transcripts).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::ui {

class Form;

enum class FormEvent {
  kCreated,
  kLoaded,
  kShown,
  kHidden,
  kActivated,
  kDeactivated,
  kUnloaded,
  kDestroyed
};

std::string_view FormEventName(FormEvent event);

class FormsRegistry {
 public:
  using Listener = std::function<void(Form& form, FormEvent event)>;

  // Every form that exists, in creation order.
  const std::vector<Form*>& All() const { return forms_; }
  // The most recently created loaded form with that name (without regard to
  // case), else the most recent one of that name; nullptr when none.
  Form* Find(std::string_view name) const;
  std::vector<Form*> Visible() const;
  Form* ActiveForm() const { return active_; }
  // The modal form on top, or nullptr.
  Form* TopModal() const { return modal_stack_.empty() ? nullptr : modal_stack_.back(); }

  // What shows, for stuck-run reports: the visible forms (modal ones
  // marked), the active form and its focused control.
  std::string Describe() const;

  int AddListener(Listener listener);
  void RemoveListener(int id);

  // Called by Form.
  void Register(Form* form);
  void Unregister(Form* form);
  void Activate(Form* form);
  // The form hid or unloaded: activates the form that was active before it.
  void Leave(Form* form);
  void PushModal(Form* form);
  void PopModal(Form* form);
  // A modal window that is no form (a file dialog) blocks every form.
  void PushForeignModal() { ++foreign_modal_; }
  void PopForeignModal() { --foreign_modal_; }
  bool ForeignModalShowing() const { return foreign_modal_ > 0; }
  void Raise(Form& form, FormEvent event);

 private:
  std::vector<Form*> forms_;
  std::vector<Form*> activation_order_;  // most recently active last
  std::vector<Form*> modal_stack_;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_id_ = 1;
  int foreign_modal_ = 0;
  Form* active_ = nullptr;
};

// The process's registry; created on first use, when it also adds its
// Describe() to every stuck-run report as the "screen" line.
FormsRegistry& Forms();

}  // namespace kenvar::ui
