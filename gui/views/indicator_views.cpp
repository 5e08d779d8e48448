// Progress bars, scroll bars, lines and toolbars.
#include <QAction>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolBar>
#include <cstdlib>

#include "gui/control_view.h"
#include "gui/form_window.h"
#include "gui/icons.h"
#include "gui/qt_convert.h"
#include "ui/controls/image_list.h"
#include "ui/controls/line.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/toolbar.h"

namespace kenvar::gui {
namespace {

// The bar works in thousandths of the model's range, so fractional or very large Min and Max still
// map onto Qt's int range.
constexpr int kProgressSteps = 1000;

class ProgressBarView : public ControlView {
 public:
  ProgressBarView(ui::ProgressBar& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    bar_ = new QProgressBar(&window);
    bar_->setRange(0, kProgressSteps);
    bar_->setTextVisible(false);
    Adopt(bar_);
  }

 private:
  void SyncOwn(std::string_view property) override {
    if (!Is(property, "Value") && !Is(property, "Min") && !Is(property, "Max")) return;
    const double span = model_.Max() - model_.Min();
    // The share is how far Value lies between Min and Max. For example, Min 0, Max 50 and Value
    // 12.5 give 0.25, which is step 250. An empty or reversed range (span ≤ 0) shows nothing.
    const double share = span > 0 ? (model_.Value() - model_.Min()) / span : 0;
    // Values outside the range are clamped to 0 or 1. For example, Min 10, Max 20 and Value 25
    // give a share of 1.5, which shows as a full bar (1000).
    bar_->setValue(static_cast<int>(std::clamp(share, 0.0, 1.0) * kProgressSteps));
  }

  ui::ProgressBar& model_;
  QProgressBar* bar_;
};

class ScrollBarView : public ControlView {
 public:
  ScrollBarView(ui::ScrollBar& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    bar_ = new QScrollBar(&window);
    bar_->setFocusPolicy(Qt::TabFocus);
    // actionTriggered fires for the operator's own steps, pages and drags (not for setValue from
    // syncing). By then sliderPosition already holds where the action would move.
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, bar_,
                     [this](int action) { Scrolled(action); });
    Adopt(bar_);
  }

 private:
  // The operator scrolls in small changes; the bar shows where the model went.
  void Scrolled(int action) {
    if (Syncing()) return;
    // SmallChange is floored at 1 so the divisions below never divide by zero.
    const int small = std::max(1, model_.SmallChange());
    int steps = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        steps = 1;
        break;
      case QAbstractSlider::SliderSingleStepSub:
        steps = -1;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        // One page is LargeChange measured in small changes, and always at least one step. For
        // example, LargeChange 10 with SmallChange 3 gives 3 steps.
        steps = std::max(1, model_.LargeChange() / small);
        break;
      case QAbstractSlider::SliderPageStepSub:
        steps = -std::max(1, model_.LargeChange() / small);
        break;
      default:
        // Drags and moves become whole small changes, truncated toward zero. For example, a slider
        // at 17 with Value 10 and SmallChange 3 gives 2 steps.
        steps = (bar_->sliderPosition() - model_.Value()) / small;
        break;
    }
    if (steps != 0) Act([this, steps] { model_.OperatorScroll(steps); });
    // Afterwards the slider snaps to the model's value, so any movement the model did not take
    // (truncated or refused) is undone on screen.
    if (!Syncing()) bar_->setSliderPosition(model_.Value());
  }

  void SyncOwn(std::string_view property) override {
    if (Is(property, "Vertical")) {
      bar_->setOrientation(model_.Vertical() ? Qt::Vertical : Qt::Horizontal);
    }
    // Every sync resets the range, steps and value whatever the property was. Min and Max are
    // ordered first, so Min 100 with Max 0 still gives a valid 0–100 range.
    bar_->setRange(std::min(model_.Min(), model_.Max()), std::max(model_.Min(), model_.Max()));
    bar_->setSingleStep(model_.SmallChange());
    bar_->setPageStep(model_.LargeChange());
    bar_->setValue(model_.Value());
  }

  ui::ScrollBar& model_;
  QScrollBar* bar_;
};

