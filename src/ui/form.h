#pragma once
// Form: a top-level window of the forms toolkit and the owner of its
// controls. A form class builds its controls in its constructor (the design
// layout) and assigns hooks; on_load runs at the first access, like the
// legacy Form_Load.
//
// Design time: until a std::shared_ptr owns the form (std::make_shared has
// returned), the form is in design. Property writes then only set the design
// values: they load nothing, raise no control events and start no timers, so
// a constructor may set properties and assign on_load in any order. Once
// owned, touching a control of a form that is not loaded loads it, as the
// legacy toolkit did. A form no shared_ptr owns stays in design and loads
// only when asked (Load, Show).
//
// Lifetime: forms are held by std::shared_ptr (create them with
// std::make_shared). Unload frees nothing: it stops the timers, ends a modal
// wait, marks the controls unloaded and drops elements loaded at run time;
// the form's own fields stay readable, and touching a control loads the form
// again. Every event dispatch holds a strong reference to the form.
//
// ShowModal runs a nested wait on the event loop until the form hides or
// unloads; meanwhile the other forms refuse operator input. Activate fires
// whenever the form becomes the active form (again when a modal child it
// opened closes).

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colors.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/screen.h"

namespace kenvar::ui {

class CommandButton;

namespace unload_mode {
constexpr int kFormControlMenu = 0;  // the close box
constexpr int kFormCode = 1;         // Unload from code
constexpr int kAppWindows = 2;
constexpr int kAppTaskManager = 3;
constexpr int kFormOwner = 5;
}  // namespace unload_mode

namespace border_style {
constexpr int kNone = 0;
constexpr int kFixedSingle = 1;
constexpr int kSizable = 2;
constexpr int kFixedDialog = 3;
constexpr int kFixedToolWindow = 4;
constexpr int kSizableToolWindow = 5;
}  // namespace border_style

// What changed, for presenters and other observers. `control` is null for a
// property of the form itself.
struct ModelChange {
  Form* form = nullptr;
  Control* control = nullptr;
  std::string_view property;
};

class Form : public std::enable_shared_from_this<Form> {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }

  // Controls.
  template <class T>
  T& Add(std::string name, int index = -1) {
    auto control = std::make_shared<T>(*this, std::move(name), index);
    T& ref = *control;
    Adopt(std::move(control), false);
    return ref;
  }
  // nullptr when there is no such control.
  Control* FindControl(std::string_view name, int index = -1) const;
  // Raises error 340 when missing, error 5 when of another kind.
  template <class T>
  T& Get(std::string_view name, int index = -1) const {
    auto* control = dynamic_cast<T*>(&RequireControl(name, index));
    if (control == nullptr) RaiseWrongKind(name);
    return *control;
  }
  // Loads element `index` of a control array from its lowest element (error
  // 360 when already loaded, 340 when there is no such array). In design it
  // adds a design element and leaves the form unloaded.
  Control& LoadElement(std::string_view name, int index);
  template <class T>
  T& LoadElement(std::string_view name, int index) {
    return static_cast<T&>(LoadElement(name, index));
  }
  // Unloads an element loaded at run time (error 365 for a design element).
  void UnloadElement(std::string_view name, int index);
  // Indices of the loaded elements of an array, ascending.
  std::vector<int> ElementIndices(std::string_view name) const;
  // All controls in creation order; by kind.
  std::vector<Control*> Controls() const;
  std::vector<Control*> ControlsOfKind(ControlKind kind) const;
  template <class T>
  std::vector<T*> ControlsOf() const {
    std::vector<T*> result;
    for (const auto& control : controls_) {
      if (auto* typed = dynamic_cast<T*>(control.get())) result.push_back(typed);
    }
    return result;
  }
  // Controls whose container is `container` (nullptr: placed on the form).
  std::vector<Control*> ChildrenOf(const Control* container) const;

  // Lifetime.
  void Load();
  bool IsLoaded() const { return loaded_; }
  // Being built: not loaded and not yet owned by a std::shared_ptr.
  bool InDesign() const { return !loaded_ && weak_from_this().expired(); }
  // Runs QueryUnload and Unload; returns false when a handler cancelled.
  bool Unload(int mode = unload_mode::kFormCode);
  void Show();
  void ShowModal();
  void Hide();
  bool Visible() const { return visible_; }
  bool IsModal() const { return modal_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Blocked while a modal form other than this one shows.
  bool IsBlockedByModal() const;
  bool AcceptsInput() const;

  // Window properties.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);
  bool ControlBox() const { return control_box_; }
  void SetControlBox(bool on);
  bool MinButton() const { return min_button_; }
  void SetMinButton(bool on);
  bool MaxButton() const { return max_button_; }
  void SetMaxButton(bool on);
  bool ShowInTaskbar() const { return show_in_taskbar_; }
  void SetShowInTaskbar(bool on);
  bool TopMost() const { return top_most_; }
  void SetTopMost(bool on);
  long HelpContextID() const { return help_context_id_; }
  void SetHelpContextID(long id);
  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color color);

