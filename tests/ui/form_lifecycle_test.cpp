// Load, Activate, QueryUnload/Unload, modal shows, load on touch, focus and
// click order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/headless_test.h"
#include "ui/controls/command_button.h"
#include "ui/controls/text_box.h"
#include "ui/controls/timer.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_registry.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

// Each test gets its own event loop from HeadlessLoopTest, and log_ gathers the handlers' lines in
// the order they fire.
class FormLifecycleTest : public HeadlessLoopTest {
 protected:
  std::vector<std::string> log_;

  // Hooks the four lifecycle events so that each one appends "<name>.<event>"; the on_unload hook
  // ignores its int& argument and never cancels.
  std::shared_ptr<Form> MakeForm(const std::string& name) {
    auto form = std::make_shared<Form>(name);
    form->on_load = [this, name] { log_.push_back(name + ".Load"); };
    form->on_activate = [this, name] { log_.push_back(name + ".Activate"); };
    form->on_deactivate = [this, name] { log_.push_back(name + ".Deactivate"); };
    form->on_unload = [this, name](int&) { log_.push_back(name + ".Unload"); };
    return form;
  }
};

TEST_F(FormLifecycleTest, ClickArrivesAsMouseDownFocusMouseUpClick) {
  auto form = MakeForm("frmA");
  // Added with index 0, so the text box is element 0 of a control array and not a single control.
  auto& cell = form->Add<TextBox>("txtData", 0);
  auto& button = form->Add<CommandButton>("cmdOK");
  cell.on_lost_focus = [this] { log_.push_back("cell.LostFocus"); };
  button.on_mouse_down = [this](int, int, int, int) { log_.push_back("MouseDown"); };
  button.on_got_focus = [this] { log_.push_back("GotFocus"); };
  button.on_mouse_up = [this](int, int, int, int) { log_.push_back("MouseUp"); };
  button.on_click = [this] { log_.push_back("Click"); };
  form->Show();
  // Focus starts on the cell so that the click must first take focus away from it, which puts
  // cell.LostFocus between MouseDown and GotFocus.
  cell.SetFocus();
  log_.clear();
  button.OperatorClick();
  EXPECT_EQ(log_, (std::vector<std::string>{"MouseDown", "cell.LostFocus", "GotFocus", "MouseUp",
                                            "Click"}));
  EXPECT_EQ(form->ActiveControl(), &button);
}

TEST_F(FormLifecycleTest, SetFocusOnAHiddenOrDisabledControlRaisesError5) {
  auto form = MakeForm("frmA");
  auto& text = form->Add<TextBox>("txtA");
  form->Show();
  text.SetVisible(false);
  try {
    text.SetFocus();
    FAIL() << "no error";
  } catch (const Error& e) {
    // Error number 5 is raised both for a hidden control and for a disabled one; the disabled case
    // below checks only that some Error is thrown.
    EXPECT_EQ(e.Number(), 5);
  }
  text.SetVisible(true);
  text.SetEnabled(false);
  EXPECT_THROW(text.SetFocus(), Error);
  text.SetEnabled(true);
  EXPECT_NO_THROW(text.SetFocus());
}

TEST_F(FormLifecycleTest, EnterEscapeAndF1ReachDefaultCancelAndHelp) {
  auto form = MakeForm("frmDlg");
  form->SetHelpContextID(12009);
  auto& text = form->Add<TextBox>("txtX");
  auto& ok = form->Add<CommandButton>("cmdOK");
  auto& cancel = form->Add<CommandButton>("cmdCancel");
  ok.SetDefault(true);
  cancel.SetCancel(true);
  ok.on_click = [this] { log_.push_back("ok"); };
  cancel.on_click = [this] { log_.push_back("cancel"); };
  long topic = 0;
  Form::SetHelpHook([&](Form&, long id) { topic = id; });
  form->Show();
  text.SetFocus();
  log_.clear();
  form->OperatorChar('\r');
  // As the test's name pairs them, 27 reaches the Cancel button and 112 the help hook.
  form->OperatorKey(27);
  form->OperatorKey(112);
  EXPECT_EQ(log_, (std::vector<std::string>{"ok", "cancel"}));
  EXPECT_EQ(topic, 12009);
  EXPECT_EQ(text.Text(), "");
  // The hook is static, so it is cleared here to keep it out of the tests that follow.
  Form::SetHelpHook(nullptr);
}

TEST_F(FormLifecycleTest, TabVisitsFocusableControlsInTabIndexOrder) {
  auto form = MakeForm("frmA");
  auto& a = form->Add<TextBox>("txtA");
  auto& b = form->Add<TextBox>("txtB");
  auto& c = form->Add<CommandButton>("cmdC");
  c.SetTabIndex(0);
  b.SetEnabled(false);
  form->Show();
  c.SetFocus();
  // Key 9 moves focus to the next control in tab order: c goes to a; from a, disabled b is skipped
  // and the order wraps back to c.
  form->OperatorKey(9);
  EXPECT_EQ(form->ActiveControl(), &a);
  form->OperatorKey(9);
  EXPECT_EQ(form->ActiveControl(), &c) << "disabled b is skipped and the order wraps";
  EXPECT_EQ(a.TabIndex(), 1);
}

