#pragma once
// Control: what every control of a form shares. A control is plain data (its
// properties, geometry in twips) plus behaviour hooks: std::function members
// the form's code assigns, called where the legacy toolkit raised the event.
// Programmatic changes raise the same events as the operator's, and only when
// the value actually changes.
//
// Controls belong to their form (created by Form::Add) and are addressed by
// (name, index): index -1 for a plain control, >= 0 for an element of a
// control array. Touching a control of an unloaded form loads the form again,
// except while the form is in design (its constructor runs): then property
// writes set design values and raise no events (see form.h).
// Every change notifies the form's observers, so a presenter mirrors the model
// without polling.
//
// Hooks must not hold strong references to their own form (capture `this` or
// a weak pointer): the form owns its controls and their hooks.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/colors.h"
#include "ui/font.h"

namespace kenvar::ui {

class Form;

enum class ControlKind {
  kLabel,
  kCommandButton,
  kCheckBox,
  kOptionButton,
  kTextBox,
  kComboBox,
  kListBox,
  kFrame,
  kPictureBox,
  kLine,
  kTimer,
  kProgressBar,
  kListView,
  kToolbar,
  kImageList,
  kTabStrip,
  kScrollBar,
  kCommonDialog
};

std::string_view KindName(ControlKind kind);

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index);
  virtual ~Control();
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a control array
  // "txtData(3)" or "cmdNext", for messages and transcripts.
  std::string DisplayName() const;
  // The owning form, loaded first when it was unloaded.
  Form& Parent() const;
  bool IsLoaded() const { return loaded_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left) { Move(left, top_, width_, height_); }
  void SetTop(int top) { Move(left_, top, width_, height_); }
  void SetWidth(int width) { Move(left_, top_, width, height_); }
  void SetHeight(int height) { Move(left_, top_, width_, height); }
  virtual void Move(int left, int top, int width, int height);
  void Move(int left, int top) { Move(left, top, width_, height_); }

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // This control and every container up to the form.
  bool EffectivelyVisible() const;
  bool EffectivelyEnabled() const;

  const std::string& Tag() const;
  void SetTag(std::string tag);
  const std::string& ToolTipText() const;
  void SetToolTipText(std::string text);
  const ui::Font& Font() const;
  void SetFont(ui::Font font);
  void SetFontName(std::string name);
  void SetFontSize(double size);
  void SetFontBold(bool bold);
  void SetFontItalic(bool italic);
  Color ForeColor() const;
  void SetForeColor(Color color);
  Color BackColor() const;
  void SetBackColor(Color color);
  int MousePointer() const;
  void SetMousePointer(int pointer);
  long HelpContextID() const;
  void SetHelpContextID(long id);

  int TabIndex() const { return tab_index_; }
  // Renumbers the other controls of the form like the legacy toolkit.
  void SetTabIndex(int tab_index);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop);

  // The container (a Frame, PictureBox or TabStrip); nullptr for the form.
  Control* Container() const { return container_; }
  // Re-parents the control; option groups follow their container.
  void SetContainer(Control* container);
  virtual bool IsContainer() const { return false; }
  // 0 brings the control to the front of its siblings, 1 sends it back.
  void ZOrder(int position = 0);
  long ZOrderRank() const { return z_order_; }

  // Moves the focus here; raises error 5 when the control can't take it.
  void SetFocus();
  bool HasFocus() const;
  // Whether the kind can ever hold the focus.
  virtual bool TakesFocus() const { return false; }
  bool CanReceiveFocus() const;

  // Operator input, as the presenter and the operator script deliver it.
  // A click arrives as MouseDown, focus change, MouseUp, Click.
  void OperatorClick();
  void OperatorDblClick();
  // Throws kenvar::Error when the operator can't reach the control (hidden,
  // disabled, or its form is not accepting input).
  void RequireOperable() const;
  // Keys for the focused control (called by the form).
  void DeliverKeyDown(int& key_code, int shift);
  void DeliverKeyPress(int& key_ascii);
  void DeliverKeyUp(int& key_code, int shift);

  // A new element of this control's array (loading at run time); the element
  // copies the properties and hooks, and starts hidden.
  virtual std::shared_ptr<Control> CloneElement(int index) const;

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;
  std::function<void(int& key_code, int shift)> on_key_down;
  std::function<void(int& key_code, int shift)> on_key_up;
  std::function<void(int& key_ascii)> on_key_press;
  std::function<void(int button, int shift, int x, int y)> on_mouse_down;
  std::function<void(int button, int shift, int x, int y)> on_mouse_up;
  std::function<void(int button, int shift, int x, int y)> on_mouse_move;

  // Tells the form's observers that `property` changed.
  void NotifyChanged(std::string_view property);

 protected:
  // Copies the properties and hooks for a new array element (which starts
  // hidden and keeps no focus, role or container links it can't share).
  Control(const Control& other);

  // Design-time defaults, set by constructors (no load, no notification).
  void InitSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void InitBackColor(Color color) { back_color_ = color; }
  void InitTabStop(bool tab_stop) { tab_stop_ = tab_stop; }

  // Loads the form when a control of an unloaded form is touched (not while
  // the form is in design).
  void Touch() const;
  // Calls an event hook while holding the form alive; no event fires while
  // the form is in design.
  template <class Hook, class... Args>
  void Fire(const Hook& hook, Args&&... args) {
    if (!hook || InDesign()) return;
    auto keep = KeepFormAlive();
    auto copy = hook;  // the handler may reassign its own hook
    copy(std::forward<Args>(args)...);
  }
  void RaiseClick() { Fire(on_click); }
  // Sets `field` and notifies; returns false (and does nothing) when unchanged.
  template <class T, class V>
  bool Assign(T& field, V&& value, std::string_view property) {
    Touch();
    if (field == value) return false;
    field = std::forward<V>(value);
    NotifyChanged(property);
    return true;
  }
  template <class T>
  std::shared_ptr<Control> CloneAs(int index) const {
    auto element = std::make_shared<T>(static_cast<const T&>(*this));
    static_cast<Control&>(*element).index_ = index;
    return element;
  }

  // What the control does with a key the handlers let through.
  virtual void DefaultKeyDown(int key_code, int shift) {}
  virtual void DefaultKeyPress(int key_ascii) {}
  // The operator's click after MouseDown/focus/MouseUp: the kind's own
  // behaviour (toggle a check box, select an option) then Click.
  virtual void OperatorClickAction() { RaiseClick(); }
  // The form unloads: stop timers, end waits.
  virtual void OnUnload() {}
  virtual void EnabledChanged() {}
  virtual void OnLoad() {}
  std::shared_ptr<Form> KeepFormAlive() const;
  bool InDesign() const;
  // The owning form without loading it (null once the form is gone).
  Form* OwnerForm() const { return form_; }

 private:
  friend class Form;

  Form* form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  bool loaded_ = false;
  bool loaded_at_run_time_ = false;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string tag_;
  std::string tool_tip_text_;
  ui::Font font_;
  Color fore_color_ = colors::kWindowText;
  Color back_color_ = colors::kButtonFace;
  int mouse_pointer_ = 0;
  long help_context_id_ = 0;
  int tab_index_ = 0;
  bool tab_stop_ = true;
  Control* container_ = nullptr;
  long z_order_ = 0;
};

}  // namespace kenvar::ui
