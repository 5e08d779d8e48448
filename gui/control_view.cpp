#include "gui/control_view.h"

#include <QPalette>

#include "gui/form_window.h"
#include "gui/qt_convert.h"
#include "gui/qt_event_loop.h"
#include "ui/form.h"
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

void ControlView::SyncPalette() {
  QPalette palette = widget_->palette();
  const QColor back = ToQColor(control_.BackColor());
  const QColor fore = ToQColor(control_.ForeColor());
  if (EditsOnBase(control_.Kind())) {
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
  } else {
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::ButtonText, fore);
  }
  widget_->setPalette(palette);
}

void ControlView::Act(const std::function<void()>& action) {
  ui::Form* form = window_.Model();
  if (Syncing()) return;
  if (window_.Blocked()) return;
  auto keep = form->weak_from_this().lock();
  try {
    action();
  } catch (...) {
    ReportActionError(std::current_exception());
  }
  // A handler may have refused or changed what the widget already shows.
  if (window_.Model() == form && window_.ViewOf(&control_) == this) Sync("");
}

std::unique_ptr<ControlView> MakeControlView(ui::Control& control, FormWindow& window) {
  using Kind = ui::ControlKind;
  switch (control.Kind()) {
    case Kind::kCommandButton:
    case Kind::kCheckBox:
    case Kind::kOptionButton:
      return MakeButtonView(control, window);
    case Kind::kLabel:
    case Kind::kTextBox:
      return MakeTextView(control, window);
    case Kind::kComboBox:
    case Kind::kListBox:
    case Kind::kListView:
      return MakeListView(control, window);
    case Kind::kFrame:
    case Kind::kPictureBox:
    case Kind::kTabStrip:
      return MakeContainerView(control, window);
    case Kind::kProgressBar:
    case Kind::kScrollBar:
    case Kind::kLine:
    case Kind::kToolbar:
      return MakeIndicatorView(control, window);
    case Kind::kTimer:
    case Kind::kImageList:
    case Kind::kCommonDialog:
      return nullptr;
  }
  return nullptr;
}

}  // namespace kenvar::gui
