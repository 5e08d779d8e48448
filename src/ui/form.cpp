/*
 * Keeps a form's owned controls, its load, show and unload states and its window properties, and
 * raises the matching registry events, hooks and observer notifications. ShowModal pushes the form
 * on the registry's modal stack and runs nested passes of the event loop until the form hides or
 * unloads. Operator keys pass the modal check, then go to tab order, the default and cancel
 * buttons, the shared help hook, or the focused control. Handlers are called through copies of
 * their hooks, with a KeepAlive guard held. Every change is reported through NotifyChanged, which
 * also counts as loop progress while the form is visible.
 */
#include "ui/form.h"

#include <utility>

#include "platform/text_util.h"
#include "ui/control_error.h"
#include "ui/controls/command_button.h"
#include "ui/event_loop.h"
#include "ui/forms_registry.h"
#include "ui/keys.h"
#include "ui/lifetime.h"
#include "ui/operator_events.h"

namespace kenvar::ui {
namespace {

// A function-local static, so one help hook serves every form; SetHelpHook replaces it and F1 on
// any form calls it.
Form::HelpHook& HelpHookSlot() {
  static Form::HelpHook hook;
  return hook;
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {
  Forms().Register(this);
}

// Each control's back pointer is cleared first, so a control still held elsewhere sees no form
// rather than a destroyed one.
Form::~Form() {
  for (auto& control : controls_) control->form_ = nullptr;
  Forms().Unregister(this);
}

// --- controls ------------------------------------------------------------

void Form::Adopt(std::shared_ptr<Control> control, bool at_run_time) {
  // Names match ignoring case but the index must be equal, so adopting a second "Text1" with the
  // same index raises kAlreadyLoaded.
  if (FindControl(control->Name(), control->Index()) != nullptr) {
    RaiseUiError(error_number::kAlreadyLoaded, control->DisplayName());
  }
  // The new control copies the form's loaded state; its tab index is its position at the end of
  // the list (a fourth control gets 3), and its z order comes from a counter that is never reused.
  control->loaded_ = loaded_;
  control->loaded_at_run_time_ = at_run_time;
  control->tab_index_ = static_cast<int>(controls_.size());
  control->z_order_ = next_z_order_++;
  controls_.push_back(std::move(control));
  NotifyChanged(controls_.back().get(), "Added");
}

Control* Form::FindControl(std::string_view name, int index) const {
  for (const auto& control : controls_) {
    if (control->index_ == index && platform::EqualsIgnoreCase(control->name_, name))
      return control.get();
  }
  return nullptr;
}

Control& Form::RequireControl(std::string_view name, int index) const {
  Control* control = FindControl(name, index);
  if (control == nullptr) {
    RaiseUiError(error_number::kArrayElementMissing, name_,
                 "Control array element '" + std::string(name) + "(" + std::to_string(index) +
                     ")' doesn't exist");
  }
  return *control;
}

void Form::RaiseWrongKind(std::string_view name) {
  RaiseUiError(error_number::kInvalidCall, std::string(name), "control of another kind");
}

// Only indices of zero or more count as array elements; they come back sorted, e.g. elements added
// as 2 then 0 give {0, 2}.
std::vector<int> Form::ElementIndices(std::string_view name) const {
  std::vector<int> indices;
  for (const auto& control : controls_) {
    if (control->index_ >= 0 && platform::EqualsIgnoreCase(control->name_, name))
      indices.push_back(control->index_);
  }
  std::sort(indices.begin(), indices.end());
  return indices;
}

// An element loaded while the form is in design belongs to the design
// layout: it does not load the form and stays when the form unloads.
Control& Form::LoadElement(std::string_view name, int index) {
  // At run time the form loads first, so an element added to an unloaded form loads the whole
  // form.
  const bool design = InDesign();
  if (!design) Load();
  const auto indices = ElementIndices(name);
  if (indices.empty() || index < 0) {
    RaiseUiError(error_number::kArrayElementMissing, std::string(name));
  }
  if (FindControl(name, index) != nullptr) {
    RaiseUiError(error_number::kAlreadyLoaded,
                 std::string(name) + "(" + std::to_string(index) + ")");
  }
  // The clone comes from the lowest existing element: with elements 0 and 2, LoadElement(name, 5)
  // clones element 0.
  auto element = FindControl(name, indices.front())->CloneElement(index);
  // The reference is taken before the pointer moves into the list; the control itself keeps its
  // address.
  Control& ref = *element;
  Adopt(std::move(element), !design);
  if (!design) ref.OnLoad();
  return ref;
}

void Form::UnloadElement(std::string_view name, int index) {
  Control& control = RequireControl(name, index);
  // Elements from the design layout raise kCannotUnloadHere; only run-time elements can go.
  if (!control.loaded_at_run_time_) {
    RaiseUiError(error_number::kCannotUnloadHere, control.DisplayName());
  }
  ForgetControl(&control);
}

void Form::ForgetControl(Control* control) {
  // The focus, default and cancel pointers are cleared before anything else, so none is left
  // pointing at a removed control.
  if (active_control_ == control) active_control_ = nullptr;
  if (default_button_ == control) default_button_ = nullptr;
  if (cancel_button_ == control) cancel_button_ = nullptr;
  control->OnUnload();
  control->loaded_ = false;
  // Observers hear of the removal while the control is still in the list; the erase that follows
  // may drop the last reference to it.
  NotifyChanged(control, "Removed");
  std::erase_if(controls_, [control](const auto& c) { return c.get() == control; });
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> result;
  result.reserve(controls_.size());
  for (const auto& control : controls_) result.push_back(control.get());
  return result;
}

std::vector<Control*> Form::ControlsOfKind(ControlKind kind) const {
  std::vector<Control*> result;
  for (const auto& control : controls_) {
    if (control->kind_ == kind) result.push_back(control.get());
  }
  return result;
}

std::vector<Control*> Form::ChildrenOf(const Control* container) const {
  std::vector<Control*> result;
  for (const auto& control : controls_) {
    if (control->container_ == container) result.push_back(control.get());
  }
  return result;
}

// --- lifetime --------------------------------------------------------------

void Form::Load() {
  // A loaded form returns at once, so Show on a shown form does not run on_load again; the flags
  // are set before the handlers, so a handler calling Load returns too.
  if (loaded_) return;
  const auto keep = KeepAlive(*this);
  loaded_ = true;
  for (auto& control : controls_) control->loaded_ = true;
  Forms().Raise(*this, FormEvent::kLoaded);
  if (on_load) {
    // Calls a copy of the hook, so a handler that reassigns on_load does not destroy the function
    // it is running in.
    auto hook = on_load;
    hook();
  }
  // The control list is read after on_load, so controls that handler added also get OnLoad.
  for (auto& control : Controls()) control->OnLoad();
}

bool Form::Unload(int mode) {
  // Returns true for a form already unloaded or one whose unload is in progress, so an Unload from
  // inside an unload handler does nothing.
  if (!loaded_ || unloading_) return true;
  const auto keep = KeepAlive(*this);
  int cancel = 0;
  if (on_query_unload) {
    auto hook = on_query_unload;
    hook(cancel, mode);
  }
  // A non-zero cancel from either hook keeps the form loaded and returns false; on_unload runs
  // only if QueryUnload did not cancel.
  if (cancel != 0) return false;
  if (on_unload) {
    auto hook = on_unload;
    hook(cancel);
  }
  if (cancel != 0) return false;
  FinishUnload();
  return true;
}

void Form::FinishUnload() {
  // Set first so that Hide does not load the form again and a nested Unload returns at once.
  unloading_ = true;
  if (visible_) Hide();
  active_control_ = nullptr;
  std::vector<Control*> run_time;
  for (auto& control : controls_) {
    control->OnUnload();
    control->loaded_ = false;
    if (control->loaded_at_run_time_) run_time.push_back(control.get());
  }
  // Run-time controls are collected first and forgotten afterwards, because ForgetControl erases
  // from controls_, which the loop above walks; design controls stay in the list, unloaded.
  for (auto* control : run_time) ForgetControl(control);
  loaded_ = false;
  ReleaseReferences();
  unloading_ = false;
  Forms().Raise(*this, FormEvent::kUnloaded);
  NotifyChanged(nullptr, "Loaded");
}

void Form::Show() {
  Load();
  if (!visible_) {
    visible_ = true;
    Forms().Raise(*this, FormEvent::kShown);
    NotifyChanged(nullptr, "Visible");
    RaiseOperatorEvent(operator_event::kFormShown, name_);
  }
  // Activation is tried on every Show, not only the first, unless another form's modal blocks this
  // one.
  if (!IsBlockedByModal()) Forms().Activate(this);
}

void Form::ShowModal() {
  Load();
  if (visible_) {
    // Raises when the form is already visible, since the wait below would have nothing to end it
    // on.
    RaiseUiError(error_number::kInvalidCall, name_, "Form already displayed; can't show modally");
  }
  const auto keep = KeepAlive(*this);
  modal_ = true;
  // Pushed before Show, so IsBlockedByModal in Show finds this form on top and activates it.
  Forms().PushModal(this);
  try {
    Show();
    if (visible_ && loaded_) {
      // Nested loop passes run other work, timers and operator turns until the form hides or
      // unloads; a StuckRun thrown here reaches the catch below.
      Loop().WaitUntil([this] { return !visible_ || !loaded_; }, "modal form " + name_);
    }
  } catch (...) {
    // The modal flag and the stack entry are undone on both paths before the error leaves.
    modal_ = false;
    Forms().PopModal(this);
    throw;
  }
  modal_ = false;
  Forms().PopModal(this);
}

void Form::Hide() {
  // A hidden, unloaded form is loaded by Hide, except during FinishUnload, which hides the form
  // while unloading.
  if (!loaded_ && !unloading_) Load();
  if (!visible_) return;
  visible_ = false;
  // A modal form that hides stops blocking the others before the form it
  // came from is activated again.
  if (modal_) Forms().PopModal(this);
  Forms().Raise(*this, FormEvent::kHidden);
  NotifyChanged(nullptr, "Visible");
  Forms().Leave(this);
}

void Form::SetEnabled(bool enabled) {
  Set(enabled_, enabled, "Enabled");
}

bool Form::IsBlockedByModal() const {
  const Form* top = Forms().TopModal();
  // Blocked while a foreign modal shows, or while another form is on top of the modal stack.
  return Forms().ForeignModalShowing() || (top != nullptr && top != this);
}

bool Form::AcceptsInput() const {
  return loaded_ && visible_ && enabled_ && !IsBlockedByModal();
}

// --- window properties -----------------------------------------------------

void Form::SetCaption(std::string caption) {
  Set(caption_, std::move(caption), "Caption");
}
void Form::SetBorderStyle(int style) {
  // Values outside the range from border_style::kNone to kSizableToolWindow raise
  // kInvalidPropertyValue.
  if (style < border_style::kNone || style > border_style::kSizableToolWindow) {
    RaiseUiError(error_number::kInvalidPropertyValue, name_);
  }
  Set(border_style_, style, "BorderStyle");
}
void Form::SetControlBox(bool on) {
  Set(control_box_, on, "ControlBox");
}
void Form::SetMinButton(bool on) {
  Set(min_button_, on, "MinButton");
}
void Form::SetMaxButton(bool on) {
  Set(max_button_, on, "MaxButton");
}
void Form::SetShowInTaskbar(bool on) {
  Set(show_in_taskbar_, on, "ShowInTaskbar");
}
void Form::SetTopMost(bool on) {
  Set(top_most_, on, "TopMost");
}
void Form::SetHelpContextID(long id) {
  Set(help_context_id_, id, "HelpContextID");
}
void Form::SetMousePointer(int pointer) {
  Set(mouse_pointer_, pointer, "MousePointer");
}
void Form::SetFont(ui::Font font) {
  Set(font_, std::move(font), "Font");
}
void Form::SetBackColor(Color color) {
  Set(back_color_, color, "BackColor");
}

void Form::Move(int left, int top, int width, int height) {
  if (width < 0 || height < 0) RaiseUiError(error_number::kInvalidPropertyValue, name_);
  // Unchanged geometry returns without a notification; a negative width or height has already
  // raised.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  NotifyChanged(nullptr, "Geometry");
  // on_resize runs only when the size changed on a loaded form; a pure move notifies "Geometry"
  // and nothing else.
  if (resized && loaded_ && on_resize) {
    auto hook = on_resize;
    hook();
  }
}

FrameMetrics Form::FrameTwips() const {
  // The frame has a title bar when there is a caption or any of the three title buttons.
  const bool has_title = !caption_.empty() || control_box_ || min_button_ || max_button_;
  const auto px = Screen().Metrics().Frame(border_style_, has_title);
  const int tx = Screen().TwipsPerPixelX();
  const int ty = Screen().TwipsPerPixelY();
  // Pixels become twips per axis: a 4-pixel left border at 15 twips per pixel gives 60.
  return {px.left * tx, px.top * ty, px.right * tx, px.bottom * ty};
}

int Form::ClientWidth() const {
  const auto frame = FrameTwips();
  // Clamped at zero: a width of 100 twips with 60-twip side borders gives 0, not -20.
  return std::max(0, width_ - frame.left - frame.right);
}

int Form::ClientHeight() const {
  const auto frame = FrameTwips();
  return std::max(0, height_ - frame.top - frame.bottom);
}

void Form::SetScaleMode(ScaleMode mode) {
  Set(scale_mode_, mode, "ScaleMode");
}

double Form::ScaleWidth() const {
  // Converts the client width from twips into the form's scale mode; the last argument is false
  // for horizontal spans and true for vertical ones.
  return Screen().FromTwips(ClientWidth(), scale_mode_, false);
}

double Form::ScaleHeight() const {
  return Screen().FromTwips(ClientHeight(), scale_mode_, true);
}

double Form::ScaleX(double value, ScaleMode from, ScaleMode to) const {
  return Screen().ScaleX(value, from, to);
}

double Form::ScaleY(double value, ScaleMode from, ScaleMode to) const {
  return Screen().ScaleY(value, from, to);
}

double Form::TextWidth(std::string_view text) const {
  return Screen().FromTwips(Screen().TextWidth(font_, text), scale_mode_, false);
}

double Form::TextHeight(std::string_view text) const {
  return Screen().FromTwips(Screen().TextHeight(font_, text), scale_mode_, true);
}

void Form::ZOrder(int position) {
  static long counter = 0;
  // The counter is shared by all forms: position 0 takes the next positive value, any other the
  // next negative one, e.g. 1 for a first call with 0, then -2 for a call with 1.
  form_z_order_ = position == 0 ? ++counter : -(++counter);
  NotifyChanged(nullptr, "ZOrder");
}

// --- focus -----------------------------------------------------------------

void Form::MoveFocus(Control* target) {
  Control* previous = active_control_;
  if (previous == target) return;
  const auto keep = KeepAlive(*this);
  // Set before the handlers run, so LostFocus already sees the new focus and can move it again.
  active_control_ = target;
  if (previous != nullptr) {
    previous->NotifyChanged("Focus");
    previous->Fire(previous->on_lost_focus);
  }
  // A LostFocus handler may have moved the focus elsewhere already.
  if (target != nullptr && active_control_ == target) {
    target->NotifyChanged("Focus");
    target->Fire(target->on_got_focus);
  }
}

// Sorts stably by the current index, takes the moved control out and puts it back at the position,
// clamped to the end, then renumbers from zero: A0 B1 C2 with C moved to 0 gives C0 A1 B2.
void Form::RenumberTabIndex(Control* moved, int tab_index) {
  std::vector<Control*> order = Controls();
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->tab_index_ < b->tab_index_;
  });
  std::erase(order, moved);
  const auto at = std::min<std::size_t>(static_cast<std::size_t>(tab_index), order.size());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), moved);
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->tab_index_ = static_cast<int>(i);
  moved->NotifyChanged("TabIndex");
}

