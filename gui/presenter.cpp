/*
 * Keeps a FormWindow for each shown form by following the form registry's events, and swallows
 * operator input aimed at blocked windows. The constructor registers a listener, catches up on
 * forms that already exist and installs an application-wide event filter; the destructor undoes
 * each of these. Windows are created lazily, hidden on kHidden, and detached and deleted later on
 * unload or destruction. The most recently constructed presenter is reachable through Current.
 */
#include "gui/presenter.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "gui/form_window.h"
#include "gui/icons.h"
#include "platform/text_util.h"
#include "ui/beep.h"
#include "ui/controls/image_list.h"
#include "ui/form.h"

namespace kenvar::gui {
namespace {

// Function-local static holding the most recently constructed presenter; only that presenter's
// destructor clears it.
Presenter*& CurrentSlot() {
  static Presenter* current = nullptr;
  return current;
}

// Only these event types count as operator input; paint, focus and all other events always pass.
bool IsOperatorInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
      return true;
    default:
      return false;
  }
}

// Brings a window forward; the offscreen platform has no stacking to change.
void BringForward(QWidget& window) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  window.raise();
  window.activateWindow();
}

}  // namespace

Presenter::Presenter() {
  // A later presenter replaces an earlier one as Current.
  CurrentSlot() = this;
  listener_id_ = ui::Forms().AddListener(
      [this](ui::Form& form, ui::FormEvent event) { OnFormEvent(form, event); });
  // Forms that existed before the presenter get their image watching here, and visible ones get a
  // window, because their events have already passed.
  for (ui::Form* form : ui::Forms().All()) {
    WatchImages(*form);
    if (form->Visible()) Present(*form);
  }
  // The filter sees events for every object in the application.
  qApp->installEventFilter(this);
}

Presenter::~Presenter() {
  qApp->removeEventFilter(this);
  ui::Forms().RemoveListener(listener_id_);
  // The map's keys are const, so const_cast is needed to remove each observer that WatchImages
  // added.
  for (const auto& [form, id] : image_observers_) const_cast<ui::Form*>(form)->RemoveObserver(id);
  // Windows are deleted at once here, not with deleteLater; entries may hold a null window.
  for (auto& [form, window] : windows_) delete window.data();
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

Presenter* Presenter::Current() {
  return CurrentSlot();
}

FormWindow* Presenter::WindowOf(const ui::Form* form) const {
  const auto it = windows_.find(form);
  return it == windows_.end() ? nullptr : it->second.data();
}

FormWindow* Presenter::WindowNamed(std::string_view name) const {
  for (const auto& [form, window] : windows_) {
    // The first visible form whose name matches without regard to case; hidden forms with the same
    // name are skipped.
    if (window && platform::EqualsIgnoreCase(form->Name(), name) && form->Visible())
      return window.data();
  }
  return nullptr;
}

void Presenter::OnFormEvent(ui::Form& form, ui::FormEvent event) {
  switch (event) {
    case ui::FormEvent::kCreated:
      return WatchImages(form);
    case ui::FormEvent::kLoaded:
      return ProvideStandardImages(form);
    case ui::FormEvent::kShown:
      return Present(form);
    case ui::FormEvent::kHidden:
      if (FormWindow* window = WindowOf(&form)) window->hide();
      return;
    case ui::FormEvent::kActivated:
      if (FormWindow* window = WindowOf(&form); window != nullptr && window->isVisible()) {
        BringForward(*window);
      }
      return;
    case ui::FormEvent::kUnloaded:
      return Dismiss(&form);
    case ui::FormEvent::kDestroyed:
      // The observer's entry is erased without calling RemoveObserver.
      image_observers_.erase(&form);
      return Dismiss(&form);
    case ui::FormEvent::kDeactivated:
      return;
  }
}

// An image list's well-known pictures become the desktop's icons as soon as
// they are added, before the form's code draws with them.
void Presenter::WatchImages(ui::Form& form) {
  // At most one observer per form, so a repeated kCreated or a catch-up call does nothing.
  if (image_observers_.count(&form) != 0) return;
  image_observers_[&form] = form.AddObserver([](const ui::ModelChange& change) {
    // Only ListImages changes that name a control are handled, and dynamic_cast lets only image
    // lists through.
    if (change.property != "ListImages" || change.control == nullptr) return;
    if (auto* list = dynamic_cast<ui::ImageList*>(change.control)) ReplaceStandardPictures(*list);
  });
}

void Presenter::Present(ui::Form& form) {
  FormWindow* window = WindowOf(&form);
  if (window == nullptr) {
    // A window is created on the first show and reused when a hidden form is shown again.
    window = new FormWindow(form);
    windows_[&form] = window;
  }
  window->show();
  // Only the active form is raised, so showing a form in the background does not pull it to the
  // front.
  if (ui::Forms().ActiveForm() == &form) BringForward(*window);
}

void Presenter::Dismiss(const ui::Form* form) {
  const auto it = windows_.find(form);
  if (it == windows_.end()) return;
  if (FormWindow* window = it->second.data()) {
    // Detaching first stops model notifications reaching the window; deleteLater is used because
    // an unload can be requested from the window's own closeEvent, which is still on the stack.
    window->Detach();
    window->hide();
    window->deleteLater();
  }
  windows_.erase(it);
}

bool Presenter::eventFilter(QObject* watched, QEvent* event) {
  if (!IsOperatorInput(event->type()) || !watched->isWidgetType()) return false;
  // window() gives the top-level widget; the cast lets through only Kenvar form windows, so other
  // windows pass untouched.
  auto* window = dynamic_cast<FormWindow*>(static_cast<QWidget*>(watched)->window());
  if (window == nullptr || !window->Blocked()) return false;
  // Only presses beep and raise the modal window, so one click or keystroke beeps once while its
  // release, wheel and double-click events are swallowed silently.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
    ui::Beep();
    if (FormWindow* modal = WindowOf(ui::Forms().TopModal())) BringForward(*modal);
  }
  // Returning true consumes the event before any widget sees it.
  return true;
}

}  // namespace kenvar::gui
