// Screen size, scale conversions and the deterministic headless metrics.
#include <gtest/gtest.h>

#include <memory>

#include "support/headless_test.h"
#include "ui/controls/label.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"
#include "ui/screen.h"

namespace kenvar::ui {
namespace {

// Resets the shared Screen after each test, because SetResolution changes state that every later
// test would see.
class ScreenMetricsTest : public HeadlessLoopTest {
 protected:
  void TearDown() override {
    Screen().Reset();
    HeadlessLoopTest::TearDown();
  }
};

TEST_F(ScreenMetricsTest, SizeAndScaleConversions) {
  // The default screen is 1024 pixels wide at 15 twips per pixel: 1024 * 15 = 15360 twips.
  EXPECT_EQ(Screen().TwipsPerPixelX(), 15);
  EXPECT_EQ(Screen().Width(), 15360);
  // At 1280 by 1024 and 12 twips per pixel the height is 1024 * 12 = 12288 twips.
  Screen().SetResolution(1280, 1024, 12);
  EXPECT_EQ(Screen().Height(), 12288);
  struct Case {
    double value;
    ScaleMode from;
    ScaleMode to;
    double expected;
  };
  // Every case converts through twips: 1440 per inch, 25.4 mm per inch, 72 points per inch, and a
  // pixel is the current 12 twips, so 10 pixels give 120.
  for (const Case& c : {Case{1440, ScaleMode::kTwips, ScaleMode::kInches, 1},
                        Case{25.4, ScaleMode::kMillimeters, ScaleMode::kTwips, 1440},
                        Case{10, ScaleMode::kPixels, ScaleMode::kTwips, 120},
                        Case{2, ScaleMode::kCentimeters, ScaleMode::kMillimeters, 20},
                        Case{72, ScaleMode::kPoints, ScaleMode::kInches, 1}}) {
    EXPECT_NEAR(Screen().ScaleX(c.value, c.from, c.to), c.expected, 1e-9);
  }
}

TEST_F(ScreenMetricsTest, TextMetricsAreDeterministicAndFollowTheFont) {
  Font font;  // 8.25 pt
  // Width grows linearly with repeated characters. For text of several lines only the widest line
  // counts, so "ab\r\nabcd" measures like four characters.
  const int one = Screen().TextWidth(font, "X");
  EXPECT_EQ(Screen().TextWidth(font, "XXXX"), 4 * one);
  EXPECT_EQ(Screen().TextWidth(font, "ab\r\nabcd"), 4 * one) << "the widest line counts";
  Font big = font;
  big.size = 12;
  EXPECT_GT(Screen().TextWidth(big, "X"), one);
  // Heights add up line by line, and widths come in whole pixels of TwipsPerPixelX twips each.
  EXPECT_EQ(Screen().TextHeight(font, "a\nb"), 2 * Screen().TextHeight(font, "a"));
  EXPECT_EQ(one % Screen().TwipsPerPixelX(), 0) << "whole pixels";
}

TEST_F(ScreenMetricsTest, WrappedTextHeightBreaksAtBlanks) {
  Font font;
  const int line = Screen().TextHeight(font, "x");
  const int word = Screen().TextWidth(font, "word ");
  // Wrapping breaks only at blanks. A limit of one and a half words puts each word on its own
  // line, a single word wider than the limit still takes one unsplit line, and a line break always
  // starts a new line.
  EXPECT_EQ(Screen().WrappedTextHeight(font, "word word word", 100 * word), line);
  EXPECT_EQ(Screen().WrappedTextHeight(font, "word word word", word + word / 2), 3 * line);
  EXPECT_EQ(Screen().WrappedTextHeight(font, "averyveryverylongword", word), line);
  EXPECT_EQ(Screen().WrappedTextHeight(font, "a\r\nb", 100 * word), 2 * line);
}

TEST_F(ScreenMetricsTest, FormFrameAndClientSizeAreKnownBeforeShow) {
  // Frame metrics are known before the form is shown. The client area is the outer size minus the
  // frame, and the caption makes the top border thicker than the bottom.
  auto form = std::make_shared<Form>("frmMessageBox");
  form->SetBorderStyle(border_style::kFixedDialog);
  form->SetControlBox(false);
  form->Move(0, 0, 5430, 1830);
  const FrameMetrics frame = form->FrameTwips();
  EXPECT_GT(frame.top, frame.bottom) << "the caption";
  EXPECT_EQ(form->ClientWidth(), 5430 - frame.left - frame.right);
  EXPECT_EQ(form->Height() - form->ClientHeight(), frame.top + frame.bottom);
  // In pixel mode ScaleWidth and TextWidth divide twips by 15, the default twips per pixel.
  form->SetScaleMode(ScaleMode::kPixels);
  EXPECT_DOUBLE_EQ(form->ScaleWidth(), form->ClientWidth() / 15.0);
  EXPECT_DOUBLE_EQ(form->TextWidth("abc"), Screen().TextWidth(form->Font(), "abc") / 15.0);
}

TEST_F(ScreenMetricsTest, AutoSizedWordWrappedLabelGrowsDown) {
  auto form = std::make_shared<Form>("frmMessageBox");
  auto& label = form->Add<Label>("lblMsg");
  // With word wrap and auto size on, the label keeps its 1500-twip width and grows its height to
  // fit the wrapped caption.
  label.Move(1020, 120, 1500, 255);
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  label.SetCaption("a long message that needs several lines to show");
  EXPECT_EQ(label.Width(), 1500);
  EXPECT_EQ(label.Height(), Screen().WrappedTextHeight(label.Font(), label.Caption(), 1500));
  EXPECT_GT(label.Height(), Screen().TextHeight(label.Font(), "x"));
}

}  // namespace
}  // namespace kenvar::ui
