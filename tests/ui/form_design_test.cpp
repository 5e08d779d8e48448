// Design time: a form class's constructor sets design values without
// loading the form, raising events or starting timers; once the form is
// owned, touching a control loads it as before.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/command_button.h"
#include "ui/controls/text_box.h"
#include "ui/controls/timer.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_registry.h"
#include "support/headless_test.h"

namespace kenvar::ui {
namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

// Sets properties before it assigns on_load, the order that used to load the
// form half-built, without its Load handler.
class DesignedForm : public Form {
 public:
  // The controls are added in the initializer list, so the reference members bind to controls the
  // form owns; their declaration order matches the order they are added in.
  explicit DesignedForm(Log& log)
      : Form("frmDesigned"),
        txt(Add<TextBox>("txtValue")),
        tmr(Add<Timer>("Timer1")),
        cmd(Add<CommandButton>("cmdItem", 0)) {
    txt.on_change = [&log] { log.push_back("txtValue.Change"); };
    txt.SetText("10");
    txt.Move(120, 120, 1500, 300);
    tmr.on_timer = [&log] { log.push_back("Timer1.Timer"); };
    tmr.SetInterval(250);
    cmd.SetCaption("Item");
    LoadElement<CommandButton>("cmdItem", 1).SetVisible(true);
    // Assigned last, after the properties are set; the handler still runs on the first load and
    // sees the design value "10".
    on_load = [this, &log] { log.push_back("Load sees " + txt.Text()); };
  }

  TextBox& txt;
  Timer& tmr;
  CommandButton& cmd;
};

class FormDesignTest : public HeadlessLoopTest {
 protected:
  void SetUp() override {
    // Only kLoaded events are logged, so the log shows the moment the registry sees the form load.
    listener_ = Forms().AddListener([this](Form& form, FormEvent event) {
      if (event == FormEvent::kLoaded) log_.push_back(form.Name() + " loaded");
    });
  }
  void TearDown() override {
    // The listener is removed before the base TearDown, so no later test hears this fixture's
    // forms.
    Forms().RemoveListener(listener_);
    HeadlessLoopTest::TearDown();
  }

  // Lets `span` of the loop's clock pass.
  static void RunFor(Duration span) {
    bool done = false;
    // A one-shot timer flips `done`, and WaitUntil runs the loop's clock until it does, so exactly
    // `span` passes.
    Loop().StartTimer(span, false, [&] { done = true; });
    Loop().WaitUntil([&] { return done; }, "a while");
  }

  Log log_;
  int listener_ = 0;
};

TEST_F(FormDesignTest, ConstructorLoadsNothingAndLoadRunsOnceOnFirstShow) {
  auto form = std::make_shared<DesignedForm>(log_);
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_FALSE(form->InDesign());
  EXPECT_TRUE(log_.empty()) << "no Load, no Change, no load listener";

  // Show, Hide, Show loads the form once: the expected log has a single Load.
  form->Show();
  form->Hide();
  form->Show();
  EXPECT_EQ(log_, (Log{"frmDesigned loaded", "Load sees 10"}));
  EXPECT_EQ(form->txt.Width(), 1500);
  EXPECT_EQ(form->cmd.Caption(), "Item");
}

TEST_F(FormDesignTest, TimerSetInTheConstructorTicksOnlyOnceTheFormLoads) {
  auto form = std::make_shared<DesignedForm>(log_);
  EXPECT_FALSE(form->tmr.IsTicking());
  RunFor(1s);
  EXPECT_TRUE(log_.empty());

  form->Show();
  log_.clear();
  RunFor(1s);
  // A 250 ms interval over 1 s of loop time gives 4 ticks (1000 / 250).
  EXPECT_EQ(log_, (Log(4, "Timer1.Timer")));
}

TEST_F(FormDesignTest, TouchingAControlAfterConstructionLoadsTheForm) {
  auto form = std::make_shared<DesignedForm>(log_);
  // On a form a shared_ptr owns, reading a control's property loads the form, which starts its
  // timer and runs Load.
  EXPECT_EQ(form->txt.Text(), "10");
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_TRUE(form->tmr.IsTicking());
  EXPECT_EQ(log_, (Log{"frmDesigned loaded", "Load sees 10"}));

  // Run-time changes raise their events again.
  form->txt.SetText("11");
  EXPECT_EQ(log_.back(), "txtValue.Change");
}

TEST_F(FormDesignTest, ElementLoadedInTheConstructorBelongsToTheDesign) {
  auto form = std::make_shared<DesignedForm>(log_);
  EXPECT_EQ(form->ElementIndices("cmdItem"), (std::vector<int>{0, 1}));
  EXPECT_EQ(form->Get<CommandButton>("cmdItem", 1).Caption(), "Item");
  EXPECT_THROW(form->UnloadElement("cmdItem", 1), Error);
  form->Unload();
  EXPECT_EQ(form->ElementIndices("cmdItem"), (std::vector<int>{0, 1}));
}

TEST_F(FormDesignTest, FormNoSharedPointerOwnsLoadsOnlyWhenAsked) {
  // With no shared_ptr owner the form stays in design: reading Text does not load it, and only an
  // explicit Load does.
  DesignedForm loose(log_);
  EXPECT_TRUE(loose.InDesign());
  EXPECT_EQ(loose.txt.Text(), "10");
  EXPECT_FALSE(loose.IsLoaded());
  loose.Load();
  EXPECT_FALSE(loose.InDesign());
  EXPECT_EQ(log_, (Log{"frmDesigned loaded", "Load sees 10"}));
}

}  // namespace
}  // namespace kenvar::ui
