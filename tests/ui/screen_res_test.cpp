// ScreenRes: one set of button and font sizes for every dialog, whatever the screen.
#include "ui/screen_res.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/form.h"
#include "support/headless_test.h"
#include "ui/screen.h"

namespace kenvar::ui {
namespace {

// Resets the Screen after each test because the first test changes its resolution.
class ScreenResTest : public ui::HeadlessLoopTest {
 protected:
  void TearDown() override {
    ui::Screen().Reset();
    HeadlessLoopTest::TearDown();
  }
};

TEST_F(ScreenResTest, EveryButtonIsTheSameSizeOnEveryScreen) {
  // This local struct hides the ui::Screen() function inside the test body, which is why that
  // function is written qualified below.
  struct Screen {
    int width_px, height_px, twips_per_pixel;
  };
  // Three resolutions at two twips-per-pixel values; the button sizes expected below are the same
  // for all of them.
  for (const Screen screen :
       {Screen{640, 480, 15}, Screen{1920, 1080, 15}, Screen{2560, 1600, 12}}) {
    SCOPED_TRACE(screen.width_px);
    ui::Screen().SetResolution(screen.width_px, screen.height_px, screen.twips_per_pixel);
    auto form = std::make_shared<ui::Form>("FormDCC");
    auto& insert = form->Add<ui::CommandButton>("cmdInsert");
    insert.Move(300, 2000, 1500, 500);
    auto& done = form->Add<ui::CommandButton>("cmdDone");
    done.SetFontSize(14);
    // cmdAxis is a control array. Element 0 is added and element 1 is loaded, and the loop over
    // command buttons checks both.
    auto& axis = form->Add<ui::CommandButton>("cmdAxis", 0);
    form->LoadElement("cmdAxis", 1);
    auto& heading = form->Add<ui::Label>("lblHeading");
    heading.SetFontSize(14);

    ScreenRes res;
    // Initialize takes the screen width in twips and the twips per pixel; with touch mode off the
    // standard sizes apply.
    res.Initialize(ui::Screen().Width(), ui::Screen().TwipsPerPixelX());
    res.SetTouchScreen(false);
    // SetAllCommands makes every command button 1200 by 360 twips with an 8 point font, even one
    // whose font was changed. It leaves positions and other kinds of control as they were.
    res.SetAllCommands(*form);

    for (ui::Control* button : form->ControlsOfKind(ui::ControlKind::kCommandButton)) {
      EXPECT_EQ(button->Width(), 1200) << button->DisplayName();
      EXPECT_EQ(button->Height(), 360) << button->DisplayName();
      EXPECT_EQ(button->Font().size, 8) << button->DisplayName();
    }
    EXPECT_EQ(insert.Left(), 300) << "the dialog places its buttons afterwards";
    EXPECT_EQ(insert.Top(), 2000);
    EXPECT_EQ(axis.Width(), 1200);
    EXPECT_EQ(heading.Font().size, 14) << "labels are not commands";
  }
}

TEST_F(ScreenResTest, LabelFontsGoToTextControlsOnly) {
  auto form = std::make_shared<ui::Form>("frmSelectTip");
  auto& label = form->Add<ui::Label>("lblTip");
  auto& frame = form->Add<ui::Frame>("fraTips");
  auto& text = form->Add<ui::TextBox>("txtTip");
  auto& combo = form->Add<ui::ComboBox>("cboTips");
  auto& check = form->Add<ui::CheckBox>("chkAll");
  auto& option = form->Add<ui::OptionButton>("optUnit", 0);
  auto& tips = form->Add<ui::ListBox>("lstTips");
  auto& list = form->Add<ui::ListView>("lvwTips");
  auto& button = form->Add<ui::CommandButton>("cmdOK");
  for (ui::Control* control : form->Controls()) control->SetFontSize(11);

  ScreenRes res;
  // 15360 twips at 15 twips per pixel is the 1024-pixel default: both aspects are 1 and touch mode
  // starts off.
  res.Initialize(15360, 15);
  EXPECT_FALSE(res.TouchScreen());
  EXPECT_EQ(res.XAspect(), 1);
  EXPECT_EQ(res.YAspect(), 1);
  // SetAllLabels sets an 8 point font on labels, frames, text boxes, combo boxes, check boxes,
  // option buttons and list boxes. The list view and the command button keep their 11 point fonts.
  res.SetAllLabels(*form);

  for (ui::Control* control :
       {static_cast<ui::Control*>(&label), static_cast<ui::Control*>(&frame),
        static_cast<ui::Control*>(&text), static_cast<ui::Control*>(&combo),
        static_cast<ui::Control*>(&check), static_cast<ui::Control*>(&option),
        static_cast<ui::Control*>(&tips)}) {
    EXPECT_EQ(control->Font().size, 8) << control->DisplayName();
  }
  EXPECT_EQ(list.Font().size, 11);
  EXPECT_EQ(button.Font().size, 11);
}

TEST_F(ScreenResTest, LargeModeMakesBiggerButtonsAndFonts) {
  auto form = std::make_shared<ui::Form>("FormDCC");
  auto& button = form->Add<ui::CommandButton>("cmdOK");
  ScreenRes res;
  res.Initialize(15360, 15);
  // Touch mode makes command buttons and their font larger than the standard 1200 by 360 twips and
  // 8 points, and the label font then matches the button font.
  res.SetTouchScreen(true);
  res.SetCommand(button);
  EXPECT_GT(button.Width(), 1200);
  EXPECT_GT(button.Height(), 360);
  EXPECT_GT(button.Font().size, 8);
  EXPECT_EQ(res.LabelFontSize(), res.CmdButtonFontSize());
}

}  // namespace
}  // namespace kenvar::ui
