// The message box's buttons, codes, default button, Enter and Escape for
// every options value, answered by the operator while the box's timer ticks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "message_box_fixture.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/timer.h"
#include "ui/keys.h"

namespace kenvar::i18n {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAreArray;

// One table row: an options value and what the box must show for it; codes gives each button's
// return code in the same left-to-right order as captions, and default_code is what Enter must
// return.
struct OptionsCase {
  int options;
  std::vector<std::string> captions;  // left to right
  std::vector<int> codes;
  int default_code;
  // Only emptiness is checked: an empty string means picIcon stays hidden, any other value only
  // requires it to be visible and drawn; the name itself is never compared.
  const char* icon;  // "" for none
};

// The low bits choose the button set, bits 8 and 9 the default and bits 4 to 7 the icon; e.g. 3 +
// 512 gives Yes, No, Cancel with the third as default, so Enter returns 2, while 4 + 512 has only
// two buttons and keeps the first (6). 80 sets the bits of both 16 and 64 and gets no icon.
const OptionsCase kOptionsCases[] = {
    {0, {"OK"}, {1}, 1, ""},
    {1, {"OK", "Cancel"}, {1, 2}, 1, ""},
    {2, {"Abort", "Retry", "Ignore"}, {3, 4, 5}, 3, ""},
    {3, {"Yes", "No", "Cancel"}, {6, 7, 2}, 6, ""},
    {4, {"Yes", "No"}, {6, 7}, 6, ""},
    {5, {"Retry", "Cancel"}, {4, 2}, 4, ""},
    // Button sets we have no captions for get OK alone.
    {6, {"OK"}, {1}, 1, ""},
    {15, {"OK"}, {1}, 1, ""},
    // Default button by bits 8 and 9, only when there are that many buttons.
    {0 + 256, {"OK"}, {1}, 1, ""},
    {1 + 256, {"OK", "Cancel"}, {1, 2}, 2, ""},
    {3 + 256, {"Yes", "No", "Cancel"}, {6, 7, 2}, 7, ""},
    {3 + 512, {"Yes", "No", "Cancel"}, {6, 7, 2}, 2, ""},
    {2 + 512, {"Abort", "Retry", "Ignore"}, {3, 4, 5}, 5, ""},
    {4 + 512, {"Yes", "No"}, {6, 7}, 6, ""},
    {3 + 768, {"Yes", "No", "Cancel"}, {6, 7, 2}, 6, ""},
    // Icons by bits 4 to 7.
    {16, {"OK"}, {1}, 1, "Critical"},
    {1 + 16, {"OK", "Cancel"}, {1, 2}, 1, "Critical"},
    {4 + 32, {"Yes", "No"}, {6, 7}, 6, "Question"},
    {1 + 48, {"OK", "Cancel"}, {1, 2}, 1, "Exclamation"},
    {64, {"OK"}, {1}, 1, "Information"},
    {80, {"OK"}, {1}, 1, ""},
};

// In every row that has a Cancel button its code is 2, so this decides where the box must have a
// CancelButton.
bool HasCancel(const OptionsCase& c) {
  return std::find(c.codes.begin(), c.codes.end(), 2) != c.codes.end();
}

// What the operator sees when the box shows: the buttons, the default one
// with the focus, the cancel button, the icon, the box on top.
void ExpectShownAsDescribed(const OptionsCase& c) {
  // Box() throws when no form named kBox exists, so this must run while the box is shown.
  ui::Form& box = Box();
  std::vector<std::string> captions;
  std::vector<int> codes;
  // Buttons() returns only visible buttons sorted by Left, so position i here lines up with
  // c.captions[i]; each button's Tag holds its return code as decimal text.
  for (const auto* button : Buttons()) {
    captions.push_back(button->Caption());
    codes.push_back(std::stoi(button->Tag()));
  }
  EXPECT_THAT(captions, ElementsAreArray(c.captions));
  EXPECT_THAT(codes, ElementsAreArray(c.codes));
  ASSERT_NE(box.DefaultButton(), nullptr);
  EXPECT_EQ(std::stoi(box.DefaultButton()->Tag()), c.default_code);
  // The default button must also hold the focus, so a plain Enter on the box presses it.
  EXPECT_EQ(box.ActiveControl(), box.DefaultButton());
  if (HasCancel(c)) {
    ASSERT_NE(box.CancelButton(), nullptr);
    EXPECT_EQ(box.CancelButton()->Tag(), "2");
  } else {
    EXPECT_EQ(box.CancelButton(), nullptr);
  }
  auto& icon = box.Get<ui::PictureBox>("picIcon");
  EXPECT_EQ(icon.Visible(), std::string(c.icon) != "");
  if (icon.Visible()) {
    // The pixel at (16, 16) must have a nonzero top byte, so the visible picture box really holds
    // a drawn image.
    EXPECT_NE(icon.Image()->PixelAt(16, 16) >> 24, 0U) << "the icon is drawn";
  }
  EXPECT_TRUE(box.TopMost());
  EXPECT_TRUE(box.IsModal());
  // Show's title defaults to "Kenvar", which becomes the box's caption.
  EXPECT_EQ(box.Caption(), "Kenvar");
}

TEST_F(MessageBoxTest, EveryOptionsValueShowsItsButtonsAndEnterPressesTheDefault) {
  for (const OptionsCase& c : kOptionsCases) {
    SCOPED_TRACE("options " + std::to_string(c.options));
    // The look step fires when kBox appears, then Return is pressed on the box; Show blocks until
    // the box closes and returns the code of the button pressed.
    op_.Add(ui::Do("look at the box", [&c] { ExpectShownAsDescribed(c); }))
        .When(ui::FormShown(kBox));
    op_.Add(act_.PressKey(ui::ControlRef(kBox), ui::key::kReturn));
    // Show also expects op_ to have finished, so each iteration's steps are used up before the
    // next row adds its own.
    EXPECT_EQ(Show("Continue?", c.options), c.default_code);
  }
}

TEST_F(MessageBoxTest, EveryButtonReturnsItsCode) {
  for (const OptionsCase& c : kOptionsCases) {
    // One Show per button: options 2, for example, runs three times and must return 3, 4 and 5.
    for (const int code : c.codes) {
      SCOPED_TRACE("options " + std::to_string(c.options) + ", button " + std::to_string(code));
      op_.Add(act_.AnswerMessage(code)).When(ui::FormShown(kBox));
      EXPECT_EQ(Show("Continue?", c.options), code);
    }
  }
}

TEST_F(MessageBoxTest, EscapePressesCancelWhereThereIsOne) {
  for (const OptionsCase& c : kOptionsCases) {
    SCOPED_TRACE("options " + std::to_string(c.options));
    // Escape is sent as soon as the box appears, for every row.
    op_.Add(act_.PressKey(ui::ControlRef(kBox), ui::key::kEscape)).When(ui::FormShown(kBox));
    // Without a cancel button Escape does nothing; the box waits for a button.
    if (!HasCancel(c)) op_.Add(act_.AnswerMessage(c.codes.back()));
    EXPECT_EQ(Show("Continue?", c.options), HasCancel(c) ? 2 : c.codes.back());
  }
}

// The box's Timer1 keeps the loop running while Show waits, so timers and posted work still run
// under the modal box.
TEST_F(MessageBoxTest, OperatorAnswersLaterWhileTheTimerLetsEventsRun) {
  int ticks = 0;
  bool posted_work_ran = false;
  op_.Add(ui::Do("count the box's ticks",
                 [&] {
                   auto& timer = Box().Get<ui::Timer>("Timer1");
                   // Timer1 must tick every 250 ms while the box shows.
                   EXPECT_EQ(timer.Interval(), 250);
                   EXPECT_TRUE(timer.IsTicking());
                   // The box's own handler is copied into tick and called from the wrapper, so
                   // counting ticks does not stop the box's tick work.
                   auto tick = timer.on_timer;
                   timer.on_timer = [&ticks, tick] {
                     ++ticks;
                     tick();
                   };
                   // Work posted from outside while the box shows still runs.
                   ui::Loop().StartTimer(1s, false,
                                         [&] { ui::Loop().Post([&] { posted_work_ran = true; }); });
                 }))
      .When(ui::FormShown(kBox));
  op_.Add(act_.AnswerMessage(7)).When(ui::AfterDelay(2s));
  // 4 + 32 is Yes/No with the Question icon; the answer 7 is No.
  EXPECT_EQ(Show("Overwrite the file?", 4 + 32), 7);
  EXPECT_EQ(ui::Loop().Now(), ui::TimePoint{2s});
  // Two seconds at 250 ms a tick give 8 ticks; the headless loop's clock makes the count exact.
  EXPECT_EQ(ticks, 8);
  EXPECT_TRUE(posted_work_ran);
  // Once Show returns, no form named kBox may remain.
  EXPECT_EQ(ui::FormsOperatorTarget::FindForm(kBox), nullptr) << "the box is released";
}

TEST_F(MessageBoxTest, DialogMembersDisplayAndYesNo) {
  // Uses FrmMessageBox's own members instead of ShowMessage; the same object serves all three
  // dialogs.
  auto box = std::make_shared<FrmMessageBox>();
  // Three answers, each waiting for the next showing of kBox: 1 for Display, then 6 (Yes) and 7
  // (No) for the two YesNo calls.
  op_.Add(act_.AnswerMessage(1)).When(ui::FormShown(kBox));
  op_.Add(act_.AnswerMessage(6)).When(ui::FormShown(kBox));
  op_.Add(act_.AnswerMessage(7)).When(ui::FormShown(kBox));
  // Each starts at the opposite of its expected value, so the checks below prove YesNo set it: Yes
  // gives true, No gives false.
  bool first = false;
  bool second = true;
  EXPECT_EQ(Run([&] {
              box->Display("Done.", "Scan");
              EXPECT_EQ(box->ReturnCode(), 1);
              first = box->YesNo("Again?", "Scan");
              second = box->YesNo("Again?", "Scan");
            }),
            "");
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  // The caption keeps the title passed to the last call.
  EXPECT_EQ(box->Caption(), "Scan");
  // SetReturnCode overwrites the stored code, which ReturnCode then reads back unchanged.
  box->SetReturnCode(5);
  EXPECT_EQ(box->ReturnCode(), 5);
}

}  // namespace
}  // namespace kenvar::i18n