Control* Form::NextInTabOrder(const Control* from, bool backwards) const {
  std::vector<Control*> order = Controls();
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->tab_index_ < b->tab_index_;
  });
  if (backwards) std::reverse(order.begin(), order.end());
  auto start = std::find(order.begin(), order.end(), from);
  const std::size_t n = order.size();
  // The search starts after `from`, or at the first control when `from` is null or not in the
  // list, and wraps, so from C in A B C forwards A is tried first and `from` itself last.
  const std::size_t first = start == order.end() ? 0 : (start - order.begin()) + 1;
  for (std::size_t i = 0; i < n; ++i) {
    Control* candidate = order[(first + i) % n];
    if (candidate->tab_stop_ && candidate->CanReceiveFocus()) return candidate;
  }
  return nullptr;
}

void Form::SetDefaultButton(CommandButton* button, bool on) {
  if (on) {
    // The button that loses the role is told through a "Default" notification; clearing only acts
    // when the button holds the role.
    CommandButton* previous = std::exchange(default_button_, button);
    if (previous != nullptr && previous != button) previous->NotifyChanged("Default");
  } else if (default_button_ == button) {
    default_button_ = nullptr;
  }
}

void Form::SetCancelButton(CommandButton* button, bool on) {
  if (on) {
    CommandButton* previous = std::exchange(cancel_button_, button);
    if (previous != nullptr && previous != button) previous->NotifyChanged("Cancel");
  } else if (cancel_button_ == button) {
    cancel_button_ = nullptr;
  }
}

