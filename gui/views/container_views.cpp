// Frames, picture boxes and tab strips: the controls other controls are
// placed on. Children sit at their twips position inside the container.
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>

#include "gui/control_view.h"
#include "gui/form_window.h"
#include "gui/qt_convert.h"
#include "ui/controls/frame.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/tab_strip.h"
#include "ui/picture.h"

namespace kenvar::gui {
namespace {

// Frame views use one QGroupBox both as the frame's own widget and, through ChildArea, as the
// parent area for the controls placed on it, so children move and hide with the box.
class FrameView : public ControlView {
 public:
  FrameView(ui::Frame& model, FormWindow& window) : ControlView(model, window), model_(model) {
    box_ = new QGroupBox(&window);
    Adopt(box_);
    TakeClicks(box_, false);
  }
  QWidget* ChildArea() const override { return box_; }

 private:
  void SyncOwn(std::string_view property) override {
    if (Is(property, "Caption")) box_->setTitle(ToQString(model_.Caption()));
    // A BorderStyle of 0 makes the group box flat. Any other value draws its normal framed box
    // around the children.
    if (Is(property, "BorderStyle")) box_->setFlat(model_.BorderStyle() == 0);
  }

  ui::Frame& model_;
  QGroupBox* box_;
};

// Shows what the box's drawing surface holds: its picture, or what code
// painted on it (plots, a message box's icon).
class PictureBoxView : public ControlView {
 public:
  // Picture box views show the model's image in a top-left aligned QLabel, and that label is also
  // the area its child controls sit in.
  PictureBoxView(ui::PictureBox& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    label_ = new QLabel(&window);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Adopt(label_);
  }
  QWidget* ChildArea() const override { return label_; }

 private:
  void SyncOwn(std::string_view property) override {
    // A change to any of these four properties rebuilds the pixmap from the model's current
    // Image(). When there is no image, an empty pixmap leaves the label blank instead of keeping
    // an older picture.
    if (Is(property, "Picture") || Is(property, "Image") || Is(property, "Geometry") ||
        Is(property, "BackColor")) {
      const auto image = model_.Image();
      label_->setPixmap(image ? QPixmap::fromImage(ToQImage(*image)) : QPixmap());
    }
    if (Is(property, "BorderStyle")) {
      // Any nonzero BorderStyle gives a sunken panel, and 0 gives no frame at all, so only the
      // zero case is told apart.
      label_->setFrameStyle(model_.BorderStyle() != 0 ? QFrame::Panel | QFrame::Sunken
                                                      : QFrame::NoFrame);
    }
  }

  ui::PictureBox& model_;
  QLabel* label_;
};

class TabStripView : public ControlView {
 public:
  TabStripView(ui::TabStrip& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    // The tab strip's area is a raised frame that holds the tab bar along its top edge. That
    // frame, not the bar, is the child area, so controls placed on the strip share it with the
    // bar.
    area_ = new QFrame(&window);
    area_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    bar_ = new QTabBar(area_);
    bar_->setFocusPolicy(Qt::TabFocus);
    bar_->setDrawBase(false);
    // tabBarClicked gives Qt's 0-based index; Clicked turns it into the model's 1-based tab before
    // anything reaches the model.
    QObject::connect(bar_, &QTabBar::tabBarClicked, bar_, [this](int index) { Clicked(index); });
    // The bar moves to the pressed tab after announcing the click: it goes
    // back to the model's tab (BeforeClick may have refused).
    QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int) {
      if (!Syncing()) Sync("SelectedItem");
    });
    Adopt(area_);
    Window().Watch(bar_, this);
  }
  QWidget* ChildArea() const override { return area_; }

 private:
  // Clicks that arrive while syncing, or that fall outside the model's tabs (Qt reports -1 for a
  // click off any tab), are ignored.
  void Clicked(int index) {
    if (Syncing() || index < 0 || index >= model_.TabCount()) return;
    // Qt index 0 is the model's TabAt(1). The click names the tab by its key, or by its caption
    // when the key is empty.
    const ui::Tab& tab = model_.TabAt(index + 1);
    const std::string name = tab.key.empty() ? tab.caption : tab.key;
    Act([this, name] { model_.OperatorClickTab(name); });
  }

  void SyncOwn(std::string_view property) override {
    if (Is(property, "Tabs")) {
      while (bar_->count() > 0) bar_->removeTab(0);
      // On a Tabs change, every tab is rebuilt from the model in order; addTab's returned position
      // is where that tab's tool tip goes.
      for (int i = 1; i <= model_.TabCount(); ++i) {
        const ui::Tab& tab = model_.TabAt(i);
        const int at = bar_->addTab(ToQString(tab.caption));
        bar_->setTabToolTip(at, ToQString(tab.tool_tip_text));
      }
    }
    if (Is(property, "Tabs") || Is(property, "SelectedItem")) {
      // The model's 1-based selection becomes Qt's 0-based index, so SelectedIndex 2 shows the
      // second tab.
      bar_->setCurrentIndex(model_.SelectedIndex() - 1);
    }
    if (Is(property, "Geometry") || Is(property, "Tabs") || Is(property, "Font")) {
      // The bar spans the whole area's width at its own preferred height, re-measured whenever the
      // size, the tabs or the font change. lower() keeps it beneath the child controls in stacking
      // order.
      bar_->setGeometry(0, 0, area_->width(), bar_->sizeHint().height());
      bar_->lower();
    }
  }

  ui::TabStrip& model_;
  QFrame* area_;
  QTabBar* bar_;
};

}  // namespace

// Each factory overload builds the view for one model kind, and the caller receives ownership of
// it.
std::unique_ptr<ControlView> MakeView(ui::Frame& model, FormWindow& window) {
  return std::make_unique<FrameView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::PictureBox& model, FormWindow& window) {
  return std::make_unique<PictureBoxView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::TabStrip& model, FormWindow& window) {
  return std::make_unique<TabStripView>(model, window);
}

}  // namespace kenvar::gui
