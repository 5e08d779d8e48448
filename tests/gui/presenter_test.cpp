// A hand-built form through the presenter: real clicks, keys, focus, lists,
// modal blocking, the close box and teardown from inside a handler.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include "gui_fixture.h"
#include "ui/beep.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"

namespace kenvar::gui {
namespace {

// A form built in code with one of each simple control; `events` records handler calls in the
// order they ran, for the tests of event order.
class Sample : public ui::Form {
 public:
  Sample()
      : ui::Form("frmSample"),
        txt(Add<ui::TextBox>("txtValue")),
        chk(Add<ui::CheckBox>("chkBest")),
        lst(Add<ui::ListBox>("lstTips")),
        cmd(Add<ui::CommandButton>("cmdOK")),
        lbl(Add<ui::Label>("lblHint")) {
    SetCaption("Sample");
    SetBorderStyle(ui::border_style::kFixedDialog);
    // Sizes are in twips, and the presenter divides by 15 to get pixels, so 4800 by 3600 twips
    // becomes a 320 by 240 pixel form.
    Move(0, 0, 4800, 3600);
    txt.Move(120, 120, 1500, 300);
    chk.Move(120, 600, 1500, 255);
    chk.SetCaption("Best fit");
    lst.Move(1800, 120, 1500, 1200);
    for (const char* tip : {"T1", "T2", "T3"}) lst.AddItem(tip);
    cmd.Move(120, 1500, 1200, 360);
    cmd.SetCaption("OK");
    // The default button is the one Return presses from the text box
    // (EnterPressesTheDefaultButton).
    cmd.SetDefault(true);
    lbl.Move(120, 2000, 3000, 255);
    // Every typed key passes this filter before it reaches txt; TypingGoesThroughTheKeyFilter
    // shows which keys it refuses.
    txt.on_key_press = [this](int& key) { ui::FilterNumericKey(key, txt, false, true); };
    txt.on_lost_focus = [this] { events.push_back("txt LostFocus"); };
    cmd.on_click = [this] { events.push_back("cmd Click"); };
  }

