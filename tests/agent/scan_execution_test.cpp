// Carrying out the command list from the motion editor on a host that keeps
// nothing: Play (to the end, paused, failed touches, Stop), Step, Step Back,
// Record through the remote control unit, for both scan agents.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "i18n/string_numbers.h"
#include "tests/agent/scan_agent_fixture.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"

namespace kenvar::agent {
namespace {

constexpr int kMove = host::kRecordSendable;
constexpr int kTouch = host::kRecordSendable | host::kRecordEditorItem | host::kRecordPoint;

// How the host answers one posted command (matched by its first text).
struct HostAnswer {
  std::string command;
  long s0 = 0;
  std::string s0d;
  double s7 = 0;
  std::string editor_key;  // pressed by the operator while it runs
  bool stall = false;      // never completes
};

template <class Agent>
class ScanExecutionOf : public testing::ScanAgentFixtureOf<Agent> {
 protected:
  using Base = testing::ScanAgentFixtureOf<Agent>;
  void SetUp() override {
    Base::SetUp();
    ASSERT_TRUE(this->Start());
    // Three targets as a library builds them: approach, touch, retract.
    for (int target = 1; target <= 3; ++target) {
      const std::string at = std::to_string(target * 10);
      this->library_->Add(kMove, "AM X" + at + ",Y0,Z5");
      this->library_->Add(kTouch, "VT " + at + ",0,0,0,0,1,NV");
      this->library_->Add(kMove, "AM X" + at + ",Y0,Z5");
    }
    this->library_->Add(host::kRecordSolve, "SOLVE");
    this->context_->on_post = [this](const host::Command& command) { Answer(command); };
    this->agent_->MELoadCommandList();
    InLoop([this] { this->agent_->PositionAtFirst(); });
    this->context_->commands.clear();
  }

  void Answer(const host::Command& command) {
    auto& common = *this->common_;
    common.s0 = 0;
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
      if (it->command != command.First()) continue;
      common.s0 = it->s0;
      common.s0d = it->s0d;
      common.s7 = it->s7;
      this->context_->stall = it->stall;
      if (!it->editor_key.empty()) {
        ui::Loop().Post([this, key = it->editor_key] {
          this->context_->stall = false;
          this->agent_->MESetCommand(key);
        });
      }
      answers_.erase(it);
      return;
    }
    this->context_->stall = false;
  }

  void InLoop(const std::function<void()>& body) { EXPECT_EQ(this->Run(body), ""); }

  // Carries out the editor commands in order, answering every message box
  // with OK (the host terminates the agent instead while message
  // `terminate_at_` shows); returns what was posted.
  std::vector<std::string> Carry(const std::vector<int>& codes) {
    ui::FormsOperatorTarget target;
    ui::FormActions forms(target);
    ui::OperatorScript script(*this->loop_);
    for (long number : messages_) {
      if (number == terminate_at_) {
        script.Add(ui::Do("terminate", [this] { this->agent_->Terminate(); }))
            .When(ui::MessageShown(number));
      } else {
        script.Add(forms.AnswerMessage(1)).When(ui::MessageShown(number));
      }
    }
    InLoop([&] {
      for (const int code : codes) this->agent_->CarryOutRunCommand(code);
    });
    std::vector<std::string> posted;
    for (const auto& command : this->context_->commands) posted.push_back(command.Describe());
    return posted;
  }

