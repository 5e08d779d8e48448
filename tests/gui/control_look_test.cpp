// How controls look: every kind draws its disabled state the platform's way
// (greyed text) whatever colours the form gave it, and system colours are
// the desktop palette's.
#include <QImage>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest/QTest>

#include "gui_fixture.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"

namespace kenvar::gui {
namespace {

// A text colour no style draws a frame or a background in.
constexpr ui::Color kBlueText = ui::Rgb(0, 0, 210);

class EveryKind : public ui::Form {
 public:
  EveryKind() : ui::Form("frmEveryKind") {
    Move(0, 0, 9000, 7000);
    Place(Add<ui::CommandButton>("cmdOK"), 120).SetCaption("WWWW");
    Place(Add<ui::CheckBox>("chkBest"), 600).SetCaption("WWWW");
    Place(Add<ui::OptionButton>("optMode"), 1080).SetCaption("WWWW");
    Place(Add<ui::Label>("lblHint"), 1560).SetCaption("WWWW");
    Place(Add<ui::TextBox>("txtValue"), 2040).SetText("WWWW");
    auto& combo = Place(Add<ui::ComboBox>("cboType"), 2520);
    combo.SetStyle(ui::combo_style::kDropDownList);
    combo.AddItem("WWWW");
    combo.SetListIndex(0);
    Place(Add<ui::ListBox>("lstTips"), 3000).AddItem("WWWW");
    auto& list = Place(Add<ui::ListView>("lvwRows"), 3480);
    list.SetView(ui::list_view_style::kReport);
    list.AddColumn("cmd", "WWWW", 2000);
    list.Add(0, "k1", "WWWW");
    Place(Add<ui::Frame>("fraUnits"), 4440).SetCaption("WWWW");
    Place(Add<ui::TabStrip>("tabPages"), 5400).AddTab("one", "WWWW");
  }

 private:
  template <class C>
  C& Place(C& control, int top) {
    control.Move(120, top, 3000, 420);
    if constexpr (std::is_same_v<C, ui::ListView> || std::is_same_v<C, ui::Frame> ||
                  std::is_same_v<C, ui::TabStrip>) {
      control.Move(120, top, 3000, 900);
    }
    return control;
  }
};

using ControlLookTest = ShownFormTest<EveryKind>;

// Pixels drawn in (about) the blue text colour.
int BluePixels(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 90 && c.green() < 90) ++count;
    }
  }
  return count;
}

TEST_F(ControlLookTest, EveryKindGreysItsTextWhenDisabled) {
  for (ui::Control* control : form_->Controls()) {
    const std::string name = control->Name();
    control->SetForeColor(kBlueText);
    QWidget* widget = WidgetOf(window_, *control);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_GT(BluePixels(*widget), 0) << name << " draws its text in the form's colour";
    control->SetEnabled(false);
    EXPECT_EQ(BluePixels(*widget), 0) << name << " greys its text when disabled";
    control->SetEnabled(true);
  }
}

// A system colour is the desktop palette's, in every colour group: the form's
// grey is the host window's grey, and disabled text is the style's.
TEST_F(ControlLookTest, SystemColoursAreTheDesktopPalettes) {
  const QPalette desktop = QApplication::palette();
  EXPECT_EQ(window_->palette().color(QPalette::Window), desktop.color(QPalette::Button));
  auto& button = form_->Get<ui::CommandButton>("cmdOK");
  button.SetForeColor(ui::colors::kButtonText);
  const QPalette palette = WidgetOf(window_, button)->palette();
  for (const auto group : {QPalette::Active, QPalette::Disabled}) {
    EXPECT_EQ(palette.color(group, QPalette::ButtonText),
              desktop.color(group, QPalette::ButtonText))
        << group;
  }
  EXPECT_EQ(ToQColor(ui::colors::kButtonFace), desktop.color(QPalette::Button));
}

// A box that takes no keys (locked) is read-only and looks it: its edit
// area is the window's colour, not the white of a box to type in.
TEST_F(ControlLookTest, ALockedBoxIsReadOnlyAndLooksIt) {
  auto& box = form_->Get<ui::TextBox>("txtValue");
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(window_, box));
  ASSERT_NE(edit, nullptr);
  const QPalette desktop = QApplication::palette();
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->palette().color(QPalette::Base), desktop.color(QPalette::Base));
  box.SetLocked(true);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->palette().color(QPalette::Base), desktop.color(QPalette::Window));
  EXPECT_NE(desktop.color(QPalette::Window), desktop.color(QPalette::Base));
  box.SetForeColor(kBlueText);
  EXPECT_EQ(edit->palette().color(QPalette::Base), desktop.color(QPalette::Window))
      << "a colour change keeps the look";
  window_->activateWindow();
  edit->setFocus();
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(box.Text(), "WWWW");
  box.SetLocked(false);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->palette().color(QPalette::Base), desktop.color(QPalette::Base));
}

// A disabled box (the output file the page fills in) shows the whole path:
// its start and its file name, elided in the middle; the model keeps it whole.
TEST_F(ControlLookTest, ADisabledBoxShowsALongPathElidedInTheMiddle) {
  auto& box = form_->Get<ui::TextBox>("txtValue");
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(window_, box));
  ASSERT_NE(edit, nullptr);
  const std::string path = "/home/operator/scans/2026/december/cylinder-head-left/points.csv";
  box.SetText(path);
  box.SetEnabled(false);
  const QString shown = edit->text();
  EXPECT_TRUE(shown.startsWith("/home")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("points.csv")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), edit->contentsRect().width());
  EXPECT_EQ(box.Text(), path);
  box.Move(120, 2040, 12000, 420);
  EXPECT_EQ(edit->text().toStdString(), path) << "room for the whole path";
  box.Move(120, 2040, 3000, 420);
  box.SetEnabled(true);
  EXPECT_EQ(edit->text().toStdString(), path);
}

}  // namespace
}  // namespace kenvar::gui
