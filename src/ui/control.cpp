/*
 * Holds the behaviour every control shares. Getters call Touch, so reading a control of an
 * unloaded form reloads it. Setters go through Assign, so only a real change notifies the form's
 * observers. When hiding or disabling leaves the focused control unable to keep the focus, the
 * form is told to drop it. Operator input is checked by RequireOperable, then fired as hooks in
 * the toolkit's order while the form is held alive.
 */
#include "ui/control.h"

#include <utility>

#include "ui/control_error.h"
#include "ui/form.h"
#include "ui/keys.h"

namespace kenvar::ui {

// The return after the switch covers a value outside the enumerators.
std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
      return "Label";
    case ControlKind::kCommandButton:
      return "CommandButton";
    case ControlKind::kCheckBox:
      return "CheckBox";
    case ControlKind::kOptionButton:
      return "OptionButton";
    case ControlKind::kTextBox:
      return "TextBox";
    case ControlKind::kComboBox:
      return "ComboBox";
    case ControlKind::kListBox:
      return "ListBox";
    case ControlKind::kFrame:
      return "Frame";
    case ControlKind::kPictureBox:
      return "PictureBox";
    case ControlKind::kLine:
      return "Line";
    case ControlKind::kTimer:
      return "Timer";
    case ControlKind::kProgressBar:
      return "ProgressBar";
    case ControlKind::kListView:
      return "ListView";
    case ControlKind::kToolbar:
      return "Toolbar";
    case ControlKind::kImageList:
      return "ImageList";
    case ControlKind::kTabStrip:
      return "TabStrip";
    case ControlKind::kScrollBar:
      return "ScrollBar";
    case ControlKind::kCommonDialog:
      return "CommonDialog";
  }
  return "Control";
}

Control::Control(Form& form, ControlKind kind, std::string name, int index)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index) {}

// visible_ starts false. loaded_, loaded_at_run_time_, tab_index_ and z_order_ are not copied and
// keep their defaults, and the hooks are assigned after the member list.
Control::Control(const Control& other)
    : form_(other.form_),
      kind_(other.kind_),
      name_(other.name_),
      index_(other.index_),
      left_(other.left_),
      top_(other.top_),
      width_(other.width_),
      height_(other.height_),
      visible_(false),
      enabled_(other.enabled_),
      tag_(other.tag_),
      tool_tip_text_(other.tool_tip_text_),
      font_(other.font_),
      fore_color_(other.fore_color_),
      back_color_(other.back_color_),
      mouse_pointer_(other.mouse_pointer_),
      help_context_id_(other.help_context_id_),
      tab_stop_(other.tab_stop_),
      container_(other.container_) {
  on_click = other.on_click;
  on_dbl_click = other.on_dbl_click;
  on_got_focus = other.on_got_focus;
  on_lost_focus = other.on_lost_focus;
  on_key_down = other.on_key_down;
  on_key_up = other.on_key_up;
  on_key_press = other.on_key_press;
  on_mouse_down = other.on_mouse_down;
  on_mouse_up = other.on_mouse_up;
  on_mouse_move = other.on_mouse_move;
}

Control::~Control() = default;

// The base always raises kInvalidCall, so a kind gets run-time elements only by overriding this.
std::shared_ptr<Control> Control::CloneElement(int /*index*/) const {
  RaiseUiError(error_number::kInvalidCall, DisplayName(),
               std::string(KindName(kind_)) + " elements can't be loaded at run time");
}

std::string Control::DisplayName() const {
  if (index_ < 0) return name_;
  return name_ + "(" + std::to_string(index_) + ")";
}

// Throws once the form is gone. Otherwise it reloads an unloaded form, except while the form is
// unloading, so unload code can read its controls without reloading it, or while it is in design.
void Control::Touch() const {
  if (form_ == nullptr) {
    RaiseUiError(error_number::kInvalidCall, name_, "the control's form no longer exists");
  }
  if (!form_->loaded_ && !form_->unloading_ && !form_->InDesign()) form_->Load();
}

