// The operator script acting on real forms through FormsOperatorTarget.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/error.h"
#include "support/generated_rows.h"
#include "support/headless_test.h"
#include "ui/beep.h"
#include "ui/controls/command_button.h"
#include "ui/controls/list_view.h"
#include "ui/controls/text_box.h"
#include "ui/controls/toolbar.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::ui {
namespace {

// target_ is declared before act_ so that it is built before FormActions is constructed on it.
class FormOperatorTargetTest : public HeadlessLoopTest {
 protected:
  // A modal box with one button per result code, made from a template
  // button the way the message box builds its buttons.
  int ShowBox(std::initializer_list<int> codes) {
    auto box = std::make_shared<Form>("frmMessageBox");
    auto& templ = box->Add<CommandButton>("cmdButton", 0);
    templ.SetVisible(false);
    int result = 0;
    int index = 0;
    for (int code : codes) {
      // Indices start at 1 because element 0 is the hidden template.
      auto& button = box->LoadElement<CommandButton>("cmdButton", ++index);
      button.SetTag(std::to_string(code));
      button.SetVisible(true);
      // Each button's Tag holds its result code. Clicking parses the Tag into `result` and unloads
      // the box, which ends ShowModal's wait; `result` is then returned.
      button.on_click = [&result, &button, form = box.get()] {
        result = std::stoi(button.Tag());
        form->Unload();
      };
    }
    box->ShowModal();
    return result;
  }

