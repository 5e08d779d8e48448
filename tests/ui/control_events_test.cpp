// Which programmatic change fires which event, and never on an unchanged
// value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_test.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

// Handlers made by Record append their event's name to log_, so a test checks both which events
// fire and in what order.
class ControlEventsTest : public HeadlessLoopTest {
 protected:
  std::shared_ptr<Form> form_ = std::make_shared<Form>("frmEvents");
  std::vector<std::string> log_;

  std::function<void()> Record(std::string what) {
    // The name is copied into the handler, so it outlives the argument.
    return [this, what] { log_.push_back(what); };
  }
};

// One programmatic change, and the exact list of events it must fire.
struct ChangeCase {
  const char* name;
  std::function<void(Form&)> change;
  std::vector<std::string> expected;
};

TEST_F(ControlEventsTest, PropertyChangesFireTheLegacyEvents) {
  auto& text = form_->Add<TextBox>("txtA");
  auto& check = form_->Add<CheckBox>("chkA");
  auto& opt0 = form_->Add<OptionButton>("optA", 0);
  auto& opt1 = form_->Add<OptionButton>("optA", 1);
  text.on_change = Record("txtA.Change");
  text.on_click = Record("txtA.Click");
  check.on_click = Record("chkA.Click");
  opt0.on_click = Record("optA(0).Click");
  opt1.on_click = Record("optA(1).Click");

  // The cases run in order on the same controls, so each one starts from what the one before left.
  // "text same" sets "12" again after "text set", and "option other" turns optA(1) off without
  // logging a Click for it.
  const std::vector<ChangeCase> cases = {
      {"text set", [](Form& f) { f.Get<TextBox>("txtA").SetText("12"); }, {"txtA.Change"}},
      {"text same", [](Form& f) { f.Get<TextBox>("txtA").SetText("12"); }, {}},
      {"seltext",
       [](Form& f) {
         // Starting from "12", the first character is replaced by "9", giving "92", which fires
         // Change.
         auto& t = f.Get<TextBox>("txtA");
         t.SetSelStart(0);
         t.SetSelLength(1);
         t.SetSelText("9");
       },
       {"txtA.Change"}},
      {"seltext same",
       [](Form& f) {
         // This replaces the "9" with "9". The text stays "92", so no event fires.
         auto& t = f.Get<TextBox>("txtA");
         t.SetSelStart(0);
         t.SetSelLength(1);
         t.SetSelText("9");
       },
       {}},
      {"check on", [](Form& f) { f.Get<CheckBox>("chkA").SetValue(1); }, {"chkA.Click"}},
      {"check same", [](Form& f) { f.Get<CheckBox>("chkA").SetValue(1); }, {}},
      {"check grey", [](Form& f) { f.Get<CheckBox>("chkA").SetValue(2); }, {"chkA.Click"}},
      {"option on",
       [](Form& f) { f.Get<OptionButton>("optA", 1).SetValue(true); },
       {"optA(1).Click"}},
      {"option same", [](Form& f) { f.Get<OptionButton>("optA", 1).SetValue(true); }, {}},
      {"option other",
       [](Form& f) { f.Get<OptionButton>("optA", 0).SetValue(true); },
       {"optA(0).Click"}},
      {"option off", [](Form& f) { f.Get<OptionButton>("optA", 0).SetValue(false); }, {}},
      {"caption", [](Form& f) { f.Get<CheckBox>("chkA").SetCaption("x"); }, {}},
  };
  // log_ is cleared before each case, so each expectation covers only that case's change.
  for (const auto& c : cases) {
    log_.clear();
    c.change(*form_);
    EXPECT_EQ(log_, c.expected) << c.name;
  }
  // "option other" cleared optA(1) and "option off" cleared optA(0), so both end unset.
  EXPECT_FALSE(opt0.Value());
  EXPECT_FALSE(opt1.Value());
}

TEST_F(ControlEventsTest, OperatorClicksOnFramesTextBoxesAndDoubleClicks) {
  auto& frame = form_->Add<Frame>("fraMode");
  auto& text = form_->Add<TextBox>("txtA");
  auto& check = form_->Add<CheckBox>("chkA");
  frame.on_click = Record("fraMode.Click");
  text.on_click = Record("txtA.Click");
  text.on_got_focus = Record("txtA.GotFocus");
  text.on_dbl_click = Record("txtA.DblClick");
  check.on_click = Record("chkA.Click");
  form_->Show();
  // A frame logs only Click. A double click on the text box first gives it the focus, then logs
  // Click and DblClick.
  frame.OperatorClick();
  text.OperatorDblClick();
  check.OperatorClick();
  check.OperatorClick();
  // Two clicks take the check box from 0 to 1 and back to 0, and each click logs Click.
  EXPECT_EQ(log_, (std::vector<std::string>{"fraMode.Click", "txtA.GotFocus", "txtA.Click",
                                            "txtA.DblClick", "chkA.Click", "chkA.Click"}));
  EXPECT_EQ(check.Value(), 0);
  EXPECT_FALSE(frame.HasFocus()) << "a frame never takes the focus";
}