// --- operator input --------------------------------------------------------

bool Form::HandleDialogKey(int key_code) {
  auto usable = [](CommandButton* b) {
    return b != nullptr && b->EffectivelyVisible() && b->EffectivelyEnabled();
  };
  switch (key_code) {
    case key::kReturn:
      // Return presses a focused command button before the default button.
      if (active_control_ != nullptr && active_control_->Kind() == ControlKind::kCommandButton) {
        static_cast<CommandButton*>(active_control_)->Press();
        return true;
      }
      if (usable(default_button_)) {
        default_button_->Press();
        return true;
      }
      return false;
    case key::kEscape:
      if (usable(cancel_button_)) {
        cancel_button_->Press();
        return true;
      }
      return false;
    case key::kF1: {
      // The focused control's help topic wins when it is non-zero; F1 is consumed even without a
      // hook, so it never reaches the control.
      const long control_topic = active_control_ != nullptr ? active_control_->help_context_id_ : 0;
      if (HelpHookSlot())
        HelpHookSlot()(*this, control_topic != 0 ? control_topic : help_context_id_);
      return true;
    }
    default:
      return false;
  }
}

void Form::RequireInput() const {
  if (!AcceptsInput()) {
    RaiseUiError(error_number::kInvalidCall, name_, "form " + name_ + " is not accepting input");
  }
}

