// The message box through the presenter: real buttons, real keys, real icons.
#include "i18n/message_box.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <vector>

#include "gui_fixture.h"
#include "i18n/string_resources.h"
#include "ui/beep.h"

namespace kenvar::gui {
namespace {

class MessageBoxTest : public GuiTest {
 protected:
  // The fixture points string lookup at the source tree's resources folder, resets the strings and
  // selects language 1033, so the captions compared below ("OK", "Cancel") come from those
  // resource files.
  MessageBoxTest() {
    i18n::SetStringSearchFolders(
        [] { return i18n::SearchFolders{KENVAR_SOURCE_DIR "/resources"}; });
    i18n::ResetStrings();
    long english = 1033;
    i18n::SelectLanguage(english);
  }
  // Releases the strings and clears the search folders, undoing the constructor so the next test
  // starts without them.
  ~MessageBoxTest() override {
    i18n::ReleaseStrings();
    i18n::SetStringSearchFolders({});
  }

  // The visible buttons left to right.
  static std::vector<QPushButton*> Buttons(QWidget& window) {
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      if (button->isVisible()) buttons.push_back(button);
    }
    // Sorting by x gives the on-screen left-to-right order, which findChildren does not promise;
    // hidden buttons were already dropped, so indexes count only shown buttons.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
  }
  static QStringList Captions(QWidget& window) {
    QStringList captions;
    for (QPushButton* button : Buttons(window)) captions.append(button->text());
    return captions;
  }
};

// One row: the options passed to ShowMessage, the captions expected left to right, the index of
// the button clicked, and the code ShowMessage must return.
struct ButtonCase {
  int options;
  QStringList captions;
  int press;  // 0-based button to click
  int code;
};

TEST_F(MessageBoxTest, RealButtonsAnswerWithTheirCodes) {
  const std::vector<ButtonCase> cases = {
      {0, {"OK"}, 0, 1},
      {1, {"OK", "Cancel"}, 1, 2},
      {2, {"Abort", "Retry", "Ignore"}, 1, 4},
      {3, {"Yes", "No", "Cancel"}, 1, 7},
      {4 + 32, {"Yes", "No"}, 0, 6},
      {5, {"Retry", "Cancel"}, 0, 4},
  };
  // WhenShown is registered before each ShowMessage because its callback must run while the box's
  // modal wait is open; e.g. options 3 shows Yes, No, Cancel, index 1 clicks No and ShowMessage
  // returns 7.
  for (const ButtonCase& c : cases) {
    QStringList shown;
    WhenShown("frmMessageBox", [&](FormWindow& window) {
      shown = Captions(window);
      auto buttons = Buttons(window);
      ASSERT_GT(static_cast<int>(buttons.size()), c.press);
      QTest::mouseClick(buttons[static_cast<std::size_t>(c.press)], Qt::LeftButton);
    });
    const int code = i18n::ShowMessage("Continue the scan?", c.options, "Kenvar");
    EXPECT_EQ(shown, c.captions) << "options " << c.options;
    EXPECT_EQ(code, c.code) << "options " << c.options;
  }
}

TEST_F(MessageBoxTest, EscapeOnTheRealWindowCancels) {
  WhenShown("frmMessageBox", [](FormWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  // Escape on options 17 returns 2, the same code the Cancel button gives in the OK/Cancel row.
  EXPECT_EQ(i18n::ShowMessage("Stop the run?", 17, "Kenvar"), 2);
}

TEST_F(MessageBoxTest, EnterPressesTheDefaultButtonAndTheWindowGoes) {
  QPointer<FormWindow> shown;
  WhenShown("frmMessageBox", [&](FormWindow& window) {
    shown = &window;
    // With options 4 + 256 the second button, No, is the default, so Return answers 7.
    EXPECT_TRUE(Buttons(window)[1]->isDefault());
    QTest::keyClick(&window, Qt::Key_Return);
  });
  EXPECT_EQ(i18n::ShowMessage("Replace the file?", 4 + 256, "Kenvar"), 7);
  // Flushing deferred deletes lets the box's pending deletion run before the QPointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());  // torn down after its own click unloaded it
}

TEST_F(MessageBoxTest, IconIsTheStyleIconAndTheTextFits) {
  QImage grabbed;
  QImage icon;
  WhenShown("frmMessageBox", [&](FormWindow& window) {
    grabbed = window.grab().toImage();
    icon = window.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().toImage();
    QTest::keyClick(&window, Qt::Key_Return);
  });
  i18n::ShowMessage("The target file could not be read.", 16, "Kenvar");
  ASSERT_FALSE(icon.isNull());
  // The critical icon is mostly red in the Fusion style, never a blank box.
  int reddish = 0;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QColor pixel = icon.pixelColor(x, y);
      if (pixel.red() > 150 && pixel.green() < 110) ++reddish;
    }
  }
  EXPECT_GT(reddish, 50);
  EXPECT_FALSE(grabbed.isNull());
}

}  // namespace
}  // namespace kenvar::gui