  std::vector<HostAnswer> answers_;
  std::vector<long> messages_;
  long terminate_at_ = 0;
};

using KnownScanExecution = ScanExecutionOf<VododAzaz>;
using UnknownScanExecution = ScanExecutionOf<Measure>;

const std::vector<std::string> kWholeList = {
    "QP", "[VT 10,0,0,0,0,1,NV]", "[AM X10,Y0,Z5 | WM XI0]", "[AM X20,Y0,Z5 | WM XI0]",
    "QP", "[VT 20,0,0,0,0,1,NV]", "[AM X20,Y0,Z5 | WM XI0]", "[AM X30,Y0,Z5 | WM XI0]",
    "QP", "[VT 30,0,0,0,0,1,NV]", "[AM X30,Y0,Z5 | WM XI0]"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(KnownScanExecution, PlayRunsTheListToTheEndAndStoresEachItemsProbePosition) {
  EXPECT_EQ(Carry({host::kEditorPlay}), kWholeList);
  EXPECT_EQ(Wizard().current_key, "END");
  EXPECT_FALSE(Wizard().disabled);
  // Placing the editor asked the first position query; each item stores
  // the answer to the query just before its touch.
  EXPECT_EQ(library_->records.Find("2")->target, (host::Vector3{2, 4, 6}));
  EXPECT_EQ(library_->records.Find("5")->target, (host::Vector3{3, 6, 9}));
  EXPECT_EQ(library_->records.Find("8")->target, (host::Vector3{4, 8, 12}));
}

TEST_F(KnownScanExecution, PauseStopsOnTheNextRecordAndPlayContinuesThere) {
  answers_ = {{"VT 10,0,0,0,0,1,NV", 0, "", 0, "Pause"}};
  const auto first = Carry({host::kEditorPlay});
  EXPECT_EQ(first, std::vector<std::string>(kWholeList.begin(), kWholeList.begin() + 2));
  // The next record is no editor item: the editor stays on the last one,
  // the list on that record.
  EXPECT_EQ(Wizard().current_key, "2");
  host::Record current;
  ASSERT_TRUE(library_->GetCurrentRecord(current));
  EXPECT_EQ(current.key, "3");
  context_->commands.clear();
  EXPECT_EQ(Carry({host::kEditorPlay}),
            std::vector<std::string>(kWholeList.begin() + 2, kWholeList.end()));
  EXPECT_EQ(Wizard().current_key, "END");
}

// A command of the list fails on the machine during Play.
struct FailureCase {
  const char* name;
  std::string command;  // the failing one (the first such text Play sends)
  long status;
  long message;  // 0: none
  std::vector<std::string> retract;
  std::size_t played;      // how much of kWholeList Play sent, the failed command included
  std::string editor_key;  // the editor's current item afterwards
  std::size_t resumed;     // where in kWholeList Play goes on
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// The failed touch of the second target: its position is 20,0,0 along +Z;
// the clearance (0) plus the tip's radius (PR answers 4) is 2. Then back to
// where the probe was before the touch: the third position query of a
// first Play (the fourth when Play starts again).
const std::vector<std::string> kRetract = {"PR", "AM X20,Y0,Z2", "AM X3,Y6,Z9"};
const std::vector<std::string> kRetractReplayed = {"PR", "AM X20,Y0,Z2", "AM X4,Y8,Z12"};
const std::string kSecondTouch = "VT 20,0,0,0,0,1,NV";
const std::string kFirstRetract = "AM X10,Y0,Z5";    // after the first touch
const std::string kSecondApproach = "AM X20,Y0,Z5";  // before the second touch

class KnownFailures : public KnownScanExecution,
                      public ::testing::WithParamInterface<FailureCase> {};

// Play says so, pauses, and goes on where the failure was: a failed touch
// is touched again (after moving clear of it), a failed move is sent again.
// No target is ever touched twice.
TEST_P(KnownFailures, PlayPausesAndGoesOnAtTheFailedCommandOnly) {
  const FailureCase& c = GetParam();
  answers_ = {{c.command, c.status}, {"PR", 0, "", 4}};
  messages_ = {c.message};
  ui::Transcript transcript;
  ui::ScopedTranscript scoped(transcript);
  const auto posted = Carry({host::kEditorPlay});
  const std::vector<std::string> before(kWholeList.begin(), kWholeList.begin() + c.played);
  EXPECT_EQ(posted, Join(before, c.retract));
  EXPECT_EQ(Wizard().current_key, c.editor_key);
  EXPECT_EQ(Wizard().clicks.back(), "Pause");
  EXPECT_FALSE(Wizard().disabled);
  EXPECT_NE(transcript.Render().find("\"number\":" + std::to_string(c.message)), std::string::npos);
  context_->commands.clear();
  EXPECT_EQ(Carry({host::kEditorPlay}),
            std::vector<std::string>(kWholeList.begin() + c.resumed, kWholeList.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, KnownFailures,
    ::testing::Values(FailureCase{"MissedSurface", kSecondTouch, host::kStatusMissedSurface,
                                  i18n::kStrTouchFailed, kRetract, 6, "5", 4},
                      FailureCase{"TouchFailed", kSecondTouch, host::kStatusTouchFailed,
                                  i18n::kStrMoveFailed, kRetract, 6, "5", 4},
                      FailureCase{"OtherStatus", kSecondTouch, -7, i18n::kStrMachineCommandFailed,
                                  kRetract, 6, "5", 4},
                      FailureCase{"RetractAfterATouch",
                                  kFirstRetract,
                                  host::kStatusTouchFailed,
                                  i18n::kStrMoveFailed,
                                  {},
                                  3,
                                  "2",
                                  2},
                      FailureCase{"ApproachAfterATouch",
                                  kSecondApproach,
                                  -7,
                                  i18n::kStrMachineCommandFailed,
                                  {},
                                  4,
                                  "2",
                                  3}),
    [](const auto& info) { return std::string(info.param.name); });

// The host terminates the agent while the failure's message shows: the box
// closes, and the agent, which has let go of everything, moves nothing more.
struct TerminateCase {
  const char* name;
  int code;
  long status;
  long message;
  std::size_t played;  // how much of kWholeList was sent
};

void PrintTo(const TerminateCase& c, std::ostream* out) {
  *out << c.name;
}

class TerminateDuringMessage : public KnownScanExecution,
                               public ::testing::WithParamInterface<TerminateCase> {};

TEST_P(TerminateDuringMessage, TheRetractNeverComes) {
  const TerminateCase& c = GetParam();
  const std::string failing = c.code == host::kEditorStep ? "VT 10,0,0,0,0,1,NV" : kSecondTouch;
  answers_ = {{failing, c.status}, {"PR", 0, "", 4}};
  messages_ = {c.message};
  terminate_at_ = c.message;
  const auto posted = Carry({c.code});
  EXPECT_EQ(posted, std::vector<std::string>(kWholeList.begin(), kWholeList.begin() + c.played));
  EXPECT_TRUE(agent_->Terminating());
  EXPECT_TRUE(context_->aborted.empty());
  EXPECT_EQ(context_->completes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    RunMessages, TerminateDuringMessage,
    ::testing::Values(TerminateCase{"PlayMissedSurface", host::kEditorPlay,
                                    host::kStatusMissedSurface, i18n::kStrTouchFailed, 6},
                      TerminateCase{"PlayMachineFailure", host::kEditorPlay, -7,
                                    i18n::kStrMachineCommandFailed, 6},
                      TerminateCase{"StepMissedSurface", host::kEditorStep,
                                    host::kStatusMissedSurface, i18n::kStrTouchFailed, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnknownScanExecution, OnlyAMissedSurfaceSaysSoAndRetractsEveryFailurePauses) {
  answers_ = {{"VT 20,0,0,0,0,1,NV", host::kStatusTouchFailed}};
  ui::Transcript transcript;
  ui::ScopedTranscript scoped(transcript);
  const auto posted = Carry({host::kEditorPlay});
  EXPECT_EQ(posted, std::vector<std::string>(kWholeList.begin(), kWholeList.begin() + 6));
  EXPECT_EQ(Wizard().current_key, "5");
  EXPECT_EQ(Wizard().clicks.back(), "Pause");
  EXPECT_EQ(transcript.Render().find("message box"), std::string::npos);

  context_->commands.clear();
  answers_ = {{"VT 20,0,0,0,0,1,NV", host::kStatusMissedSurface}, {"PR", 0, "", 4}};
  messages_ = {i18n::kStrTouchFailed};
  EXPECT_EQ(Carry({host::kEditorPlay}), Join({"QP", "[VT 20,0,0,0,0,1,NV]"}, kRetractReplayed));
}

TEST_F(KnownScanExecution, StopDuringAMoveAbortsExactlyThatCommand) {
  answers_ = {{"AM X20,Y0,Z5", 0, "", 0, "Stop", true}};
  const auto posted = Carry({host::kEditorPlay});
  EXPECT_EQ(posted.back(), "[AM X20,Y0,Z5 | WM XI0]");
  ASSERT_FALSE(context_->aborted.empty());
  for (const auto id : context_->aborted) EXPECT_EQ(id, context_->last_id);
  EXPECT_EQ(Wizard().current_key, "2");
  EXPECT_FALSE(Wizard().disabled);
}

TEST_F(UnknownScanExecution, StopDoesNotEndTheWaitOfAMove) {
  answers_ = {{"AM X20,Y0,Z5", 0, "", 0, "Stop"}};
  const auto posted = Carry({host::kEditorPlay});
  EXPECT_EQ(posted.back(), "[AM X20,Y0,Z5 | WM XI0]");
  EXPECT_EQ(context_->aborted, std::vector<std::int32_t>{context_->last_id});
}

TEST_F(KnownScanExecution, StepRunsTheItemAndStopsAtTheNext) {
  EXPECT_EQ(Carry({host::kEditorStep}), (std::vector<std::string>{"QP", "[VT 10,0,0,0,0,1,NV]",
                                                                  "AM X10,Y0,Z5", "AM X20,Y0,Z5"}));
  EXPECT_EQ(Wizard().current_key, "5");
}

// Stop while Step walks on to the next item (the retract of the touch it
// ran): the walk ends as Stop does, the wizard enabled and the editor on the
// item stepped, the list on the move, which Step sends again.
TEST_F(KnownScanExecution, StopDuringStepsWalkAbortsTheMoveAndGivesTheWizardBack) {
  answers_ = {{kFirstRetract, 0, "", 0, "Stop", true}};
  EXPECT_EQ(Carry({host::kEditorStep}),
            (std::vector<std::string>{"QP", "[VT 10,0,0,0,0,1,NV]", kFirstRetract}));
  ASSERT_FALSE(context_->aborted.empty());
  for (const auto id : context_->aborted) EXPECT_EQ(id, context_->last_id);
  EXPECT_FALSE(Wizard().disabled);
  EXPECT_EQ(Wizard().current_key, "2");
  context_->commands.clear();
  EXPECT_EQ(Carry({host::kEditorStep}),
            (std::vector<std::string>{"QP", "[AM X10,Y0,Z5 | WM XI0]", kSecondApproach}));
  EXPECT_EQ(Wizard().current_key, "5");
}

// Measure's Stop lets the move end; the walk then stops there all the same.
TEST_F(UnknownScanExecution, StopDuringStepsWalkEndsItAfterTheMove) {
  answers_ = {{kFirstRetract, 0, "", 0, "Stop"}};
  EXPECT_EQ(Carry({host::kEditorStep}),
            (std::vector<std::string>{"QP", "[VT 10,0,0,0,0,1,NV]", kFirstRetract}));
  EXPECT_FALSE(Wizard().disabled);
  EXPECT_EQ(Wizard().current_key, "2");
}

TEST_F(KnownScanExecution, StepRetractsOnlyForAMissedSurface) {
  answers_ = {{"VT 10,0,0,0,0,1,NV", host::kStatusTouchFailed}};
  EXPECT_EQ(Carry({host::kEditorStep}), (std::vector<std::string>{"QP", "[VT 10,0,0,0,0,1,NV]"}));
  EXPECT_EQ(Wizard().current_key, "2");

  context_->commands.clear();
  answers_ = {{"VT 10,0,0,0,0,1,NV", host::kStatusMissedSurface}, {"PR", 0, "", 4}};
  messages_ = {i18n::kStrTouchFailed};
  EXPECT_EQ(Carry({host::kEditorStep}),
            (std::vector<std::string>{"QP", "[VT 10,0,0,0,0,1,NV]", "PR", "AM X10,Y0,Z2",
                                      "AM X3,Y6,Z9"}));
  EXPECT_EQ(Wizard().current_key, "2");
}

TEST_F(KnownScanExecution, StepBackLeavesThePointAndReturnsToThePreviousItem) {
  answers_ = {{"PR", 0, "", 4}};
  const auto posted = Carry({host::kEditorStep, host::kEditorStepBack});
  EXPECT_EQ(std::vector<std::string>(posted.begin() + 4, posted.end()),
            (std::vector<std::string>{"PR", "AM X10,Y0,Z2", "UM INTERNAL", "AM X2,Y4,Z6"}));
  EXPECT_EQ(Wizard().current_key, "2");
}

TEST_F(KnownScanExecution, StepBackFromTheFirstItemMovesNowhereAndPlayStillStartsThere) {
  EXPECT_EQ(Carry({host::kEditorStepBack}), std::vector<std::string>{});
  EXPECT_EQ(Wizard().current_key, "2");
  EXPECT_EQ(Carry({host::kEditorPlay}), kWholeList);
}

TEST_F(KnownScanExecution, StepBackOverATouchWithoutReadablePositionSaysSoAndMovesNowhere) {
  library_->records.Find("2")->record.text = "VT 10,zero,0,0,0,1,NV";
  messages_ = {i18n::kStrStepBackPositionUnread};
  ui::Transcript transcript;
  ui::ScopedTranscript scoped(transcript);
  const auto posted = Carry({host::kEditorStep, host::kEditorStepBack});
  EXPECT_EQ(std::vector<std::string>(posted.begin() + 4, posted.end()),
            (std::vector<std::string>{"UM INTERNAL", "AM X2,Y4,Z6"}));
  EXPECT_NE(transcript.Render().find("VT 10,zero"), std::string::npos);
}

TEST_F(KnownScanExecution, RecordInsertsMovesAndPointsUntilAnotherAnswer) {
  const std::string prompt = "G$ @DPR@,@" + i18n::LoadResText(i18n::kStrRecordPrompt) + "@";
  common_->position_step = {1.23456, -2, 30.5};
  answers_ = {{prompt, 0, "P"}, {"PB", 0, "", 2}, {prompt, 0, "d"}, {prompt, 0, "P"},
              {"PB", 0, "", 2}, {prompt, 0, "P"}, {"PB", 0, "", 1}, {prompt, 0, "X"}};
  Wizard().selected_key = "5";
  const auto posted = Carry({host::kEditorRecord});
  EXPECT_EQ(posted, (std::vector<std::string>{prompt, "PB", "RE", "PO D", prompt, "QP", prompt,
                                              "PB", "RE", "PO D", prompt, "PB", "BZ 3,5", prompt}));
  std::vector<std::string> before_five;
  for (const auto& item : Wizard().items) before_five.push_back(item.text);
  // The recording's query is the second (placing the editor asked the first).
  const std::string move = "AM X2.469,Y-4.000,Z61.000";
  EXPECT_EQ(std::count(before_five.begin(), before_five.end(), move), 2);
  EXPECT_EQ(library_->records.Find("11")->type, host::kRecordTypeMove);
  EXPECT_EQ(library_->records.Find("12")->type, host::kRecordTypePoint);
  EXPECT_EQ(Wizard().insert_key, "5");
  EXPECT_FALSE(Wizard().rcu_active);
}

}  // namespace
}  // namespace kenvar::agent
