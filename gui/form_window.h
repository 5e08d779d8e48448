#pragma once
// FormWindow: the real window of one ui::Form. It places a view of every
// control at its twips geometry, follows the form's change notifications
// (never polling), and turns the window's own events into the model's:
// keys go to the form as the operator's keys (Tab, Enter, Escape, F1 and
// the key filters all act in the model), focus changes and activation
// follow the model both ways, and the close box asks the form to unload
// (QueryUnload decides). While it copies the model into the widgets the
// window ignores the widgets' signals, so its own updates never echo back.

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "gui/control_view.h"
#include "ui/form.h"

namespace kenvar::gui {

class FormWindow : public QWidget {
 public:
  explicit FormWindow(ui::Form& form);
  ~FormWindow() override;

  // The form, or nullptr once the window was detached from it.
  ui::Form* Model() const { return form_; }
  // Stops following the form (it unloaded or is being destroyed).
  void Detach();
  // The form refuses input: disabled, or another Kenvar form (or a file
  // dialog) is modal. The presenter drops input to a blocked window.
  bool Blocked() const;
  // Input that reaches `watched` is the operator's input to `view`.
  void Watch(QObject* watched, ControlView* view);
  // The view of a control (nullptr for kinds that show nothing).
  ControlView* ViewOf(const ui::Control* control) const;
  // The widget a control is placed on: its container's area or the window.
  QWidget* ParentFor(const ui::Control& control) const;
  bool Syncing() const { return syncing_ > 0; }
  // Delivers a real key to the form; true when the model took it whole.
  bool DeliverKey(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text,
                  ControlView* view);
  // Model focus follows the widget that took the focus.
  void WidgetFocused(const ControlView& view);

  // Copies the model into the widgets; input from widgets is ignored meanwhile.
  class SyncScope {
   public:
    explicit SyncScope(const FormWindow& window) : window_(window) { ++window_.syncing_; }
    ~SyncScope() { --window_.syncing_; }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;

   private:
    const FormWindow& window_;
  };

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void AddView(ui::Control& control);
  void RemoveView(const ui::Control* control);
  void PlaceView(ControlView& view);
  void RestackSiblings();
  void OnModelChange(const ui::ModelChange& change);
  void SyncForm(std::string_view property);
  void SyncFocus();
  void ApplyWindowFlags();
  void resizeEvent(QResizeEvent* event) override;

  ui::Form* form_;
  int observer_id_ = 0;
  mutable int syncing_ = 0;
  std::map<const ui::Control*, std::unique_ptr<ControlView>> views_;
  // Views of controls removed from the model, kept until the window goes:
  // the removal may come from inside one of their own widget's signals.
  std::vector<std::unique_ptr<ControlView>> retired_;
  std::map<QObject*, ControlView*> watched_;
};

}  // namespace kenvar::gui