Form& Control::Parent() const {
  Touch();
  return *form_;
}

// Null when the form is gone or not owned by a shared_ptr. Callers hold the result so a handler
// that unloads the form can't free it mid-call.
std::shared_ptr<Form> Control::KeepFormAlive() const {
  return form_ != nullptr ? form_->weak_from_this().lock() : nullptr;
}

bool Control::InDesign() const {
  return form_ != nullptr && form_->InDesign();
}

void Control::NotifyChanged(std::string_view property) {
  if (form_ != nullptr) form_->NotifyChanged(this, property);
}

int Control::Left() const {
  Touch();
  return left_;
}
int Control::Top() const {
  Touch();
  return top_;
}
int Control::Width() const {
  Touch();
  return width_;
}
int Control::Height() const {
  Touch();
  return height_;
}

// Negative sizes raise kInvalidPropertyValue before anything changes; identical geometry returns
// without a Geometry notification.
void Control::Move(int left, int top, int width, int height) {
  Touch();
  if (width < 0 || height < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  NotifyChanged("Geometry");
}

bool Control::Visible() const {
  Touch();
  return visible_;
}

void Control::SetVisible(bool visible) {
  // Assign runs Touch, which throws when form_ is null, so form_ is usable below; an unchanged
  // value returns early.
  if (!Assign(visible_, visible, "Visible")) return;
  // A control that disappears gives up the focus, as its window would.
  if (!visible && form_->active_control_ != nullptr && !form_->active_control_->CanReceiveFocus()) {
    form_->MoveFocus(nullptr);
  }
}

bool Control::Enabled() const {
  Touch();
  return enabled_;
}

void Control::SetEnabled(bool enabled) {
  if (!Assign(enabled_, enabled, "Enabled")) return;
  EnabledChanged();
  // Checks the active control rather than this one, so disabling a container also drops the focus
  // from a control inside it.
  if (!enabled && form_->active_control_ != nullptr && !form_->active_control_->CanReceiveFocus()) {
    form_->MoveFocus(nullptr);
  }
}

// Walks container_ up to the form and reads the raw flags without Touch, so this never loads the
// form.
bool Control::EffectivelyVisible() const {
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->enabled_) return false;
  }
  return true;
}