TEST_F(FormLifecycleTest, ModalShowBlocksOtherFormsAndReactivatesTheOpener) {
  auto main = MakeForm("frmMain");
  auto dialog = MakeForm("frmDialog");
  auto& main_button = main->Add<CommandButton>("cmdGo");
  auto& close = dialog->Add<CommandButton>("cmdClose");
  close.on_click = [&] { dialog->Hide(); };
  main->Show();
  bool main_refused = false;
  // The posted work runs inside ShowModal's wait below. There it sees the dialog showing and the
  // main form refusing input, so clicking main's button throws, and clicking close hides the
  // dialog, which ends the modal wait.
  Loop().Post([&] {
    EXPECT_TRUE(dialog->Visible());
    EXPECT_FALSE(main->AcceptsInput());
    try {
      main_button.OperatorClick();
    } catch (const Error&) {
      main_refused = true;
    }
    close.OperatorClick();
  });
  log_.clear();
  dialog->ShowModal();
  EXPECT_TRUE(main_refused);
  EXPECT_TRUE(main->AcceptsInput());
  // Loading the dialog comes first, then activation passes main to dialog and back to main when
  // the dialog hides.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"frmDialog.Load", "frmMain.Deactivate", "frmDialog.Activate",
                                      "frmDialog.Deactivate", "frmMain.Activate"}));
  EXPECT_EQ(Forms().ActiveForm(), main.get());
  EXPECT_EQ(Forms().Describe(), "forms showing: frmMain (active)");
  // ShowModal on a form that is already showing throws Error.
  EXPECT_THROW(main->ShowModal(), Error) << "already showing";
}

TEST_F(FormLifecycleTest, UnloadEndsTheModalWaitAndStopsTimers) {
  auto dialog = MakeForm("frmDialog");
  auto& timer = dialog->Add<Timer>("Timer1");
  int ticks = 0;
  timer.SetInterval(250);
  timer.on_timer = [&] {
    // The third tick unloads the dialog, which both ends ShowModal's wait and stops the timer, so
    // the tick count stays at 3.
    if (++ticks == 3) dialog->Unload();
  };
  dialog->ShowModal();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(dialog->IsLoaded());
  EXPECT_FALSE(timer.IsTicking());
}

TEST_F(FormLifecycleTest, QueryUnloadSeesTheModeAndCanCancel) {
  auto form = MakeForm("frmWizard");
  std::vector<int> modes;
  form->on_query_unload = [&](int& cancel, int mode) {
    modes.push_back(mode);
    // The close box arrives as mode 0 (kFormControlMenu) and is cancelled here. Unload called from
    // code arrives as mode 1, is let through, and Unload returns true.
    if (mode == unload_mode::kFormControlMenu) cancel = 1;
  };
  form->Show();
  form->OperatorCloseBox();
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_TRUE(form->Unload());
  EXPECT_EQ(modes, (std::vector<int>{0, 1}));
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(FormLifecycleTest, TouchingAControlAfterUnloadLoadsTheFormAgain) {
  auto form = MakeForm("frmDCC");
  auto& text = form->Add<TextBox>("txtX");
  // Setting a property on an unloaded form loads it first, so Load is logged once.
  text.SetText("10");
  EXPECT_EQ(log_, (std::vector<std::string>{"frmDCC.Load"}));
  form->Unload();
  EXPECT_FALSE(text.IsLoaded());
  log_.clear();
  // The value set before Unload is still read back, and reading it loads the form again with a
  // second Load.
  EXPECT_EQ(text.Text(), "10");
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_EQ(log_, (std::vector<std::string>{"frmDCC.Load"}));
}

TEST_F(FormLifecycleTest, ElementsLoadedAtRunTimeCopyTheTemplateAndGoAwayOnUnload) {
  auto form = MakeForm("frmMessageBox");
  auto& templ = form->Add<CommandButton>("cmdButton", 0);
  templ.SetCaption("OK");
  templ.SetVisible(false);
  templ.Move(0, 0, 1275, 345);
  // Element 1 copies the template's caption, size and visibility.
  auto& second = form->LoadElement<CommandButton>("cmdButton", 1);
  EXPECT_EQ(second.Caption(), "OK");
  EXPECT_EQ(second.Width(), 1275);
  EXPECT_FALSE(second.Visible());
  EXPECT_THROW(form->LoadElement("cmdButton", 1), Error);
  EXPECT_EQ(form->ElementIndices("cmdbutton"), (std::vector<int>{0, 1}));
  // Unload removes the elements loaded at run time and keeps only template 0; a Get for the
  // removed index then throws.
  form->Unload();
  EXPECT_EQ(form->ElementIndices("cmdButton"), (std::vector<int>{0}));
  EXPECT_THROW(form->Get<CommandButton>("cmdButton", 1), Error);
}

TEST_F(FormLifecycleTest, RegistryFindsLiveFormsByName) {
  auto form = MakeForm("frmVododAzaz");
  // The registry finds forms by name without regard to case, and drops a form once its last
  // shared_ptr is released.
  EXPECT_EQ(Forms().Find("FRMVODODAZAZ"), form.get());
  form.reset();
  EXPECT_EQ(Forms().Find("frmVododAzaz"), nullptr);
}

class StuckRunScreen : public HeadlessLoopTest {};

TEST_F(StuckRunScreen, ReportListsTheFormsShowingAndTheFocus) {
  auto main = std::make_shared<Form>("frmMain");
  auto dialog = std::make_shared<Form>("frmDialog");
  auto& ok = dialog->Add<CommandButton>("cmdOK");
  dialog->on_activate = [&ok] { ok.SetFocus(); };
  main->Show();
  // Nothing ever closes the modal dialog, so Run ends the wait as a deadlock and returns a report
  // describing the screen: the forms showing, which one is modal, which is active and where focus
  // is.
  const std::string report = Run([&] { dialog->ShowModal(); });
  EXPECT_THAT(report, ::testing::HasSubstr("deadlock"));
  EXPECT_THAT(report, ::testing::HasSubstr("\nscreen: forms showing: frmMain, frmDialog (modal) "
                                           "(active, focus on cmdOK)\n"));
}

}  // namespace
}  // namespace kenvar::ui
