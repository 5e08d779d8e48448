/*
 * Drives OperatorScript against FakeForms inside the headless loop. Each test adds steps with
 * optional guards, then calls Run with the code under test, which returns an empty string on
 * success or a report when a step fails or the run is stuck. The tests cover guards that wait for
 * events or time, steps that wait until the target says they can act, steps acting one per loop
 * turn and inside nested modal waits, transcript recording, heard-event forgetting, and the
 * wording of failure reports.
 */
#include "ui/operator_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator_fake_target.h"
#include "support/headless_test.h"
#include "ui/operator_actions.h"
#include "ui/transcript.h"

namespace kenvar::ui {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::FakeForms;
using ::testing::HasSubstr;

class OperatorScriptTest : public HeadlessLoopTest {
 protected:
  FakeForms forms_;
  FormActions act_{forms_};
  OperatorScript op_;
};

TEST_F(OperatorScriptTest, AnswersAMessageBoxWhileItsRepeatingTimerTicks) {
  // With the box's timer at 250 ms, a 2 s delay gives 8 ticks and leaves the loop's clock at
  // exactly 2 s when the answer is clicked.
  op_.Add(act_.AnswerMessage(6)).When(AfterDelay(2s));
  int result = 0;
  EXPECT_EQ(Run([&] { result = forms_.ShowMessage(113092, {6, 7}); }), "");
  EXPECT_EQ(result, 6);
  EXPECT_EQ(forms_.message_ticks, 8);  // the box's timer ran throughout the wait
  EXPECT_EQ(Loop().Now(), TimePoint{2s});
  EXPECT_TRUE(op_.Finished());
}

TEST_F(OperatorScriptTest, PressesPauseInTheMiddleOfALongRunOfPostedWork) {
  bool paused = false;
  forms_.Show("frmVododAzaz");
  forms_.Add({"frmVododAzaz", "cmdPause"}).on_click = [&] { paused = true; };
  // The step acts on the turn after GO 500's event and before that command's continuation runs, so
  // the continuation sees paused and never posts 501.
  op_.Add(act_.Click({"frmVododAzaz", "cmdPause"})).When(CommandPosted("GO 500"));
  // Play: each command is posted, completes through the loop, then the next.
  int last_posted = 0;
  // Held in a std::function so that the posted continuation can call it again.
  std::function<void(int)> post = [&](int n) {
    last_posted = n;
    RaiseOperatorEvent(operator_event::kCommandPosted, "GO " + std::to_string(n));
    Loop().Post([&, n] {
      Loop().NoteProgress();
      if (!paused && n < 1000) post(n + 1);
    });
  };
  EXPECT_EQ(Run([&] {
              post(1);
              Loop().WaitUntil([&] { return paused; }, "play");
            }),
            "");
  EXPECT_EQ(last_posted, 500);
}

// A long run's script lets go of the events its steps have looked at: the
// count its step waits for is still exact, and the last message shown is
// still known once its event has gone.
TEST_F(OperatorScriptTest, AScriptThatForgetsStillCountsAndHoldsOnlyWhatItHasNotLookedAt) {
  op_.ForgetHeardEvents();
  forms_.Show("frmVododAzaz");
  bool paused = false;
  forms_.Add({"frmVododAzaz", "cmdPause"}).on_click = [&] { paused = true; };
  // Waits for the 300th "GO". Since "GO" is raised on even counts and "QP" on odd ones, that is
  // post 600.
  op_.Add(act_.Click({"frmVododAzaz", "cmdPause"})).When(CommandPosted("GO", 300));
  int posted = 0;
  std::function<void()> post = [&] {
    ++posted;
    RaiseOperatorEvent(operator_event::kCommandPosted, posted % 2 == 0 ? "GO" : "QP");
    Loop().Post([&] {
      Loop().NoteProgress();
      if (!paused && posted < 1000) post();
    });
  };
  EXPECT_EQ(Run([&] {
              RaiseOperatorEvent(operator_event::kMessageShown, "113092");
              post();
              Loop().WaitUntil([&] { return paused; }, "play");
            }),
            "");
  EXPECT_EQ(posted, 600);
  // 602 events are counted: frmVododAzaz shown, message 113092, and 600 commands. Yet none are
  // left to iterate, and Last still finds the most recent message shown.
  EXPECT_EQ(op_.Heard().Count(), 602u);  // the form shown, the message, the commands
  EXPECT_EQ(std::distance(op_.Heard().begin(), op_.Heard().end()), 0);
  ASSERT_NE(op_.Heard().Last(operator_event::kMessageShown), nullptr);
  EXPECT_EQ(op_.Heard().Last(operator_event::kMessageShown)->subject, "113092");
  EXPECT_EQ(op_.Heard().Last(operator_event::kFileDialogShown), nullptr);
}

TEST_F(OperatorScriptTest, StepWaitsForItsFormToShow) {
  int clicks_before_show = 0;
  bool shown = false;
  // clicks_before_show counts any click that came before the form was shown at 3 s; the step must
  // wait for the form, so it stays 0.
  forms_.Add({"frmVododAzaz", "cmdNext"}).on_click = [&] { clicks_before_show += !shown; };
  op_.Add(act_.Click({"frmVododAzaz", "cmdNext"}));
  Loop().StartTimer(3s, false, [&] {
    shown = true;
    forms_.Show("frmVododAzaz");
  });
  EXPECT_EQ(Run([&] { Loop().WaitUntil([&] { return op_.Finished(); }, "page 1"); }), "");
  EXPECT_EQ(clicks_before_show, 0);
  EXPECT_THAT(forms_.log, ElementsAre("click frmVododAzaz.cmdNext"));
}

TEST_F(OperatorScriptTest, EventsBeforeAStepBecameNextDoNotCount) {
  forms_.Add({"frmB", "cmdOK"});
  op_.Add(Do("look around", [] {}));
  op_.Add(act_.Click({"frmB", "cmdOK"})).When(FormShown("frmB"));
  // Shown while step 1 is still pending, so step 2's guard never sees it and the run ends stuck
  // with one step performed.
  forms_.Show("frmB");  // before the first step acted
  EXPECT_THAT(Run([&] { Loop().WaitUntil([&] { return op_.Finished(); }, "page"); }),
              HasSubstr("waits until form shown \"frmB\""));
  EXPECT_EQ(op_.Performed(), 1u);
}

TEST_F(OperatorScriptTest, StepsActOnePerTurnAndInsideNestedWaits) {
  // Step 1's click opens a modal box; step 2 answers it inside that wait.
  forms_.Show("frmVododAzaz");
  std::vector<std::string> order;
  forms_.Add({"frmVododAzaz", "cmdCancel"}).on_click = [&] {
    order.push_back("cancel clicked");
    // ShowMessage blocks inside the click handler. Step 2 answers inside that nested wait, and
    // step 3 types only after the box has closed.
    order.push_back("answer " + std::to_string(forms_.ShowMessage(110089, {6, 7})));
  };
  forms_.Add({"frmVododAzaz", "txtData", 14});
  op_.Add(act_.Click({"frmVododAzaz", "cmdCancel"}));
  op_.Add(act_.AnswerMessage(7)).When(MessageShown(110089));
  op_.Add(act_.Type({"frmVododAzaz", "txtData", 14}, "7"));
  EXPECT_EQ(Run([&] { Loop().WaitUntil([&] { return op_.Finished(); }, "page"); }), "");
  EXPECT_THAT(order, ElementsAre("cancel clicked", "answer 7"));
  EXPECT_THAT(forms_.keys, ElementsAre('7'));
}

TEST_F(OperatorScriptTest, ActsAppearInTheTranscriptInOrder) {
  Transcript transcript;
  ScopedTranscript recording(transcript);
  forms_.Show("frmVododAzaz");
  forms_.Add({"frmVododAzaz", "cmdNext"});
  op_.Add(act_.Click({"frmVododAzaz", "cmdNext"}));
  // Expect checks a property and is not recorded; only the click and the cancel appear, in order,
  // after the event recorded by the code under test.
  op_.Add(act_.Expect({"frmVododAzaz", "cmdNext"}, "Enabled", "True"));  // not an act
  op_.Add(act_.CancelFileDialog());
  EXPECT_EQ(Run([&] {
              RecordEvent(transcript_kind::kCommandPosted, {{"id", 1}, {"text", "BO"}});
              forms_.ShowOpen();
            }),
            "");
  EXPECT_EQ(transcript.Render(),
            "{\"kind\":\"command posted\",\"id\":1,\"text\":\"BO\"}\n"
            "{\"kind\":\"operator\",\"act\":\"click frmVododAzaz.cmdNext\"}\n"
            "{\"kind\":\"operator\",\"act\":\"cancel the file dialog\"}\n");
}

TEST_F(OperatorScriptTest, TypesKeyByKeyThroughTheKeyFilter) {
  forms_.Show("frmVododAzaz");
  auto& field = forms_.Add({"frmVododAzaz", "txtData", 3});
  field.key_filter = [](int key) { return key == '.' || (key >= '0' && key <= '9'); };
  // 'a' and µ are both refused by the filter, giving 2 beeps. µ arrives as the single key 0xB5.
  op_.Add(act_.Type({"frmVododAzaz", "txtData", 3}, "1a2.5µ"));
  EXPECT_EQ(Run([&] { Loop().WaitUntil([&] { return op_.Finished(); }, "page"); }), "");
  EXPECT_EQ(field.text, "12.5");
  EXPECT_EQ(forms_.beeps, 2);
  EXPECT_THAT(forms_.keys, ElementsAre('1', 'a', '2', '.', '5', 0xB5));
}

TEST_F(OperatorScriptTest, AnswersFileDialogsWithAPathOrCancel) {
  op_.Add(act_.AnswerFileDialog("/parts/block.trg"));
  op_.Add(act_.CancelFileDialog());
  std::optional<std::string> first, second = "unset";
  EXPECT_EQ(Run([&] {
              first = forms_.ShowOpen();
              second = forms_.ShowOpen();
            }),
            "");
  EXPECT_EQ(first, "/parts/block.trg");
  EXPECT_EQ(second, std::nullopt);
}

// One failure scenario: name becomes the test's suffix, step builds the action, report_says must
// appear in the report, and guard and within are applied only when given.
struct FailureCase {
  std::string name;
  std::function<Action(const FormActions&, const OperatorScript&)> step;
  std::string report_says;
  Guard guard = {};
  std::optional<Duration> within = {};
};

class OperatorFailures : public OperatorScriptTest,
                         public ::testing::WithParamInterface<FailureCase> {};

// A failing act ends the run at once; a step that can never act ends it as
// stuck. Either way the report names the step, why, and the waits.
TEST_P(OperatorFailures, EndTheRunWithAClearReport) {
  forms_.Show("frmVododAzaz");
  forms_.Add({"frmVododAzaz", "cmdNext"}).enabled = false;
  forms_.Add({"frmVododAzaz", "cboFeatureType"}).items = {"Plane", "Circle"};
  auto& step = op_.Add(GetParam().step(act_, op_)).When(GetParam().guard);
  if (GetParam().within) step.Within(*GetParam().within);
  // The box has only button 1 and is never answered, and the outer wait never ends. Every case
  // therefore fails or gets stuck inside ShowMessage's wait, which is why the report lists the
  // waits "run" and then "modal frmMessageBox".
  const std::string report = Run([&] {
    forms_.ShowMessage(113092, {1});
    Loop().WaitUntil([] { return false; }, "page 2");
  });
  EXPECT_THAT(report, HasSubstr(GetParam().report_says));
  EXPECT_THAT(report, HasSubstr("  - run\n  - modal frmMessageBox"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OperatorFailures,
    ::testing::Values(
        FailureCase{"Expectation",
                    [](auto& act, auto&) {
                      return act.Expect({"frmVododAzaz", "cmdNext"}, "Enabled", "True");
                    },
                    "operator step 1 \"expect frmVododAzaz.cmdNext Enabled \"True\"\" failed: "
                    "frmVododAzaz.cmdNext Enabled is \"False\", not \"True\""},
        FailureCase{"MissingItem",
                    [](auto& act, auto&) {
                      return act.ChooseItem({"frmVododAzaz", "cboFeatureType"}, {"Sphere"});
                    },
                    "failed: frmVododAzaz.cboFeatureType has no item \"Sphere\""},
        FailureCase{"NoSuchButton", [](auto& act, auto&) { return act.AnswerMessage(6); },
                    "failed: the message box has no button for result 6"},
        FailureCase{"WrongMessage",
                    [](auto& act, auto& script) { return act.ExpectMessage(script, 110089); },
                    "failed: the message box shows message 113092, not 110089"},
        FailureCase{"DisabledControl",
                    [](auto& act, auto&) {
                      return act.Click({"frmVododAzaz", "cmdNext"});
                    },
                    "step 1 of 1 \"click frmVododAzaz.cmdNext\" cannot act yet: "
                    "frmVododAzaz.cmdNext is disabled"},
        FailureCase{"FormNotShown",
                    [](auto& act, auto&) {
                      return act.Click({"frmUnknown", "cmdNext"});
                    },
                    "cannot act yet: frmUnknown is not shown"},
        FailureCase{"GuardNeverHolds",
                    [](auto& act, auto&) {
                      return act.Click({"frmVododAzaz", "cmdNext"});
                    },
                    "waits until form shown \"frmUnknown\"", FormShown("frmUnknown")},
        FailureCase{"TimeLimit",
                    [](auto& act, auto&) {
                      return act.Click({"frmVododAzaz", "cmdNext"});
                    },
                    "operator step 1 \"click frmVododAzaz.cmdNext\" could not act within "
                    "30.000 s: cannot act yet: frmVododAzaz.cmdNext is disabled",
                    Guard(), 30s}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kenvar::ui
