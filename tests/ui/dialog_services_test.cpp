// Dialog services: the number key filter under both decimal separators,
// dialog fonts by locale, window placement and posted clicks.
#include "ui/dialog_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/number_locale.h"
#include "ui/beep.h"
#include "ui/controls/command_button.h"
#include "ui/controls/label.h"
#include "ui/controls/list_view.h"
#include "ui/controls/text_box.h"
#include "ui/controls/timer.h"
#include "ui/form.h"
#include "support/headless_test.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kenvar::ui {
namespace {

class DialogServicesTest : public HeadlessLoopTest {
 protected:
  // Each test counts only its own beeps.
  void SetUp() override { ResetBeepCount(); }
  void TearDown() override {
    // The screen and the system fonts go back to their defaults before the base class tears down.
    Screen().Reset();
    SetSystemFonts({});
    HeadlessLoopTest::TearDown();
  }

  std::shared_ptr<Form> form_ = std::make_shared<Form>("FormDCC");
  TextBox& box_ = form_->Add<TextBox>("txtData", 0);
};

// In the table, '#' stands for the regional decimal separator and '~' for
// the other one, so each case runs under "." and under ",".
constexpr int kSeparator = -1;
// Negative values cannot be taken for real character codes.
constexpr int kOtherSeparator = -2;

// Text and selection in the box, the filter's two options, the key typed and whether it must get
// through.
struct KeyCase {
  const char* text;
  int sel_start;
  int sel_length;
  bool allow_negative;
  bool allow_decimal;
  int key;
  bool passes;
};

constexpr KeyCase kKeyCases[] = {
    {"", 0, 0, false, false, '7', true},
    {"12", 2, 0, false, false, '0', true},
    {"12", 1, 0, true, true, key::kBack, true},
    {"12", 0, 0, true, true, '-', true},
    {"12", 0, 0, false, true, '-', false},         // negatives not allowed
    {"12", 1, 0, true, true, '-', false},          // not at the start
    {"-12", 0, 0, true, true, '-', false},         // a second minus
    {"-12", 0, 3, true, true, '-', true},          // replaces the selected minus
    {"-12", 0, 1, true, true, '-', true},          // the minus is the selection
    {"1", 1, 0, true, true, kSeparator, true},     //
    {"1", 1, 0, true, false, kSeparator, false},   // decimals not allowed
    {"1#5", 3, 0, true, true, kSeparator, false},  // a second separator
    {"1#5", 0, 3, true, true, kSeparator, true},   // the whole text is selected
    {"1#5", 1, 1, true, true, kSeparator, true},   // the separator is selected
    {"1", 1, 0, true, true, kOtherSeparator, false},
    {"1", 1, 0, true, true, 'a', false},
    {"1", 1, 0, true, true, ' ', false},
    {"1", 1, 0, true, true, '+', false},
    {"1", 1, 0, true, true, 'e', false},
};

TEST_F(DialogServicesTest, NumericKeyFilterFollowsTheRegionalSeparator) {
  for (const char separator : {'.', ','}) {
    // The decimal separator for the rest of this pass.
    const platform::ScopedNumberLocale locale(separator);
    const char other = separator == '.' ? ',' : '.';
    for (const KeyCase& c : kKeyCases) {
      std::string text = c.text;
      for (char& ch : text) {
        if (ch == '#') ch = separator;
      }
      const int typed = c.key == kSeparator ? separator : c.key == kOtherSeparator ? other : c.key;
      SCOPED_TRACE(std::string("separator ") + separator + ", text \"" + text + "\", key " +
                   std::to_string(typed));
      box_.SetText(text);
      box_.SetSelStart(c.sel_start);
      box_.SetSelLength(c.sel_length);
      ResetBeepCount();
      int key = typed;
      FilterNumericKey(key, box_, c.allow_negative, c.allow_decimal);
      // A refused key is set to 0 and beeps once; a key that passes stays as typed with no beep.
      EXPECT_EQ(key, c.passes ? typed : 0);
      EXPECT_EQ(BeepCount(), c.passes ? 0 : 1);
    }
  }
}

TEST_F(DialogServicesTest, FilteredKeysTypedByTheOperatorBeepAndLeaveTheTextAlone) {
  const platform::ScopedNumberLocale locale(',');
  box_.on_key_press = [this](int& key) { FilterNumericKey(key, box_, true, true); };
  form_->Show();
  box_.SetFocus();
  // Under ",": '-', '1', '2', ',', '5' pass, while '.', the second ',' and 'x' are refused, giving
  // "-12,5" and three beeps.
  form_->OperatorType("-1.2,5,x");
  EXPECT_EQ(box_.Text(), "-12,5");
  EXPECT_EQ(BeepCount(), 3);
}

TEST_F(DialogServicesTest, DialogFontKeepsStyleAndRaisesSmallSizesByLocale) {
  struct LocaleCase {
    long locale_id;
    double small;   // what 7 points become
    double medium;  // what 8.25 points become
  };
  // Under 1041 and 2052 both 7 and 8.25 points rise to 9; under 1033 and 1031 7 points rises to 8
  // and 8.25 stays.
  for (const LocaleCase c : {LocaleCase{1033, 8, 8.25}, LocaleCase{1041, 9, 9},
                             LocaleCase{2052, 9, 9}, LocaleCase{1031, 8, 8.25}}) {
    SCOPED_TRACE(c.locale_id);
    const platform::ScopedNumberLocale locale('.', c.locale_id);
    // The first system font is the dialog font and the second the fixed one, as the checks here
    // and below show.
    SetSystemFonts({"Segoe UI", "Consolas"});
    auto form = std::make_shared<Form>("frmInspectionReport");
    auto& small = form->Add<Label>("lblSmall");
    small.SetFont(Font{"Arial", 7, true, true});
    // The button keeps the default font, which the checks treat as 8.25 points, not bold, not
    // italic.
    auto& medium = form->Add<CommandButton>("cmdOK");
    auto& large = form->Add<Label>("lblHeading");
    // 12 points is left as it is; only the small sizes are raised.
    large.SetFontSize(12);
    auto& timer = form->Add<Timer>("tmrPoll");

    // Bold and italic survive the change of name, as the small label shows.
    ApplyDialogFont(*form);

    EXPECT_EQ(form->Font().name, "Segoe UI");
    EXPECT_EQ(small.Font(), (Font{"Segoe UI", c.small, true, true}));
    EXPECT_EQ(medium.Font(), (Font{"Segoe UI", c.medium, false, false}));
    EXPECT_EQ(large.Font().size, 12);
    EXPECT_EQ(timer.Font(), Font{}) << "a timer has no font of its own";
  }
}

TEST_F(DialogServicesTest, FixedFontGoesToTheFormAndItsList) {
  SetSystemFonts({"Segoe UI", "Consolas"});
  auto& list = form_->Add<ListView>("lvwReport");
  list.SetFontSize(10);
  // Form and list get the fixed font, and the list keeps its size of 10.
  ApplyFixedFont(*form_, list);
  EXPECT_EQ(form_->Font().name, "Consolas");
  EXPECT_EQ(list.Font(), (Font{"Consolas", 10, false, false}));
}

TEST_F(DialogServicesTest, CenterFormPlacesTheFormInTheMiddleOfTheScreen) {
  // 1280 by 1024 pixels at 15 units per pixel.
  Screen().SetResolution(1280, 1024, 15);
  form_->Move(100, 100, 5430, 1830);
  CenterForm(*form_);
  // (19200 - 5430) / 2 = 6885 and (15360 - 1830) / 2 = 6765; the size stays.
  EXPECT_EQ(form_->Left(), (1280 * 15 - 5430) / 2);
  EXPECT_EQ(form_->Top(), (1024 * 15 - 1830) / 2);
  EXPECT_EQ(form_->Width(), 5430);
  EXPECT_EQ(form_->Height(), 1830);
}

TEST_F(DialogServicesTest, BringWindowToTopShowsTheFormWithoutLeavingItTopmost) {
  // Returns 0 while the form has no window.
  EXPECT_EQ(BringWindowToTop(*form_), 0) << "no window before the form loads";
  form_->Load();
  form_->Move(10, 20, 3000, 2000);
  int topmost_changes = 0;
  form_->AddObserver([&](const ModelChange& change) {
    if (change.property == "TopMost") ++topmost_changes;
  });
  EXPECT_EQ(BringWindowToTop(*form_), 1);
  EXPECT_TRUE(form_->Visible());
  EXPECT_FALSE(form_->TopMost());
  // TopMost is set and then cleared again, two changes that leave the form not topmost.
  EXPECT_EQ(topmost_changes, 2);
  // The form keeps its place and its size.
  EXPECT_EQ(form_->Left(), 10);
  EXPECT_EQ(form_->Width(), 3000);
}

TEST_F(DialogServicesTest, PostedClickArrivesOnALaterPassWhileTheFormIsLoaded) {
  auto& button = form_->Add<CommandButton>("cmdNext");
  int clicks = 0;
  button.on_click = [&] { ++clicks; };
  // Returns 1 once posted; the click runs on a later DoEvents pass.
  EXPECT_EQ(PostButtonClick(button), 1);
  EXPECT_EQ(clicks, 0) << "posted, not run inline";
  Loop().DoEvents();
  EXPECT_EQ(clicks, 1);

  // Posted as a command message: hidden or disabled buttons are clicked too.
  EXPECT_EQ(PostButtonClick(button), 1);
  button.SetEnabled(false);
  Loop().DoEvents();
  EXPECT_EQ(clicks, 2) << "disabled before the message arrived";
  button.SetVisible(false);
  EXPECT_EQ(PostButtonClick(button), 1);
  Loop().DoEvents();
  EXPECT_EQ(clicks, 3) << "hidden and disabled";

  button.SetEnabled(true);
  EXPECT_EQ(PostButtonClick(button), 1);
  // The form is let go before the pass, so the posted click has nothing to arrive at.
  form_.reset();
  Loop().DoEvents();
  EXPECT_EQ(clicks, 3) << "the form went away before the message arrived";
}

TEST_F(DialogServicesTest, PostedClickFailsForAFormNotHeldBySharedPointer) {
  Form form("frmLoose");
  auto& button = form.Add<CommandButton>("cmdOK");
  // A form on the stack cannot take a posted click, and -1 says so.
  EXPECT_EQ(PostButtonClick(button), -1);
}

TEST_F(DialogServicesTest, SelectAllTextSelectsTheWholeTextOrNothing) {
  box_.SetText("12.345");
  box_.SetSelStart(3);
  // true selects all six characters from 0; false leaves the start at 0 with nothing selected.
  SelectAllText(box_, true);
  EXPECT_EQ(box_.SelStart(), 0);
  EXPECT_EQ(box_.SelLength(), 6);
  SelectAllText(box_, false);
  EXPECT_EQ(box_.SelStart(), 0);
  EXPECT_EQ(box_.SelLength(), 0);
}

TEST_F(DialogServicesTest, EnableControlShowsTheStateInTheBackground) {
  // A disabled box shows the button face as its background, an enabled one the window background.
  EnableControl(&box_, false);
  EXPECT_FALSE(box_.Enabled());
  EXPECT_EQ(box_.BackColor(), colors::kButtonFace);
  EnableControl(&box_, true);
  EXPECT_TRUE(box_.Enabled());
  EXPECT_EQ(box_.BackColor(), colors::kWindowBackground);
  EnableControl(nullptr, true);  // a missing control is no error
}

}  // namespace
}  // namespace kenvar::ui