  FormsOperatorTarget target_;
  FormActions act_{target_};
  OperatorScript op_;
};

TEST_F(FormOperatorTargetTest, TypesThroughTheKeyFilterAndClicks) {
  auto form = std::make_shared<Form>("FormDCC");
  auto& x = form->Add<TextBox>("txtX");
  auto& insert = form->Add<CommandButton>("cmdInsert");
  // Only backspace (8), digits, '.' and '-' pass. Any other key beeps and is set to 0, which drops
  // it. So "1a2.5" leaves "12.5" with one beep, and SelStart ends at 4, the length of the text.
  x.on_key_press = [](int& key) {
    if (key != 8 && (key < '0' || key > '9') && key != '.' && key != '-') {
      Beep();
      key = 0;
    }
  };
  std::string inserted;
  insert.on_click = [&] { inserted = x.Text(); };
  ResetBeepCount();
  op_.Add(act_.Type({"FormDCC", "txtX"}, "1a2.5"));
  op_.Add(act_.Click({"FormDCC", "cmdInsert"}));
  op_.Add(act_.Expect({"FormDCC", "txtX"}, "SelStart", "4"));
  op_.Add(Do("close", [&] { form->Hide(); }));
  // Run returns an empty string when the run ends without a failure or stuck report.
  EXPECT_EQ(Run([&] { form->ShowModal(); }), "");
  EXPECT_EQ(inserted, "12.5");
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
}

TEST_F(FormOperatorTargetTest, AnswersAModalBoxAndWaitsForAFormToShow) {
  int answer = 0;
  // The guard holds the answer until the box is showing; ShowBox({6, 7}) makes buttons 1 and 2,
  // tagged 6 and 7.
  op_.Add(act_.AnswerMessage(7)).When(FormShown("frmMessageBox"));
  EXPECT_EQ(Run([&] { answer = ShowBox({6, 7}); }), "");
  EXPECT_EQ(answer, 7);
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
}

TEST_F(FormOperatorTargetTest, ActsOnToolbarsListsAndCloseBoxes) {
  auto form = std::make_shared<Form>("frmVododAzaz");
  auto& bar = form->Add<Toolbar>("tlbMotionEdit");
  bar.AddButton("Start");
  auto& list = form->Add<ListView>("lvwCommands");
  list.Add(0, "_1", "MOVE");
  list.Add(0, "_2", "TOUCH");
  std::string pressed;
  bar.on_button_click = [&](ToolbarButton& b) { pressed = b.key; };
  // Mode 0 (the close box) is cancelled, so CloseForm leaves the form loaded and the script's last
  // step has to hide it.
  form->on_query_unload = [&](int& cancel, int mode) { cancel = mode == 0 ? 1 : 0; };
  op_.Add(act_.ClickButton({"frmVododAzaz", "tlbMotionEdit"}, "Start"));
  // "touch" picks the item whose text is "TOUCH", whose key "_2" the Expect step then reads.
  op_.Add(act_.ChooseItem({"frmVododAzaz", "lvwCommands"}, ItemChoice{"touch"}));
  op_.Add(act_.Expect({"frmVododAzaz", "lvwCommands"}, "SelectedItem", "_2"));
  op_.Add(act_.CloseForm("frmVododAzaz"));
  op_.Add(Do("hide", [&] { form->Hide(); }));
  EXPECT_EQ(Run([&] { form->ShowModal(); }), "");
  EXPECT_EQ(pressed, "Start");
  EXPECT_TRUE(form->IsLoaded()) << "the close box was refused";
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
}

// Choosing a row of a source by its text makes the item of that row alone.
TEST_F(FormOperatorTargetTest, ChoosesASourcesRowByItsText) {
  auto form = std::make_shared<Form>("frmTargetScanReport");
  auto& list = form->Add<ListView>("lvwOutput");
  // 1000 rows are supplied by a generator; ItemsMade() == 1 shows that choosing "pt 700" built an
  // item for that one row alone.
  const auto rows = std::make_shared<testing::GeneratedRows>(1000, [](int row) {
    return ListRow{"PT " + std::to_string(row), {}};
  });
  list.AddRows(rows);
  std::string chosen;
  list.on_item_click = [&](ListItem& item) { chosen = item.Text(); };
  op_.Add(act_.ChooseItem({"frmTargetScanReport", "lvwOutput"}, ItemChoice{"pt 700"}));
  op_.Add(Do("hide", [&] { form->Hide(); }));
  EXPECT_EQ(Run([&] { form->ShowModal(); }), "");
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
  EXPECT_EQ(chosen, "PT 700");
  EXPECT_EQ(rows->ItemsMade(), 1);
}

TEST_F(FormOperatorTargetTest, AHandlerErrorGoesToTheErrorHookNotToTheScript) {
  auto form = std::make_shared<Form>("frmWizard");
  auto& next = form->Add<CommandButton>("cmdNext");
  // The click handler throws, and the loop passes the exception to its error hook. The hook
  // rethrows it to read the number, and the script's step still counts as performed, so Failure()
  // stays empty.
  next.on_click = [] { throw Error(5001, "RegEntry.OpenInternal", "no key"); };
  long reported = 0;
  Loop().SetErrorHook([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      reported = e.Number();
    }
  });
  op_.Add(act_.Click({"frmWizard", "cmdNext"}));
  op_.Add(Do("close", [&] { form->Hide(); }));
  EXPECT_EQ(Run([&] { form->ShowModal(); }), "");
  EXPECT_EQ(reported, 5001);
  EXPECT_EQ(op_.Failure(), "");
  // The hook is cleared so that later tests get the loop's default handling.
  Loop().SetErrorHook(nullptr);
}

TEST_F(FormOperatorTargetTest, ReportsWhyTheOperatorCannotAct) {
  auto main = std::make_shared<Form>("frmMain");
  auto& go = main->Add<CommandButton>("cmdGo");
  // CannotAct returns the reason an act would be refused, or an empty string; Property returns
  // nullopt for an unknown property name.
  EXPECT_EQ(target_.CannotAct({"frmMain", "cmdGo"}), "form frmMain is not showing");
  main->Show();
  go.SetEnabled(false);
  EXPECT_EQ(target_.CannotAct({"frmMain", "cmdGo"}), "cmdGo on frmMain is disabled");
  EXPECT_EQ(target_.CannotAct({"frmMain", "cmdNone"}), "frmMain.cmdNone does not exist");
  EXPECT_EQ(target_.Property({"frmMain", "cmdGo"}, "Enabled"), "False");
  EXPECT_EQ(target_.Property({"frmMain", "cmdGo"}, "NoSuchProperty"), std::nullopt);
  EXPECT_EQ(target_.CannotAct({"frmOther"}), "form frmOther does not exist");
}

}  // namespace
}  // namespace kenvar::ui