// Paints the line it was last given; it never reads the model while painting.
class LineWidget : public QWidget {
 public:
  // The line widget lets mouse events pass through, so clicks reach whatever lies beneath the
  // line's rectangle.
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetLine(QLine line, QPen pen) {
    line_ = line;
    pen_ = std::move(pen);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(pen_);
    painter.drawLine(line_);
  }

 private:
  QLine line_;
  QPen pen_;
};

class LineView : public ControlView {
 public:
  LineView(ui::Line& model, FormWindow& window) : ControlView(model, window), model_(model) {
    line_ = new LineWidget(&window);
    Adopt(line_);
  }

 private:
  void SyncOwn(std::string_view property) override {
    // A line's box is its points' box; the pen needs a pixel more.
    const int pen = std::max(1, model_.BorderWidth());
    // A BorderWidth below 1 still draws with a 1-pixel pen. The widget is widened and heightened
    // by the pen width so a thick line along the box's right or bottom edge is not clipped.
    line_->setGeometry(PixelsX(model_.Left()), PixelsY(model_.Top()), PixelsX(model_.Width()) + pen,
                       PixelsY(model_.Height()) + pen);
    // The end points are made relative to the top-left of their own bounding box. For example, X1
    // 300 and X2 100 give left 100, so the line runs from 200 twips back to 0 and its direction is
    // kept.
    const int left = std::min(model_.X1(), model_.X2());
    const int top = std::min(model_.Y1(), model_.Y2());
    line_->SetLine(QLine(PixelsX(model_.X1() - left), PixelsY(model_.Y1() - top),
                         PixelsX(model_.X2() - left), PixelsY(model_.Y2() - top)),
                   QPen(ToQColor(model_.BorderColor()), pen));
  }

  ui::Line& model_;
  LineWidget* line_;
};

class ToolbarView : public ControlView {
 public:
  ToolbarView(ui::Toolbar& model, FormWindow& window) : ControlView(model, window), model_(model) {
    bar_ = new QToolBar(&window);
    bar_->setFocusPolicy(Qt::NoFocus);
    Adopt(bar_);
  }

 private:
  void SyncOwn(std::string_view property) override {
    // Only a change to the buttons or the image list rebuilds the toolbar, and it rebuilds every
    // action from scratch.
    if (!Is(property, "Buttons") && !Is(property, "ImageList")) return;
    bar_->clear();
    const ui::ImageList* images = model_.Images();
    // The icon size follows the image list's image size. Without an image list, the bar keeps its
    // current icon size.
    if (images != nullptr) bar_->setIconSize(QSize(images->ImageWidth(), images->ImageHeight()));
    bool captions = false;
    for (int i = 1; i <= model_.ButtonCount(); ++i) {
      const ui::ToolbarButton& button = model_.Button(i);
      // Buttons of style 3 become separators that carry only their visibility. They set no caption
      // flag and take no click.
      if (button.style == 3) {
        bar_->addSeparator()->setVisible(button.visible);
        continue;
      }
      captions = captions || !button.caption.empty();
      QAction* action =
          bar_->addAction(IconForKey(button.image, images), ToQString(button.caption));
      action->setObjectName(ToQString(button.key));
      action->setToolTip(ToQString(button.tool_tip_text));
      action->setEnabled(button.enabled);
      action->setVisible(button.visible);
      // A click names its button by key, or by caption when the key is empty, matching how tab
      // clicks are named.
      const std::string key = button.key.empty() ? button.caption : button.key;
      QObject::connect(action, &QAction::triggered, bar_,
                       [this, key] { Act([this, key] { model_.OperatorClickButton(key); }); });
    }
    // If any button has a caption, every button shows text under its icon; otherwise the bar shows
    // icons only.
    bar_->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  }

  ui::Toolbar& model_;
  QToolBar* bar_;
};

}  // namespace

// Each overload returns a newly owned view for its model kind.
std::unique_ptr<ControlView> MakeView(ui::ProgressBar& model, FormWindow& window) {
  return std::make_unique<ProgressBarView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::ScrollBar& model, FormWindow& window) {
  return std::make_unique<ScrollBarView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::Line& model, FormWindow& window) {
  return std::make_unique<LineView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::Toolbar& model, FormWindow& window) {
  return std::make_unique<ToolbarView>(model, window);
}

}  // namespace kenvar::gui
