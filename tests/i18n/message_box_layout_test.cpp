// The message box sizes itself to its text: a short text gets the width of
// its button row, a longer one its own width, and a very long one wraps at
// the screen width less 3000 twips. The box is centred on the screen.
#include <gtest/gtest.h>

#include <string>

#include "message_box_fixture.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/keys.h"

namespace kenvar::i18n {
namespace {

// Twips: the design sizes of the box's controls.
constexpr int kButtonWidth = 1275;
constexpr int kButtonHeight = 345;
constexpr int kTextTop = 120;
constexpr int kIconLeft = 180;
constexpr int kIconSize = 510;

struct Geometry {
  int left, top, width, height;
};

Geometry Of(const ui::Control& c) {
  return {c.Left(), c.Top(), c.Width(), c.Height()};
}

void ExpectGeometry(const Geometry& actual, const Geometry& expected, const std::string& what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.width, expected.width) << what;
  EXPECT_EQ(actual.height, expected.height) << what;
}

class MessageBoxLayoutTest : public MessageBoxTest {
 protected:
  // Shows `text` with `options`, checks the layout the box had while it
  // showed against the one worked out from `label_left` and `label_width`,
  // and answers it.
  void ExpectLayout(const std::string& text, int options, int label_left, int label_width) {
    op_.Add(ui::Do("measure the box", [&] { CheckLayout(text, options, label_left, label_width); }))
        .When(ui::FormShown(kBox));
    op_.Add(act_.PressKey(ui::ControlRef(kBox), ui::key::kReturn));
    Show(text, options);
  }

  static void CheckLayout(const std::string& text, int options, int label_left, int label_width) {
    ui::Form& box = Box();
    const auto& label = box.Get<ui::Label>("lblMsg");
    const int frame = box.Height() - box.ClientHeight();
    const int text_height = ui::Screen().WrappedTextHeight(label.Font(), text, label_width);
    const int label_height = text_height + frame + kTextTop;
    const int width = (label_left - 150) + label_width + 300;
    const int height = label_height + kButtonHeight + 300;
    ExpectGeometry(Of(label), {label_left, kTextTop, label_width, label_height}, "lblMsg");
    EXPECT_EQ(label.Caption(), text);
    EXPECT_TRUE(label.WordWrap());
    EXPECT_EQ(box.Width(), width);
    EXPECT_EQ(box.Height(), height);
    EXPECT_EQ(box.Left(), (ui::Screen().Width() - width) / 2);
    EXPECT_EQ(box.Top(), (ui::Screen().Height() - height) / 2);

    const auto buttons = Buttons();
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
      const int left = width - (count - i) * (kButtonWidth + 150);
      ExpectGeometry(Of(*buttons[static_cast<std::size_t>(i)]),
                     {left, height - kButtonHeight - 450, kButtonWidth, kButtonHeight},
                     "button " + std::to_string(i + 1));
    }
    const auto& icon = box.Get<ui::PictureBox>("picIcon");
    if (icon.Visible()) {
      const int icon_top = std::max(kTextTop, (label_height - kIconSize) / 2);
      ExpectGeometry(Of(icon), {kIconLeft, icon_top, kIconSize, kIconSize}, "picIcon");
    }
  }

  static int TextWidth(const std::string& text) {
    return ui::Screen().TextWidth(ui::Font{}, text) + 4 * ui::Screen().TwipsPerPixelX();
  }
};

TEST_F(MessageBoxLayoutTest, ShortTextTakesTheWidthOfTheButtonRow) {
  // The row of buttons needs at least 3700 twips; the text gets that less 300.
  ExpectLayout("Save?", 36, kIconLeft + kIconSize + 150, 3700 - 300);
  ExpectLayout("Done.", 0, 150, 3700 - 300);
}

TEST_F(MessageBoxLayoutTest, LongerTextTakesItsOwnWidth) {
  const std::string text(90, 'm');
  ASSERT_GT(TextWidth(text) + 300, 3 * (kButtonWidth + 150) + 150);
  ExpectLayout(text, 3, 150, TextWidth(text));
  ExpectLayout(text, 3 + 64, kIconLeft + kIconSize + 150, TextWidth(text));
}

TEST_F(MessageBoxLayoutTest, VeryLongTextWrapsAtTheScreenWidthLess3000Twips) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "measure ";
  text += "done.";
  for (const auto& [width_px, height_px] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
    SCOPED_TRACE(width_px);
    ui::Screen().SetResolution(width_px, height_px);
    const int widest = ui::Screen().Width() - 3000;
    ExpectLayout(text, 1, 150, widest - 150 - 150);
    ExpectLayout(text, 1 + 48, kIconLeft + kIconSize + 150,
                 widest - (kIconLeft + kIconSize + 150) - 150);
    const int line = ui::Screen().TextHeight(ui::Font{}, "m");
    EXPECT_GT(ui::Screen().WrappedTextHeight(ui::Font{}, text, widest - 300), 2 * line)
        << "the text really wraps";
  }
}

TEST_F(MessageBoxLayoutTest, LinesOfTheTextAddToItsHeight) {
  ExpectLayout("First line.\nSecond line.\nThird line.", 0, 150, 3700 - 300);
}

}  // namespace
}  // namespace kenvar::i18n
