// The message box sizes itself to its text: a short text gets the width of
// its button row, a longer one its own width, and a very long one wraps at
// the screen width less 3000 twips. The box is centred on the screen.
#include "i18n/message_box_layout.h"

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

// The geometry for fixed texts and screens, stated as numbers (twips). The
// headless text metrics give the 8.25-point font 5 pixels a character and 13
// pixels a line.
struct FixedLayoutCase {
  const char* name;
  int screen_width_px, screen_height_px;
  std::string text;
  int button_count, button_width, button_height;
  bool has_icon;
  int text_top, frame_height;
  MessageBoxLayout expected;
};

std::string MeasureWords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "measure ";
  return text + "done.";
}

class FixedLayouts : public ::testing::TestWithParam<FixedLayoutCase> {
 protected:
  void TearDown() override { ui::Screen().Reset(); }
};

TEST_P(FixedLayouts, GiveTheseGeometries) {
  const FixedLayoutCase& c = GetParam();
  ui::Screen().SetResolution(c.screen_width_px, c.screen_height_px, 15);
  MessageBoxLayoutInput in;
  in.text = c.text;
  in.button_count = c.button_count;
  in.button_width = c.button_width;
  in.button_height = c.button_height;
  in.has_icon = c.has_icon;
  in.icon_left = kIconLeft;
  in.icon_width = kIconSize;
  in.icon_height = kIconSize;
  in.text_top = c.text_top;
  in.frame_height = c.frame_height;
  const MessageBoxLayout out = LayOutMessageBox(in);
  EXPECT_EQ(out.label_left, c.expected.label_left);
  EXPECT_EQ(out.label_width, c.expected.label_width);
  EXPECT_EQ(out.label_height, c.expected.label_height);
  EXPECT_EQ(out.form_width, c.expected.form_width);
  EXPECT_EQ(out.form_height, c.expected.form_height);
  EXPECT_EQ(out.buttons_top, c.expected.buttons_top);
  EXPECT_EQ(out.button_lefts, c.expected.button_lefts);
  if (c.has_icon) {
    EXPECT_EQ(out.icon_top, c.expected.icon_top);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedLayouts,
    ::testing::Values(
        // The text needs 435; the row of buttons 3700, so the label gets 3700 - 300.
        // One line: 195 + frame 375 + top 120.
        FixedLayoutCase{"ShortTextOneButton", 1024, 768, "Done.", 1, 1275, 345, false, 120, 375,
                        MessageBoxLayout{3700, 1335, 150, 3400, 690, 0, 540, {2275}}},
        // 405 + 200 + 300 is under 1080: the box takes 405 + 1080.
        FixedLayoutCase{"UnderTheLeastHeight", 800, 600, "OK?", 2, 1000, 200, true, 60, 150,
                        MessageBoxLayout{4390, 1485, 840, 3400, 405, 60, 835, {2090, 3240}}},
        // 9600 - 3000 is the widest box: 420 pixels hold ten words a line, so
        // thirty words and "done." take four lines (780).
        FixedLayoutCase{"WrapsAtTheScreenWidthLess3000", 640, 480, MeasureWords(30), 1, 1275, 345,
                        false, 120, 375,
                        MessageBoxLayout{6600, 1920, 150, 6300, 1275, 0, 1125, {5175}}}),
    [](const ::testing::TestParamInfo<FixedLayoutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kenvar::i18n