void Form::OperatorKey(int key_code, int shift) {
  // No character goes with it, so the focused control gets KeyDown and KeyUp but no KeyPress.
  DeliverKey(key_code, shift, 0);
}

void Form::OperatorChar(int ch) {
  if (ch == '\t') return DeliverKey(key::kTab, 0, 0);
  DeliverKey(KeyCodeOfChar(ch), 0, ch);
}

// Tab moves the focus; Enter, Escape and F1 go to the default button, the
// cancel button and help when the form has them; everything else reaches the
// focused control as KeyDown, KeyPress (characters only) and KeyUp.
void Form::DeliverKey(int key_code, int shift, int ascii) {
  // Raises when the form is unloaded, hidden, disabled or blocked by a modal.
  RequireInput();
  const auto keep = KeepAlive(*this);
  if (key_code == key::kTab) {
    const bool backwards = (shift & shift::kShift) != 0;
    if (Control* next = NextInTabOrder(active_control_, backwards)) MoveFocus(next);
    return;
  }
  if (HandleDialogKey(key_code)) return;
  Control* target = active_control_;
  if (target == nullptr) return;
  int down = key_code;
  target->DeliverKeyDown(down, shift);
  // KeyPress and KeyUp reach the target only while it still has the focus; a KeyDown handler that
  // moves the focus ends the key there.
  if (ascii != 0 && active_control_ == target) {
    int press = ascii;
    target->DeliverKeyPress(press);
  }
  int up = key_code;
  if (active_control_ == target) target->DeliverKeyUp(up, shift);
}

