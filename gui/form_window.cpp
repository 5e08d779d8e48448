/*
 * Shows one form model as a top-level Qt widget. It builds one ControlView per visible control
 * kind and follows the model's change notifications to add, remove, reparent, restack and resync
 * those views. It also turns the window's key presses, close requests, activation, focus moves and
 * operator resizes into the model's operator actions. Every copy from model to widgets runs inside
 * a SyncScope, so widget signals raised meanwhile are not taken as operator input. Views register
 * their widgets through Watch, and eventFilter routes those widgets' key and focus events to
 * DeliverKey and WidgetFocused. Detach unhooks the model and retires every view, after which the
 * handlers return early.
 */
#include "gui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

#include "gui/key_map.h"
#include "gui/qt_convert.h"
#include "gui/qt_event_loop.h"
#include "ui/beep.h"
#include "ui/forms_registry.h"
#include "ui/keys.h"

namespace kenvar::gui {
namespace {

// Every style other than the two sizable ones fixes the window's size.
bool FixedBorder(int style) {
  return style != ui::border_style::kSizable && style != ui::border_style::kSizableToolWindow;
}

Qt::CursorShape CursorOf(int pointer) {
  switch (pointer) {
    case ui::mouse_pointer::kIbeam:
      return Qt::IBeamCursor;
    case ui::mouse_pointer::kUpArrow:
      return Qt::UpArrowCursor;
    case ui::mouse_pointer::kHourglass:
      return Qt::WaitCursor;
    case ui::mouse_pointer::kArrowHourglass:
      return Qt::BusyCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The character a key event types, or 0 (control keys other than Backspace,
// Enter and Escape, and anything with Ctrl or Alt, type nothing).
int TypedChar(const QString& text, Qt::KeyboardModifiers modifiers) {
  // Only the first code point of the text counts. For example, Ctrl+A gives 0, a plain 'a' gives
  // 97, and Delete (127) or another code below a space gives 0 unless it is Backspace, Enter or
  // Escape.
  if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier))) return 0;
  const auto code = static_cast<int>(text.toUcs4().value(0));
  if (code >= ui::key::kSpace && code != 127) return code;
  if (code == ui::key::kBack || code == ui::key::kReturn || code == ui::key::kEscape) return code;
  return 0;
}

}  // namespace

FormWindow::FormWindow(ui::Form& form) : form_(&form) {
  // Closing must not delete the widget: closeEvent only asks the model, which decides whether the
  // form goes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(ToQString(form.Name()));
  // Build runs before the observer is added, so no change notification reaches a half-built
  // window.
  Build();
  observer_id_ = form.AddObserver([this](const ui::ModelChange& change) { OnModelChange(change); });
}

FormWindow::~FormWindow() {
  Detach();
}

void FormWindow::Detach() {
  // Repeated calls return here, so the call in the destructor is harmless after an explicit
  // Detach.
  if (form_ == nullptr) return;
  form_->RemoveObserver(observer_id_);
  form_ = nullptr;
  // The views are retired but kept, so their widgets stay in place while nothing reads the model
  // again.
  for (auto& [control, view] : views_) view->Retire();
}

bool FormWindow::Blocked() const {
  // A detached window counts as blocked.
  return form_ == nullptr || !form_->Enabled() || form_->IsBlockedByModal();
}

void FormWindow::Watch(QObject* watched, ControlView* view) {
  // Maps the object to its view for eventFilter; watching the same object again replaces the view.
  watched_[watched] = view;
  watched->installEventFilter(this);
}

ControlView* FormWindow::ViewOf(const ui::Control* control) const {
  const auto it = views_.find(control);
  return it == views_.end() ? nullptr : it->second.get();
}

// A child goes into its container's ChildArea when the container has a view that offers one;
// otherwise it sits directly on the window.
QWidget* FormWindow::ParentFor(const ui::Control& control) const {
  if (const ui::Control* container = control.Container()) {
    if (const ControlView* view = ViewOf(container); view != nullptr && view->ChildArea()) {
      return view->ChildArea();
    }
  }
  return const_cast<FormWindow*>(this);
}

// --- building and following the model ------------------------------------

void FormWindow::Build() {
  // The scope makes widget handlers fired while views are created and first filled act on nothing.
  const SyncScope scope(*this);
  ApplyWindowFlags();
  for (ui::Control* control : form_->Controls()) AddView(*control);
  RestackSiblings();
  SyncForm("");
  SyncFocus();
}

void FormWindow::AddView(ui::Control& control) {
  auto view = MakeControlView(control, *this);
  // Kinds that show nothing get no entry in views_.
  if (!view) return;
  ControlView& ref = *view;
  views_[&control] = std::move(view);
  PlaceView(ref);
  ref.Sync("");
  // Controls created before their container move onto it now.
  for (auto& [child, child_view] : views_) {
    if (child->Container() == &control) PlaceView(*child_view);
  }
}

void FormWindow::RemoveView(const ui::Control* control) {
  const auto it = views_.find(control);
  if (it == views_.end()) return;
  // The view is retired and its widget hidden, not destroyed; the view object moves to retired_
  // and outlives its removal from the model.
  it->second->Retire();
  if (QWidget* widget = it->second->Widget()) widget->hide();
  // Drops every watched object that points at this view, so eventFilter no longer routes its
  // events.
  for (auto watched = watched_.begin(); watched != watched_.end();) {
    watched = watched->second == it->second.get() ? watched_.erase(watched) : std::next(watched);
  }
  retired_.push_back(std::move(it->second));
  views_.erase(it);
}

void FormWindow::PlaceView(ControlView& view) {
  QWidget* widget = view.Widget();
  QWidget* parent = ParentFor(view.Model());
  // A widget already on the right parent is left alone, which avoids the hide that setParent
  // causes.
  if (widget == nullptr || widget->parentWidget() == parent) return;
  widget->setParent(parent);  // hides it: Sync shows it again
  view.Sync("Geometry");
  view.Sync("Visible");
}

void FormWindow::RestackSiblings() {
  std::vector<ControlView*> order;
  for (auto& [control, view] : views_) order.push_back(view.get());
  // stable_sort keeps equal ranks in their map order; raising in ascending rank leaves the
  // highest-ranked widget on top.
  std::stable_sort(order.begin(), order.end(), [](const ControlView* a, const ControlView* b) {
    return a->Model().ZOrderRank() < b->Model().ZOrderRank();
  });
  for (ControlView* view : order) {
    if (view->Widget() != nullptr) view->Widget()->raise();
  }
}

void FormWindow::OnModelChange(const ui::ModelChange& change) {
  if (form_ == nullptr) return;
  const SyncScope scope(*this);
  // A change with no control is about the form itself.
  if (change.control == nullptr) return SyncForm(change.property);
  const std::string_view property = change.property;
  if (property == "Added") return AddView(*change.control);
  if (property == "Removed") return RemoveView(change.control);
  ControlView* view = ViewOf(change.control);
  if (view == nullptr) return;
  // Container, ZOrder and Focus involve other views, so the window handles them; every other
  // property goes to the view's own Sync.
  if (property == "Container") return PlaceView(*view);
  if (property == "ZOrder") return RestackSiblings();
  if (property == "Focus") return SyncFocus();
  view->Sync(property);
}

void FormWindow::SyncForm(std::string_view property) {
  const bool all = property.empty();
  if (all || property == "Caption") setWindowTitle(ToQString(form_->Caption()));
  if (all || property == "BorderStyle" || property == "ControlBox" || property == "MinButton" ||
      property == "MaxButton" || property == "TopMost" || property == "ShowInTaskbar") {
    ApplyWindowFlags();
  }
  // Caption, border style and control box can change the frame, so the position and client size
  // are applied again with them.
  if (all || property == "Geometry" || property == "Caption" || property == "BorderStyle" ||
      property == "ControlBox") {
    const QSize client(PixelsX(form_->ClientWidth()), PixelsY(form_->ClientHeight()));
    move(PixelsX(form_->Left()), PixelsY(form_->Top()));
    // A fixed border pins the size to the client size; a sizable border clears both limits first,
    // because an earlier setFixedSize left them set.
    if (FixedBorder(form_->BorderStyle())) {
      setFixedSize(client);
    } else {
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      resize(client);
    }
  }
  if (all || property == "Font") setFont(ToQFont(form_->Font()));
  if (all || property == "BackColor") {
    QPalette palette = this->palette();
    SetPaletteColor(palette, QPalette::Window, form_->BackColor());
    setPalette(palette);
    // Without auto-fill the window would not paint its Window role background.
    setAutoFillBackground(true);
  }
  if (all || property == "MousePointer") setCursor(CursorOf(form_->MousePointer()));
}

void FormWindow::ApplyWindowFlags() {
  const bool was_visible = isVisible();
  Qt::WindowFlags flags = form_->ShowInTaskbar() ? Qt::Window : Qt::Dialog;
  if (form_->BorderStyle() == ui::border_style::kNone) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form_->ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form_->ControlBox() && form_->MinButton()) flags |= Qt::WindowMinimizeButtonHint;
    if (form_->ControlBox() && form_->MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (form_->TopMost()) flags |= Qt::WindowStaysOnTopHint;
  // setWindowFlags is called only when the flags differ, and a window that was shown is shown
  // again afterwards.
  if (flags == windowFlags()) return;
  setWindowFlags(flags);  // hides a shown window
  if (was_visible) show();
}

void FormWindow::SyncFocus() {
  const ui::Control* active = form_->ActiveControl();
  const ControlView* view = ViewOf(active);
  if (view == nullptr || view->Widget() == nullptr) return;
  // The scope keeps the resulting FocusIn from being read as the operator moving the focus.
  const SyncScope scope(*this);
  view->Widget()->setFocus(Qt::OtherFocusReason);
}

// --- the window's own events -----------------------------------------------

bool FormWindow::DeliverKey(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text,
                            ControlView* view) {
  // A view's own shortcut comes first, unless the window is blocked.
  if (view != nullptr && !Blocked() && view->TakeShortcut(qt_key, modifiers)) return true;
  const int code = LegacyKeyCode(qt_key);
  const int typed = TypedChar(text, modifiers);
  // A key with neither a legacy code nor a typed character goes back to Qt.
  if (form_ == nullptr || (code == 0 && typed == 0)) return false;
  // While the window is blocked, keys are swallowed so that widgets cannot act on them.
  if (Blocked()) return true;
  const bool widget_keeps = view != nullptr && IsNavigationKey(code) && view->WidgetKeepsKey(code);
  const int shift = LegacyShift(modifiers);
  ui::Form* form = form_;
  // Tab goes as a key. A key that types a character goes only as OperatorChar, and that includes
  // Enter, Backspace and Escape. Any other key goes as its legacy code.
  RunOperatorAction(*form, [&] {
    if (code == ui::key::kTab) {
      form->OperatorKey(ui::key::kTab, shift);
    } else if (typed != 0) {
      form->OperatorChar(typed);
    } else {
      form->OperatorKey(code, shift);
    }
  });
  // Returning false lets a navigation key that the view keeps reach the widget after the model has
  // seen it.
  return !widget_keeps;
}

void FormWindow::WidgetFocused(const ControlView& view) {
  if (Syncing() || form_ == nullptr) return;
  ui::Control& control = view.Model();
  if (control.HasFocus()) return;
  // Qt may hand the focus on to a widget the model would refuse (a window
  // coming back after Help, a control hidden or disabled meanwhile): the
  // move is skipped and the focus goes back where the model has it.
  if (!control.CanReceiveFocus() || !form_->Visible() || Blocked()) return SyncFocus();
  RunOperatorAction(*form_, [&] { control.SetFocus(); });
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto it = watched_.find(watched);
  // Objects not registered through Watch get the default handling.
  if (it == watched_.end()) return QWidget::eventFilter(watched, event);
  ControlView* view = it->second;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      return DeliverKey(key->key(), key->modifiers(), key->text(), view);
    }
    // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing an
    // application shortcut, so DeliverKey sees it.
    case QEvent::ShortcutOverride:
      event->accept();  // every key goes to the form first
      return false;
    case QEvent::FocusIn:
      WidgetFocused(*view);
      return false;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the window itself have no view; keys the model does not take fall to QWidget's
  // default handling.
  if (!DeliverKey(event->key(), event->modifiers(), event->text(), nullptr)) {
    QWidget::keyPressEvent(event);
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window stays until the model says otherwise: QueryUnload decides.
  event->ignore();
  // A form without a control box ignores the close request; a blocked form beeps instead.
  if (form_ == nullptr || !form_->ControlBox()) return;
  if (Blocked()) return ui::Beep();
  RunOperatorAction(*form_, [&] { form_->OperatorCloseBox(); });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only the operator activating a visible, unblocked form that is not already the active form
  // reaches the model.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || Syncing()) return;
  if (form_ == nullptr || !form_->Visible() || form_->IsBlockedByModal()) return;
  if (ui::Forms().ActiveForm() == form_) return;
  RunOperatorAction(*form_, [&] { ui::Forms().Activate(form_); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The operator resized a sizable form: the model follows.
  if (form_ == nullptr || Syncing() || !event->spontaneous() || FixedBorder(form_->BorderStyle())) {
    return;
  }
  // The model takes the outer size in twips, which is client pixels times twips per pixel plus the
  // frame. For example, at 15 twips per pixel, a 400-pixel-wide client with 60 twips of frame on
  // each side gives 400 × 15 + 120 = 6120.
  const auto frame = form_->FrameTwips();
  const int tx = ui::Screen().TwipsPerPixelX();
  const int ty = ui::Screen().TwipsPerPixelY();
  RunOperatorAction(*form_, [&] {
    form_->Move(form_->Left(), form_->Top(), width() * tx + frame.left + frame.right,
                height() * ty + frame.top + frame.bottom);
  });
}

}  // namespace kenvar::gui