const std::string& Control::Tag() const {
  Touch();
  return tag_;
}
void Control::SetTag(std::string tag) {
  Assign(tag_, std::move(tag), "Tag");
}
const std::string& Control::ToolTipText() const {
  Touch();
  return tool_tip_text_;
}
void Control::SetToolTipText(std::string text) {
  Assign(tool_tip_text_, std::move(text), "ToolTipText");
}
const ui::Font& Control::Font() const {
  Touch();
  return font_;
}
void Control::SetFont(ui::Font font) {
  Assign(font_, std::move(font), "Font");
}
void Control::SetFontName(std::string name) {
  Assign(font_.name, std::move(name), "Font");
}
void Control::SetFontSize(double size) {
  if (size <= 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(font_.size, size, "Font");
}
void Control::SetFontBold(bool bold) {
  Assign(font_.bold, bold, "Font");
}
void Control::SetFontItalic(bool italic) {
  Assign(font_.italic, italic, "Font");
}
Color Control::ForeColor() const {
  Touch();
  return fore_color_;
}
void Control::SetForeColor(Color color) {
  Assign(fore_color_, color, "ForeColor");
}
Color Control::BackColor() const {
  Touch();
  return back_color_;
}
void Control::SetBackColor(Color color) {
  Assign(back_color_, color, "BackColor");
}
int Control::MousePointer() const {
  Touch();
  return mouse_pointer_;
}
void Control::SetMousePointer(int pointer) {
  Assign(mouse_pointer_, pointer, "MousePointer");
}
long Control::HelpContextID() const {
  Touch();
  return help_context_id_;
}
void Control::SetHelpContextID(long id) {
  Assign(help_context_id_, id, "HelpContextID");
}

void Control::SetTabIndex(int tab_index) {
  Touch();
  if (tab_index < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  form_->RenumberTabIndex(this, tab_index);
}

void Control::SetTabStop(bool tab_stop) {
  Assign(tab_stop_, tab_stop, "TabStop");
}

// Rejects a container that is this control or lies inside it (the walk up from `container` meets
// this), a kind that is no container, or one on another form. nullptr puts the control on the
// form.
void Control::SetContainer(Control* container) {
  Touch();
  for (const Control* c = container; c != nullptr; c = c->container_) {
    if (c == this) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  if (container != nullptr && (!container->IsContainer() || container->form_ != form_)) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  Assign(container_, container, "Container");
}

void Control::ZOrder(int position) {
  Touch();
  // Each call takes a fresh rank from the form's counter. With the counter at 7, position 0 gives
  // rank 7, any other position gives -7, and the counter becomes 8.
  z_order_ = position == 0 ? form_->next_z_order_++ : -(form_->next_z_order_++);
  NotifyChanged("ZOrder");
}

bool Control::HasFocus() const {
  return form_ != nullptr && form_->active_control_ == this;
}

// loaded_ is the control's own flag: an element that is not loaded can't take the focus even when
// visible and enabled.
bool Control::CanReceiveFocus() const {
  return loaded_ && TakesFocus() && EffectivelyVisible() && EffectivelyEnabled();
}

void Control::SetFocus() {
  Touch();
  // Also requires the form itself to be visible and enabled.
  if (!CanReceiveFocus() || !form_->visible_ || !form_->enabled_) {
    RaiseUiError(error_number::kInvalidCall, DisplayName(),
                 "Can't move focus to " + DisplayName() +
                     " because it is invisible, not enabled, or of a type that does not accept "
                     "the focus");
  }
  form_->MoveFocus(this);
}

void Control::RequireOperable() const {
  Touch();
  if (!form_->AcceptsInput()) {
    RaiseUiError(error_number::kInvalidCall, DisplayName(),
                 "form " + form_->Name() + " is not accepting input");
  }
  if (!EffectivelyVisible() || !EffectivelyEnabled()) {
    RaiseUiError(error_number::kInvalidCall, DisplayName(),
                 DisplayName() + " is hidden or disabled");
  }
}

// The mouse point is the control's centre, so a 1200 x 360 control gets (600, 180). The raw fields
// can be read because RequireOperable has already loaded the form.
void Control::OperatorClick() {
  RequireOperable();
  // Holds the form across the whole sequence, not just one hook, so a handler that unloads it
  // can't free it before the later events fire.
  auto keep = KeepFormAlive();
  const int x = width_ / 2;
  const int y = height_ / 2;
  Fire(on_mouse_down, mouse_button::kLeft, 0, x, y);
  if (CanReceiveFocus() && !HasFocus()) form_->MoveFocus(this);
  Fire(on_mouse_up, mouse_button::kLeft, 0, x, y);
  OperatorClickAction();
}

// A double click runs a whole click first, so Click fires before DblClick.
void Control::OperatorDblClick() {
  OperatorClick();
  Fire(on_dbl_click);
}

// A handler may zero key_code to swallow the key; otherwise the kind's default sees the code as
// the handler left it.
void Control::DeliverKeyDown(int& key_code, int shift) {
  Fire(on_key_down, key_code, shift);
  if (key_code != 0) DefaultKeyDown(key_code, shift);
}

void Control::DeliverKeyPress(int& key_ascii) {
  Fire(on_key_press, key_ascii);
  if (key_ascii != 0) DefaultKeyPress(key_ascii);
}

// KeyUp has no default handling.
void Control::DeliverKeyUp(int& key_code, int shift) {
  Fire(on_key_up, key_code, shift);
}

}  // namespace kenvar::ui
