#pragma once
// ControlView: the Qt side of one control. It creates the widget, copies the
// model's properties into it when they change (Sync, called for each change
// notification) and turns the operator's real input into the model's
// operator events. The model owns text, values and selection: a view never
// keeps its own state, and input the widget would handle by itself (typing,
// toggling) goes to the model first and comes back as a change.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/control.h"

namespace kenvar::ui {
class CommandButton;
class CheckBox;
class OptionButton;
class Label;
class TextBox;
class ComboBox;
class ListBox;
class ListView;
class Frame;
class PictureBox;
class TabStrip;
class ProgressBar;
class ScrollBar;
class Line;
class Toolbar;
}  // namespace kenvar::ui

namespace kenvar::gui {

class FormWindow;

class ControlView {
 public:
  ControlView(ui::Control& control, FormWindow& window);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  ui::Control& Model() const { return control_; }
  QWidget* Widget() const { return widget_; }
  // The widget children of a container are placed on (nullptr: none).
  virtual QWidget* ChildArea() const { return nullptr; }
  // Copies `property` from the model ("" copies everything).
  void Sync(std::string_view property);
  // Whether the widget handles this key itself after the model saw it
  // (arrow keys in a list); everything else the model handles alone.
  virtual bool WidgetKeepsKey(int key_code) const { return false; }
  // A desktop shortcut the view carries out in the model itself (Ctrl+A in a
  // text box selects all); false: the key goes to the form.
  virtual bool TakeShortcut(int qt_key, Qt::KeyboardModifiers modifiers) { return false; }
  // The control left the model: the view never reads it again.
  void Retire() {
    retired_ = true;
    Retired();
  }

 protected:
  // Takes the widget (created by the subclass) and sets it up.
  void Adopt(QWidget* widget);
  // The view was retired: a kind that reads the model outside Sync lets go.
  virtual void Retired() {}
  // The kind's own properties; "" means all of them.
  virtual void SyncOwn(std::string_view property) {}
  // Clicks and double clicks on `surface` (the widget, or its viewport)
  // reach the model as the operator's (MouseDown, focus, MouseUp, Click;
  // DblClick): for kinds whose widget has no clicked signal of its own.
  // `widget_uses_mouse`: the widget still sees the mouse (a text box places
  // its caret); otherwise it stops here (a label's click is not its frame's).
  void TakeClicks(QWidget* surface, bool widget_uses_mouse);
  // Runs an operator action on the model unless the window is copying the
  // model into the widgets; errors go to the loop's error hook. Afterwards
  // the whole view is copied again (a handler may have refused the change).
  void Act(const std::function<void()>& action);
  // True while the window copies the model, and for good once the view is
  // retired or its window detached: every widget handler starts here.
  bool Syncing() const;
  FormWindow& Window() const { return window_; }
  static bool Is(std::string_view property, std::string_view name) {
    return property.empty() || property == name;
  }

 private:
  void SyncCommon(std::string_view property);
  void SyncGeometry();
  void SyncPalette();

  ui::Control& control_;
  FormWindow& window_;
  QPointer<QWidget> widget_;
  bool retired_ = false;
  bool double_clicked_ = false;
};

// The view of `control`, or nullptr for kinds that show nothing (timer,
// image list, common dialog).
std::unique_ptr<ControlView> MakeControlView(ui::Control& control, FormWindow& window);

// The view of each kind that shows something (views/*.cpp).
std::unique_ptr<ControlView> MakeView(ui::CommandButton& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::CheckBox& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::OptionButton& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::Label& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::TextBox& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::ComboBox& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::ListBox& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::ListView& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::Frame& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::PictureBox& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::TabStrip& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::ProgressBar& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::ScrollBar& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::Line& model, FormWindow& window);
std::unique_ptr<ControlView> MakeView(ui::Toolbar& model, FormWindow& window);

}  // namespace kenvar::gui
