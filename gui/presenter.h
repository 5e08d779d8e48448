#pragma once
// Presenter: shows every ui::Form of the process as a real window while it
// lives. It follows the forms registry: a form that shows gets a
// FormWindow (created on first show, kept while the form stays loaded),
// hides and activates with the model, and is torn down with deleteLater
// when the form unloads or goes (the unload may come from inside one of the
// window's own handlers). A modal Kenvar form blocks input to Kenvar's other
// windows only: the presenter drops input to a blocked form window and
// brings the modal one forward; the host's own windows stay usable.

#include <QObject>
#include <QPointer>
#include <map>

#include "ui/forms_registry.h"

namespace kenvar::ui {
class Form;
}

namespace kenvar::gui {

class FormWindow;

class Presenter : public QObject {
 public:
  Presenter();
  ~Presenter() override;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // The window showing `form`, or nullptr.
  FormWindow* WindowOf(const ui::Form* form) const;
  // The window of the visible form with that name (case ignored), or nullptr.
  FormWindow* WindowNamed(std::string_view name) const;
  // The presenter in charge, if one lives.
  static Presenter* Current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnFormEvent(ui::Form& form, ui::FormEvent event);
  void Present(ui::Form& form);
  void Dismiss(const ui::Form* form);
  void WatchImages(ui::Form& form);

  int listener_id_ = 0;
  std::map<const ui::Form*, QPointer<FormWindow>> windows_;
  std::map<const ui::Form*, int> image_observers_;
};

}  // namespace kenvar::gui