  ui::TextBox& txt;
  ui::CheckBox& chk;
  ui::ListBox& lst;
  ui::CommandButton& cmd;
  ui::Label& lbl;
  std::vector<std::string> events;
};

using PresenterTest = ShownFormTest<Sample>;

TEST_F(PresenterTest, ControlsSitAtTheirTwipsGeometry) {
  // 120, 1500 and 300 twips over 15 give 8, 100 and 20 pixels; the button's 1500, 1200 and 360
  // give 100, 80 and 24.
  EXPECT_EQ(Widget<QLineEdit>(form_->txt)->geometry(), QRect(8, 8, 100, 20));
  EXPECT_EQ(Widget<QPushButton>(form_->cmd)->geometry(), QRect(8, 100, 80, 24));
  EXPECT_EQ(window_->size(), QSize(form_->ClientWidth() / 15, form_->ClientHeight() / 15));
  EXPECT_EQ(window_->windowTitle(), "Sample");
}

TEST_F(PresenterTest, ModelChangesReachTheWidgets) {
  form_->cmd.SetCaption("Accept");
  form_->cmd.SetEnabled(false);
  form_->lbl.SetCaption("&Tip");
  form_->txt.SetText("12.5");
  form_->txt.SetToolTipText("Diameter");
  EXPECT_EQ(Widget<QPushButton>(form_->cmd)->text(), "Accept");
  EXPECT_FALSE(Widget<QPushButton>(form_->cmd)->isEnabled());
  // The "&" marking the access key is not part of the label's text.
  EXPECT_EQ(Widget<QLabel>(form_->lbl)->text(), "Tip");
  EXPECT_EQ(Widget<QLineEdit>(form_->txt)->text(), "12.5");
  EXPECT_EQ(Widget<QLineEdit>(form_->txt)->toolTip(), "Diameter");
  form_->cmd.SetVisible(false);
  EXPECT_FALSE(Widget<QPushButton>(form_->cmd)->isVisible());
}

// A label of fixed size breaks a long caption into lines inside its box, as
// the legacy toolkit drew it; one that sizes itself keeps one line unless
// WordWrap lets it grow downwards.
TEST_F(PresenterTest, FixedSizeLabelsBreakTheirCaptionIntoLines) {
  // 1500 by 900 twips is a fixed 100 by 60 pixel box, so the long caption is wrapped.
  form_->lbl.Move(120, 2000, 1500, 900);
  form_->lbl.SetCaption("Enter the nominal and the tolerances of every row here.");
  QLabel* label = Widget<QLabel>(form_->lbl);
  EXPECT_TRUE(label->wordWrap());
  form_->lbl.SetAutoSize(true);
  EXPECT_FALSE(label->wordWrap());
  form_->lbl.SetWordWrap(true);
  EXPECT_TRUE(label->wordWrap());
}

TEST_F(PresenterTest, TypingGoesThroughTheKeyFilter) {
  // Beeps are counted as a difference, so beeps made by earlier tests do not matter.
  const long beeps = ui::BeepCount();
  form_->txt.SetFocus();
  QLineEdit* edit = Widget<QLineEdit>(form_->txt);
  // Of "1a2.5.", the "a" and the second point are refused, one beep each, which leaves "12.5".
  QTest::keyClicks(edit, "1a2.5.");
  EXPECT_EQ(form_->txt.Text(), "12.5");  // letters and a second point refused
  EXPECT_EQ(edit->text(), "12.5");
  EXPECT_EQ(ui::BeepCount() - beeps, 2);
  // Backspace takes off the last character, and the cursor stays at the end of "12.", position 3.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form_->txt.Text(), "12.");
  EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(PresenterTest, AClickRunsLostFocusBeforeClick) {
  // Only the active window's widgets hold the keyboard focus.
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  form_->txt.SetFocus();
  QTest::mouseClick(Widget<QPushButton>(form_->cmd), Qt::LeftButton);
  // The click moves the focus away from txt, so its LostFocus has to run before cmd's Click.
  EXPECT_EQ(form_->events, (std::vector<std::string>{"txt LostFocus", "cmd Click"}));
  EXPECT_TRUE(form_->cmd.HasFocus());
  EXPECT_TRUE(Widget<QPushButton>(form_->cmd)->hasFocus());
}

TEST_F(PresenterTest, EnterPressesTheDefaultButton) {
  form_->txt.SetFocus();
  QTest::keyClick(Widget<QLineEdit>(form_->txt), Qt::Key_Return);
  EXPECT_EQ(form_->events.back(), "cmd Click");
}

// Qt may give the focus to a widget while the model would refuse it (the
// window shown again before the form, a control disabled meanwhile): the
// move is skipped, no error, and the focus stays where the model has it.
TEST_F(PresenterTest, FocusOnAControlTheModelRefusesIsSkipped) {
  form_->txt.SetFocus();
  form_->Hide();
  window_->show();
  // One focus event is built here and sent to two widgets the model does not accept: cmd while the
  // form is hidden, and the list once it is disabled.
  QFocusEvent focus_in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(Widget<QPushButton>(form_->cmd), &focus_in);
  form_->Show();
  EXPECT_TRUE(form_->txt.HasFocus());
  form_->lst.SetEnabled(false);
  QApplication::sendEvent(Widget<QListWidget>(form_->lst), &focus_in);
  EXPECT_TRUE(form_->txt.HasFocus());
}

// Text boxes and labels take clicks as buttons do: a page's "click to change
// this value" opens its entry.
TEST_F(PresenterTest, TextBoxesAndLabelsTakeClicksAndDoubleClicks) {
  std::vector<std::string> events;
  // A local list, so this test sees only the handlers it sets here.
  form_->txt.on_click = [&] { events.push_back("txt Click"); };
  form_->txt.on_dbl_click = [&] { events.push_back("txt DblClick"); };
  form_->lbl.on_click = [&] { events.push_back("lbl Click"); };
  QTest::mouseClick(Widget<QLineEdit>(form_->txt), Qt::LeftButton);
  EXPECT_EQ(events, (std::vector<std::string>{"txt Click"}));
  EXPECT_TRUE(form_->txt.HasFocus());
  events.clear();
  QTest::mouseDClick(Widget<QLineEdit>(form_->txt), Qt::LeftButton);
  // Only the last event is checked, since a double click may also raise Click first.
  EXPECT_EQ(events.back(), "txt DblClick");
  events.clear();
  QTest::mouseClick(Widget<QLabel>(form_->lbl), Qt::LeftButton);
  EXPECT_EQ(events, (std::vector<std::string>{"lbl Click"}));
  form_->lbl.SetEnabled(false);
  QTest::mouseClick(Widget<QLabel>(form_->lbl), Qt::LeftButton);
  // The vector still holds the one event from the click before, so a size of 1 shows the disabled
  // label added nothing.
  EXPECT_EQ(events.size(), 1U) << "a disabled label takes no click";
}

TEST_F(PresenterTest, CtrlASelectsAllAndEscapePressesCancel) {
  form_->txt.SetText("12.5");
  form_->txt.SetFocus();
  QLineEdit* edit = Widget<QLineEdit>(form_->txt);
  // Ctrl+A selects all four characters, and the model's SelStart and SelLength follow the widget.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form_->txt.SelStart(), 0);
  EXPECT_EQ(form_->txt.SelLength(), 4);
  EXPECT_EQ(edit->selectedText(), "12.5");
  EXPECT_EQ(form_->txt.Text(), "12.5");
  // With the default turned off and cancel turned on, Escape presses cmd.
  form_->cmd.SetDefault(false);
  form_->cmd.SetCancel(true);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(form_->events.back(), "cmd Click");
}

TEST_F(PresenterTest, CheckBoxAndListFollowTheModel) {
  QTest::mouseClick(Widget<QCheckBox>(form_->chk), Qt::LeftButton);
  EXPECT_EQ(form_->chk.Value(), ui::check_value::kChecked);
  EXPECT_EQ(Widget<QCheckBox>(form_->chk)->checkState(), Qt::Checked);
  auto* list = Widget<QListWidget>(form_->lst);
  // The click goes to the middle of the second row, which is index 1 in the model.
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(form_->lst.ListIndex(), 1);
  EXPECT_TRUE(form_->lst.HasFocus());
  form_->lst.SetListIndex(2);
  EXPECT_EQ(list->currentRow(), 2);
}

TEST_F(PresenterTest, ModalFormBlocksTheOtherForms) {
  auto modal = std::make_shared<ui::Form>("frmModal");
  auto& close = modal->Add<ui::CommandButton>("cmdClose");
  close.Move(120, 120, 1200, 360);
  // The handler holds a raw pointer: a shared_ptr stored in a handler the form itself owns would
  // keep the form alive.
  close.on_click = [m = modal.get()] { m->Unload(); };
  bool blocked = false;
  // The callback runs while the modal form is shown; it records whether the host window is
  // blocked, tries a click on cmd that must not get through, then unloads the modal form with its
  // own button.
  WhenShown("frmModal", [&](FormWindow& window) {
    blocked = window_->Blocked();
    QTest::mouseClick(Widget<QPushButton>(form_->cmd), Qt::LeftButton);  // refused
    QTest::mouseClick(WidgetOf(&window, close), Qt::LeftButton);
  });
  modal->ShowModal();
  EXPECT_TRUE(blocked);
  // No "cmd Click" means the click made during the modal form was refused.
  EXPECT_TRUE(form_->events.empty());
  EXPECT_FALSE(window_->Blocked());
}

TEST_F(PresenterTest, CloseBoxAsksQueryUnload) {
  int mode = -1;
  // Setting cancel to 1 refuses the unload, so the first close leaves the form loaded.
  form_->on_query_unload = [&](int& cancel, int unload_mode) {
    mode = unload_mode;
    cancel = 1;
  };
  window_->close();
  EXPECT_EQ(mode, ui::unload_mode::kFormControlMenu);
  EXPECT_TRUE(form_->IsLoaded());
  form_->on_query_unload = nullptr;
  window_->close();
  EXPECT_FALSE(form_->IsLoaded());
  // The window is deleted later, not during close; running the posted deferred deletes lets the
  // QPointer show that it is gone.
  QPointer<FormWindow> gone(window_);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

TEST_F(PresenterTest, UnloadFromItsOwnClickTearsTheWindowDown) {
  // The form unloads from inside its own button's click; the window survives until the deferred
  // deletes run.
  form_->cmd.on_click = [this] { form_->Unload(); };
  QPointer<FormWindow> window(window_);
  QTest::mouseClick(Widget<QPushButton>(form_->cmd), Qt::LeftButton);
  EXPECT_FALSE(form_->IsLoaded());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  // Show loads the form again and gives it a new window.
  form_->Show();  // loads again with a new window
  EXPECT_NE(WindowOf(*form_), nullptr);
}

}  // namespace
}  // namespace kenvar::gui