  // Outer geometry in twips; client size derives from the frame metrics,
  // which are known before the form is shown.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void Move(int left, int top) { Move(left, top, width_, height_); }
  void SetWidth(int width) { Move(left_, top_, width, height_); }
  void SetHeight(int height) { Move(left_, top_, width_, height); }
  FrameMetrics FrameTwips() const;
  int ClientWidth() const;   // twips
  int ClientHeight() const;  // twips
  ScaleMode GetScaleMode() const { return scale_mode_; }
  void SetScaleMode(ScaleMode mode);
  double ScaleWidth() const;
  double ScaleHeight() const;
  double ScaleX(double value, ScaleMode from, ScaleMode to) const;
  double ScaleY(double value, ScaleMode from, ScaleMode to) const;
  // Text size in the form's font and scale mode.
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;
  void ZOrder(int position = 0);

  // Focus and buttons.
  Control* ActiveControl() const { return active_control_; }
  CommandButton* DefaultButton() const { return default_button_; }
  CommandButton* CancelButton() const { return cancel_button_; }
  // The next control in tab order that can take the focus (wrapping).
  Control* NextInTabOrder(const Control* from, bool backwards = false) const;

  // Operator input.
  void OperatorKey(int key_code, int shift = 0);
  void OperatorChar(int ch);
  void OperatorType(std::string_view text);
  void OperatorCloseBox();

  // Help: F1 asks the hook for the active control's or the form's topic.
  using HelpHook = std::function<void(Form& form, long help_context_id)>;
  static void SetHelpHook(HelpHook hook);

  // Observers of model changes (presenter, transcript).
  using Observer = std::function<void(const ModelChange&)>;
  int AddObserver(Observer observer);
  void RemoveObserver(int id);
  void NotifyChanged(Control* control, std::string_view property);

  std::function<void()> on_load;
  std::function<void()> on_activate;
  std::function<void()> on_deactivate;
  std::function<void(int& cancel, int unload_mode)> on_query_unload;
  std::function<void(int& cancel)> on_unload;
  std::function<void()> on_resize;

 protected:
  // Subclasses drop their back references here (agent, host objects).
  virtual void ReleaseReferences() {}

 private:
  friend class Control;
  friend class CommandButton;
  friend class FormsRegistry;

  void Adopt(std::shared_ptr<Control> control, bool at_run_time);
  Control& RequireControl(std::string_view name, int index) const;
  [[noreturn]] static void RaiseWrongKind(std::string_view name);
  void MoveFocus(Control* target);
  void ForgetControl(Control* control);
  void SetDefaultButton(CommandButton* button, bool on);
  void SetCancelButton(CommandButton* button, bool on);
  void RenumberTabIndex(Control* moved, int tab_index);
  bool HandleDialogKey(int key_code);
  void DeliverKey(int key_code, int shift, int ascii);
  void RequireInput() const;
  void FinishUnload();
  template <class T>
  void Set(T& field, T value, std::string_view property) {
    if (field == value) return;
    field = std::move(value);
    NotifyChanged(nullptr, property);
  }

  std::string name_;
  std::vector<std::shared_ptr<Control>> controls_;
  std::vector<std::pair<int, Observer>> observers_;
  int next_observer_id_ = 1;
  long next_z_order_ = 1;
  bool loaded_ = false;
  bool unloading_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool enabled_ = true;
  std::string caption_;
  int border_style_ = border_style::kSizable;
  bool control_box_ = true;
  bool min_button_ = true;
  bool max_button_ = true;
  bool show_in_taskbar_ = true;
  bool top_most_ = false;
  long help_context_id_ = 0;
  int mouse_pointer_ = 0;
  ui::Font font_;
  Color back_color_ = colors::kButtonFace;
  int left_ = 0;
  int top_ = 0;
  int width_ = 4800;
  int height_ = 3600;
  ScaleMode scale_mode_ = ScaleMode::kTwips;
  long form_z_order_ = 0;
  Control* active_control_ = nullptr;
  CommandButton* default_button_ = nullptr;
  CommandButton* cancel_button_ = nullptr;
};

}  // namespace kenvar::ui
