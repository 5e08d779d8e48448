#include "gui/control_view.h"

#include <QMouseEvent>
#include <QPalette>

#include "gui/event_hook.h"
#include "gui/form_window.h"
#include "gui/qt_convert.h"
#include "gui/qt_event_loop.h"
#include "platform/error.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/line.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/controls/toolbar.h"
#include "ui/form.h"
#include "ui/lifetime.h"
#include "ui/screen.h"

namespace kenvar::gui {
namespace {

// Kinds whose background is an editing area (Qt's Base role).
bool EditsOnBase(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::kTextBox:
    case ui::ControlKind::kComboBox:
    case ui::ControlKind::kListBox:
    case ui::ControlKind::kListView:
      return true;
    default:
      return false;
  }
}

}  // namespace

ControlView::ControlView(ui::Control& control, FormWindow& window)
    : control_(control), window_(window) {}

ControlView::~ControlView() {
  if (widget_ && widget_->parent() == nullptr) widget_->deleteLater();
}

void ControlView::Adopt(QWidget* widget) {
  widget_ = widget;
  widget->setObjectName(ToQString(control_.DisplayName()));
  window_.Watch(widget, this);
}

bool ControlView::Syncing() const {
  return retired_ || window_.Model() == nullptr || window_.Syncing();
}

void ControlView::Sync(std::string_view property) {
  if (!widget_ || retired_ || window_.Model() == nullptr) return;
  const FormWindow::SyncScope scope(window_);
  SyncCommon(property);
  SyncOwn(property);
}

void ControlView::SyncCommon(std::string_view property) {
  if (Is(property, "Geometry")) SyncGeometry();
  if (Is(property, "Visible")) widget_->setVisible(control_.Visible());
  if (Is(property, "Enabled")) widget_->setEnabled(control_.Enabled());
  if (Is(property, "ToolTipText")) widget_->setToolTip(ToQString(control_.ToolTipText()));
  if (Is(property, "Font")) widget_->setFont(ToQFont(control_.Font()));
  if (Is(property, "ForeColor") || Is(property, "BackColor")) SyncPalette();
  if (Is(property, "MousePointer")) {
    if (control_.MousePointer() == ui::mouse_pointer::kHourglass) {
      widget_->setCursor(Qt::WaitCursor);
    } else {
      widget_->unsetCursor();
    }
  }
}

void ControlView::SyncGeometry() {
  widget_->setGeometry(PixelsX(control_.Left()), PixelsY(control_.Top()), PixelsX(control_.Width()),
                       PixelsY(control_.Height()));
}

// The form's colours go to the roles the widget draws with; the disabled
// colour group stays the platform's (SetPaletteColor), so a disabled control
// greys its text and frame whatever colours the form gave it.
void ControlView::SyncPalette() {
  QPalette palette = widget_->palette();
  const ui::Color back = control_.BackColor();
  const ui::Color fore = control_.ForeColor();
  if (EditsOnBase(control_.Kind())) {
    SetPaletteColor(palette, QPalette::Base, back);
    SetPaletteColor(palette, QPalette::Text, fore);
    // A drop-down list draws its text as a button does.
    if (control_.Kind() == ui::ControlKind::kComboBox) {
      SetPaletteColor(palette, QPalette::ButtonText, fore);
    }
  } else {
    SetPaletteColor(palette, QPalette::Window, back);
    SetPaletteColor(palette, QPalette::Button, back);
    SetPaletteColor(palette, QPalette::WindowText, fore);
    SetPaletteColor(palette, QPalette::ButtonText, fore);
  }
  widget_->setPalette(palette);
}

void ControlView::TakeClicks(QWidget* surface, bool widget_uses_mouse) {
  new EventHook(surface, [this, surface, widget_uses_mouse](QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr || mouse->button() != Qt::LeftButton || !surface->isEnabled()) {
      return false;
    }
    // A label's or frame's mouse never goes on to the control below it.
    const bool stop = !widget_uses_mouse && event->type() != QEvent::MouseMove;
    if (event->type() == QEvent::MouseButtonDblClick) {
      double_clicked_ = true;
      Act([this] { control_.OperatorDblClick(); });
    } else if (event->type() == QEvent::MouseButtonRelease) {
      // The release that ends a double click was its DblClick already.
      const bool clicked =
          !double_clicked_ && surface->rect().contains(mouse->position().toPoint());
      double_clicked_ = false;
      if (clicked) Act([this] { control_.OperatorClick(); });
    }
    return stop;
  });
}

void ControlView::Act(const std::function<void()>& action) {
  ui::Form* form = window_.Model();
  if (Syncing()) return;
  if (window_.Blocked()) return;
  const auto alive = ui::KeepAlive(*form);  // the sync below still reads the form's window
  RunOperatorAction(*form, action);
  // A handler may have refused or changed what the widget already shows.
  if (window_.Model() == form && window_.ViewOf(&control_) == this) Sync("");
}

namespace {

// `control` as the model class its kind names; a control whose class does not
// match its kind is a fault of the toolkit, reported instead of cast blindly.
template <class Model>
Model& ModelOf(ui::Control& control) {
  auto* model = dynamic_cast<Model*>(&control);
  if (model == nullptr) {
    throw Error(0, "MakeControlView",
                "control " + control.DisplayName() + " is not of its kind's class");
  }
  return *model;
}

}  // namespace

std::unique_ptr<ControlView> MakeControlView(ui::Control& control, FormWindow& window) {
  using Kind = ui::ControlKind;
  // Every kind is listed: a new kind makes the compiler ask for its view.
  switch (control.Kind()) {
    case Kind::kCommandButton:
      return MakeView(ModelOf<ui::CommandButton>(control), window);
    case Kind::kCheckBox:
      return MakeView(ModelOf<ui::CheckBox>(control), window);
    case Kind::kOptionButton:
      return MakeView(ModelOf<ui::OptionButton>(control), window);
    case Kind::kLabel:
      return MakeView(ModelOf<ui::Label>(control), window);
    case Kind::kTextBox:
      return MakeView(ModelOf<ui::TextBox>(control), window);
    case Kind::kComboBox:
      return MakeView(ModelOf<ui::ComboBox>(control), window);
    case Kind::kListBox:
      return MakeView(ModelOf<ui::ListBox>(control), window);
    case Kind::kListView:
      return MakeView(ModelOf<ui::ListView>(control), window);
    case Kind::kFrame:
      return MakeView(ModelOf<ui::Frame>(control), window);
    case Kind::kPictureBox:
      return MakeView(ModelOf<ui::PictureBox>(control), window);
    case Kind::kTabStrip:
      return MakeView(ModelOf<ui::TabStrip>(control), window);
    case Kind::kProgressBar:
      return MakeView(ModelOf<ui::ProgressBar>(control), window);
    case Kind::kScrollBar:
      return MakeView(ModelOf<ui::ScrollBar>(control), window);
    case Kind::kLine:
      return MakeView(ModelOf<ui::Line>(control), window);
    case Kind::kToolbar:
      return MakeView(ModelOf<ui::Toolbar>(control), window);
    case Kind::kTimer:
    case Kind::kImageList:
    case Kind::kCommonDialog:
      return nullptr;
  }
  return nullptr;
}

}  // namespace kenvar::gui