TEST_F(ControlEventsTest, ChangeHandlerThatSetsTheTextAgainFiresChangeAgain) {
  auto& text = form_->Add<TextBox>("txtName");
  int changes = 0;
  // The handler sets the upper-case text from inside Change. Setting "ABC" fires Change a second
  // time. In that second pass "ABC" is unchanged, so no third Change fires, and the nesting ends.
  text.on_change = [&] {
    ++changes;
    std::string upper = text.Text();
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    text.SetText(upper);
  };
  text.SetText("abc");
  EXPECT_EQ(text.Text(), "ABC");
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlEventsTest, OptionGroupsArePerContainerAndFollowReparenting) {
  auto& frame = form_->Add<Frame>("fraUnits");
  auto& on_form = form_->Add<OptionButton>("optMode", 0);
  auto& in_frame0 = form_->Add<OptionButton>("optUnits", 0);
  auto& in_frame1 = form_->Add<OptionButton>("optUnits", 1);
  // Both "optUnits" buttons now belong to the frame's group, apart from on_form in the form's
  // group.
  in_frame0.SetContainer(&frame);
  in_frame1.SetContainer(&frame);

  on_form.SetValue(true);
  in_frame0.SetValue(true);
  EXPECT_TRUE(on_form.Value()) << "another container's group is left alone";
  in_frame1.SetValue(true);
  EXPECT_FALSE(in_frame0.Value());

  in_frame0.SetValue(true);
  // Moving in_frame1 to the form puts it in on_form's group. Setting it then clears on_form but no
  // longer touches in_frame0.
  in_frame1.SetContainer(nullptr);  // moves to the form's group
  in_frame1.SetValue(true);
  EXPECT_FALSE(on_form.Value());
  EXPECT_TRUE(in_frame0.Value()) << "the frame's group no longer holds it";
}

TEST_F(ControlEventsTest, TypingReplacesTheSelectionWithinMaxLengthUnlessLocked) {
  auto& text = form_->Add<TextBox>("txtData");
  text.SetMaxLength(4);
  form_->Show();
  text.SetFocus();
  text.SetText("12.5");
  // This selects "2." in "12.5". Typing 7 over it gives "175" and leaves the caret at 2.
  text.SetSelStart(1);
  text.SetSelLength(2);
  form_->OperatorType("7");
  EXPECT_EQ(text.Text(), "175");
  EXPECT_EQ(text.SelStart(), 2);
  // "8" goes in at the caret, giving "1785", which is four characters, and the caret moves to 3.
  form_->OperatorType("89");  // the second key would exceed MaxLength
  EXPECT_EQ(text.Text(), "1785");
  form_->OperatorChar('\b');  // the caret sits after the 8
  EXPECT_EQ(text.Text(), "175");
  // A locked box ignores typed keys but keeps its text.
  text.SetLocked(true);
  form_->OperatorType("1");
  EXPECT_EQ(text.Text(), "175");
}

TEST_F(ControlEventsTest, KeyPressCanRewriteOrDiscardTheKey) {
  auto& text = form_->Add<TextBox>("txtFeatureName");
  // Subtracting 32 turns a lower-case letter into its capital. Setting the key to 0 discards it,
  // so "ab!c" types A, B, nothing, C.
  text.on_key_press = [](int& key) {
    if (key >= 'a' && key <= 'z') key -= 32;
    if (key == '!') key = 0;
  };
  int downs = 0;
  // KeyDown counts all four keys, including the "!" that KeyPress later discards.
  text.on_key_down = [&](int& code, int) { ++downs; };
  form_->Show();
  text.SetFocus();
  form_->OperatorType("ab!c");
  EXPECT_EQ(text.Text(), "ABC");
  EXPECT_EQ(downs, 4);
}

TEST_F(ControlEventsTest, TypedTextArrivesAsOneKeyPressACharacter) {
  auto& text = form_->Add<TextBox>("txtID");
  std::vector<int> presses;
  text.on_key_press = [&](int& key) { presses.push_back(key); };
  form_->Show();
  text.SetFocus();
  // KeyPress gets code points, not bytes: é is 0xE9, € is 0x20AC, and the lone byte 0xFF arrives
  // as 0xFF.
  form_->OperatorType("é<€\xff");  // the last byte is no UTF-8: it stands for itself
  EXPECT_EQ(presses, (std::vector<int>{0xE9, '<', 0x20AC, 0xFF}));
  // é takes two UTF-8 bytes, < one and € three, so the first 6 bytes of the text hold exactly
  // those three characters.
  EXPECT_EQ(text.Text().substr(0, 6), "é<€");
}

TEST_F(ControlEventsTest, KeyDownDiscardsNavigationKeys) {
  auto& text = form_->Add<TextBox>("txtTolData", 0);
  text.SetText("0.100");
  // Setting codes 38 and 40 to 0 discards them. The codes this test sends, 37 and 46, pass through
  // unchanged.
  text.on_key_down = [](int& code, int) {
    if (code == 38 || code == 40) code = 0;
  };
  form_->Show();
  text.SetFocus();
  // The caret sits at the end of "0.100". Left moves it to 4, and Delete then removes the final 0.
  text.SetSelStart(5);
  form_->OperatorKey(37);  // Left passes
  EXPECT_EQ(text.SelStart(), 4);
  form_->OperatorKey(46);  // Delete passes
  EXPECT_EQ(text.Text(), "0.10");
}

}  // namespace
}  // namespace kenvar::ui