void Form::OperatorType(std::string_view text) {
  for (const int ch : CharsOfText(text)) OperatorChar(ch);
}

void Form::OperatorCloseBox() {
  RequireInput();
  if (!control_box_) {
    RaiseUiError(error_number::kInvalidCall, name_, "form " + name_ + " has no close box");
  }
  // The close box unloads with the control-menu mode, so QueryUnload can tell it apart and cancel
  // it.
  Unload(unload_mode::kFormControlMenu);
}

void Form::SetHelpHook(HelpHook hook) {
  HelpHookSlot() = std::move(hook);
}

// --- observers -------------------------------------------------------------

int Form::AddObserver(Observer observer) {
  observers_.emplace_back(next_observer_id_, std::move(observer));
  // Ids come from a counter and are never reused; RemoveObserver with an unknown id removes
  // nothing.
  return next_observer_id_++;
}

void Form::RemoveObserver(int id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Form::NotifyChanged(Control* control, std::string_view property) {
  // Only a visible form's changes count as progress for the livelock budget.
  if (visible_) Loop().NoteProgress();
  if (observers_.empty()) return;
  const ModelChange change{this, control, property};
  // Observers are called from a copy, so one may remove itself; one added during a notification is
  // first called on the next.
  const auto observers = observers_;  // an observer may remove itself
  for (const auto& [id, observer] : observers) observer(change);
}

}  // namespace kenvar::ui
