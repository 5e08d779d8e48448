// The target report agent against a host that keeps nothing: what it posts,
// in which order, and how it ends (completion, abort, cancel, terminate).
#include "agent/target_report.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "agent/form_target_report.h"
#include "agent/target_report_post.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "i18n/string_resources.h"
#include "pointfiles/scan_point_store.h"
#include "tests/agent/fake_host.h"
#include "ui/controls/command_button.h"
#include "ui/forms_operator_target.h"
#include "support/headless_test.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::agent {
namespace {

using testing::FakeCommonData;
using testing::FakeContext;

// Directory of the agent's test data; the trailing slash lets a file name be appended directly.
const std::string kData = std::string(KENVAR_TEST_DATA_DIR) + "/agent/";

// Each test gets a fresh agent and a FakeContext holding it, and the host factory hands the agent
// this fixture's common data whenever it asks for kCommonData.
class TargetReportTest : public ui::HeadlessLoopTest {
 protected:
  void SetUp() override {
    // The lambda returns the same common_ on every call, so counter reflects every decrement made
    // through any fetch during the test.
    host::Factory().Register(host::progid::kCommonData, [this] { return common_; });
    agent_ = std::make_shared<TargetReport>();
    context_ = std::make_shared<FakeContext>(agent_);
  }
  void TearDown() override {
    // Unregistering drops the factory lambda, which captures this fixture and must not outlive it.
    host::Factory().Unregister(host::progid::kCommonData);
    ui::HeadlessLoopTest::TearDown();
  }

  void Start(const std::string& command_line) {
    // An ASSERT inside a void helper returns only from the helper, so a failed Initialize does not
    // by itself stop the calling test.
    ASSERT_TRUE(agent_->Initialize(context_, command_line).ok);
  }
  void RunToEnd() {
    loop_->WaitUntil([this] { return agent_->Ended(); }, "test: the agent ends");
  }
  // Flattens the texts of every posted command in posting order, so Count sees a text whichever
  // batch carried it.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& command : context_->commands) {
      for (const auto& text : command.Texts()) texts.push_back(text);
    }
    return texts;
  }
  // Holds while the agent has a command waiting on the host; script steps guarded by it land
  // inside that wait.
  ui::Guard Pending() {
    return ui::When([this] { return agent_->CommandPending(); }, "a command is pending");
  }
  // Counts one text across all commands; the deviation report "RP &ANPMDO:DS" is counted to see
  // how many pairs were posted.
  long Count(const std::string& text) const {
    const auto texts = Texts();
    return std::count(texts.begin(), texts.end(), text);
  }

  std::shared_ptr<FakeCommonData> common_ = std::make_shared<FakeCommonData>();
  std::shared_ptr<TargetReport> agent_;
  std::shared_ptr<FakeContext> context_;
};

TEST_F(TargetReportTest, PostsHeadingThenEveryPairAndEndsOnce) {
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  EXPECT_TRUE(context_->commands.empty()) << "posting starts after Initialize has returned";
  RunToEnd();
  // Three pairs give seven commands: the heading, then for each pair its record list followed by
  // the deviation report.
  ASSERT_EQ(context_->commands.size(), 1U + 3 * 2);
  // The heading carries the command line's plus tolerance as DV 8,2 and its minus tolerance as DV
  // 8,3.
  EXPECT_EQ(context_->commands[0],
            host::Command::List({"DV 8,2,0.05", "DV 8,3,-0.05", "DV 8,1,0", "RP ANPMDO"}));
  EXPECT_EQ(context_->commands[1],
            host::Command::List({"DV 2,0,0", "DV 2,1,0", "DV 3,0,0", "DV 3,1,0", "DV 4,0,0.02",
                                 "DV 4,1,0", "DV 8,0,0.02", "RP #&AN:X,Y,Z"}));
  EXPECT_EQ(context_->commands[2], host::Command("RP &ANPMDO:DS"));
  EXPECT_EQ(common_->counter, -3) << "one decrement a pair";
  EXPECT_EQ(context_->completes, 1);
  // A Terminate after a normal end must not report completion a second time.
  agent_->InternalTerminate();
  EXPECT_EQ(context_->completes, 1) << "AgentComplete is reported once";
}

TEST_F(TargetReportTest, FormStaysOffScreenWithHiddenPost) {
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  const auto& form = *agent_->Form();
  EXPECT_EQ(form.Caption(), "Target Report");
  // A Left of minus the width puts the form just past the left edge of the screen.
  EXPECT_EQ(form.Left(), -form.Width());
  EXPECT_FALSE(form.ShowInTaskbar());
  EXPECT_FALSE(form.Get<ui::CommandButton>("cmdPost").Visible());
  EXPECT_EQ(form.Get<ui::CommandButton>("cmdAbort").Caption(), "Abort Scan");
  RunToEnd();
}

TEST_F(TargetReportTest, CancelAbortsThePendingCommandAndStopsPosting) {
  // With stall set, the fake context leaves posted commands pending, so the guarded cancel lands
  // during the first wait.
  context_->stall = true;
  ui::OperatorScript script(*loop_);
  script.Add(ui::Do("cancel", [this] { agent_->InternalCancelCommand(); })).When(Pending());
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  RunToEnd();
  EXPECT_EQ(context_->commands.size(), 1U) << "nothing is posted after the cancelled command";
  // Ids count from 1 in posting order, so 1 is the heading, the only command that went out.
  EXPECT_EQ(context_->aborted, std::vector<std::int32_t>{1});
  // No pair was posted, so the counter was never decremented, yet the cancel still ends the agent
  // with one completion.
  EXPECT_EQ(common_->counter, 0);
  EXPECT_EQ(context_->completes, 1);
}

TEST_F(TargetReportTest, TerminateWhilePendingIsCarriedOutWhenTheWaitEnds) {
  context_->stall = true;
  std::shared_ptr<FormTargetReport> form;
  bool released_at_once = false;
  bool form_kept = false;
  ui::OperatorScript script(*loop_);
  script
      .Add(ui::Do("terminate",
                  [&] {
                    form = agent_->Form();
                    agent_->Terminate();
                    // Read right after Terminate returns: a null context shows it was released
                    // synchronously, not at the end of the wait.
                    released_at_once = !agent_->Context();
                    form_kept = form->IsLoaded();
                  }))
      .When(Pending());
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  RunToEnd();
  EXPECT_TRUE(released_at_once) << "the context is released at once";
  EXPECT_TRUE(form_kept) << "the rest waits for the command's wait to end";
  EXPECT_FALSE(form->IsLoaded());
  // This agent held the only use of the strings, so ending releases them; the next test shows
  // another holder keeping them.
  EXPECT_FALSE(i18n::StringsReady());
  EXPECT_EQ(context_->commands.size(), 1U);
  // A terminated agent reports no completion and aborts nothing.
  EXPECT_EQ(context_->completes, 0);
  EXPECT_TRUE(context_->aborted.empty());
}

TEST_F(TargetReportTest, EndingLeavesTheStringsToTheAgentsStillRunning) {
  // Holds a use of the strings for the whole test, as another running agent would.
  const i18n::StringsUse other_agent = i18n::UseStrings();
  long english = 1033;
  i18n::SelectLanguage(english);
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  RunToEnd();
  agent_->Terminate();
  EXPECT_TRUE(i18n::StringsReady());
  EXPECT_EQ(i18n::LanguageCode(), "ENU");
}

TEST_F(TargetReportTest, AbortClickDuringPostingEndsAfterThatCommand) {
  ui::FormsOperatorTarget target;
  ui::FormActions forms(target);
  ui::OperatorScript script(*loop_);
  // The click fires once two deviation reports are out; the agent finishes the command in flight
  // and posts no further pair.
  script.Add(forms.Click({kFormTargetReportName, "cmdAbort"}))
      .When(ui::When([this] { return Count("RP &ANPMDO:DS") >= 2; }, "two pairs posted"));
  Start(kData + "line30_targets.trg," + kData + "line30_scan.csv /M,0.05,-0.05");
  RunToEnd();
  EXPECT_EQ(Count("RP &ANPMDO:DS"), 2);
  EXPECT_EQ(context_->completes, 1);
}

TEST_F(TargetReportTest, RowsOfAnEarlierReadAreNeverPaired) {
  auto& store = pointfiles::ScanPoints();
  // Leaves ten rows in the shared store, as an earlier read would have; the read of the missing
  // file fails and none of these rows may be paired.
  store.ActualPoints.ResizeRows(10);
  store.PointCount = 10;
  ui::FormsOperatorTarget target;
  ui::FormActions forms(target);
  ui::OperatorScript script(*loop_);
  // Answers the single error message raised for the missing data file.
  script.Add(forms.AnswerMessage(1));
  Start(kData + "four_targets.trg," + kData + "missing.csv /M,0.05,-0.05");
  RunToEnd();
  EXPECT_EQ(Count("RP &ANPMDO:DS"), 0);
  EXPECT_EQ(Count("DV 8,1,0"), 1) << "the heading still goes out";
}

// A read that fails pairs the points it completed: none is lost to the
// failure and no half-read point is paired.
struct FailedReadCase {
  const char* name;
  const char* targets;    // target file content
  const char* data_name;  // the scan data file's name (its extension picks the reader)
  const char* data;
  // Each expected message gets one queued answer; script.Finished then fails the case if any
  // answer was left unused.
  int messages;  // error messages the operator answers
  int pairs;
};

class FailedReads : public TargetReportTest, public ::testing::WithParamInterface<FailedReadCase> {
 protected:
  void SetUp() override {
    TargetReportTest::SetUp();
    // mkdtemp rewrites the XXXXXX in place, giving each case its own folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-reads-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing inside TearDown.
    std::filesystem::remove_all(folder_, ignored);
    TargetReportTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string path = (folder_ / name).string();
    // Binary mode writes each "\n" unchanged, so the readers see the same bytes on every platform.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_P(FailedReads, PairExactlyTheCompletePoints) {
  const FailedReadCase& c = GetParam();
  ui::FormsOperatorTarget target;
  ui::FormActions forms(target);
  ui::OperatorScript script(*loop_);
  for (int i = 0; i < c.messages; ++i) script.Add(forms.AnswerMessage(1));
  Start(Write("t.trg", c.targets) + "," + Write(c.data_name, c.data) + " /M,0.05,-0.05");
  RunToEnd();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Count("RP &ANPMDO:DS"), c.pairs);
  // Each pair posts one record list and one deviation report, so both counts must equal pairs.
  EXPECT_EQ(Count("RP #&AN:X,Y,Z"), c.pairs);
}

// Three target lines of six fields each.
constexpr const char* kThreeTargets = "1,0,0,0,0,1\n2,0,0,0,0,1\n3,0,0,0,0,1\n";

// Each case breaks the third point in one of the files, so two complete points pair; only the DXF
// that merely ends inside an entity raises no message.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedReads,
    ::testing::Values(
        FailedReadCase{"BadTargetLine", "1,0,0,0,0,1\n2,0,0,0,0,1\n3,0\n", "a.csv",
                       "1,0,0\n2,0,0\n3,0,0\n", 1, 2},
        FailedReadCase{"CsvEndingMidPoint", kThreeTargets, "a.csv", "1,0,0\n2,0,0\n3,0\n", 1, 2},
        FailedReadCase{"DxfEndingInsideAnEntity", kThreeTargets, "a.dxf",
                       "POINT\n10\n1\n20\n0\n30\n0\nPOINT\n10\n2\n20\n0\n30\n0\nPOINT\n10\n3\n", 0,
                       2},
        FailedReadCase{"DxfOverflowInAnEntity", kThreeTargets, "a.dxf",
                       "POINT\n10\n1\n20\n0\n30\n0\nPOINT\n10\n2\n20\n0\n30\n0\nPOINT\n10\n1e999\n",
                       1, 2},
        FailedReadCase{"TargetOverflowAfterTwoPoints",
                       "1,0,0,0,0,1\n2,0,0,0,0,1\n3,0,1e999,0,0,1\n", "a.csv",
                       "1,0,0\n2,0,0\n3,0,0\n", 1, 2}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return info.param.name; });

// The host completes a command and terminates the agent in the same pass,
// inside each wait of the post in turn: the post stops there and touches
// nothing the agent released (the sanitizers watch the common data).
class TerminateInsideAWait : public TargetReportTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminateInsideAWait, StopsThereAndUsesNothingReleased) {
  // Ids run 1 for the heading, then 2 and 3 for the first pair's record list and report, up to 7
  // for the third pair's report.
  const int wait = GetParam();  // 1 heading, then pair and deviation records in turn
  std::weak_ptr<FakeCommonData> common;
  // Each fetch makes fresh common data known here only through a weak pointer, so expired() shows
  // nothing still holds it once the agent ends.
  host::Factory().Register(host::progid::kCommonData, [&common] {
    auto fresh = std::make_shared<FakeCommonData>();
    common = fresh;
    return fresh;
  });
  // Runs after the host completes command id; terminating there makes the post wake from that wait
  // into a terminated agent.
  context_->after_complete = [this, wait](std::int32_t id) {
    if (id == wait) agent_->Terminate();
  };
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  RunToEnd();
  // The post stops at the command it was waiting on: with wait 4, exactly four commands went out.
  EXPECT_EQ(context_->commands.size(), static_cast<std::size_t>(wait));
  EXPECT_EQ(context_->completes, 0) << "a terminated agent reports no end";
  EXPECT_TRUE(common.expired()) << "the post let go of the common data";
  EXPECT_FALSE(agent_->Form());
}

// Range excludes its end, covering waits 1 through 7.
INSTANTIATE_TEST_SUITE_P(EachWait, TerminateInsideAWait, ::testing::Range(1, 8));

TEST_F(TargetReportTest, AReadDuringAWaitDoesNotChangeWhatIsPosted) {
  context_->after_complete = [](std::int32_t id) {
    // Another read (an event of the same process) empties the point store.
    if (id == 1) pointfiles::ScanPoints() = pointfiles::ScanPointStore{};
  };
  Start(kData + "four_targets.trg," + kData + "three_actuals.csv /M,0.05,-0.05");
  RunToEnd();
  ASSERT_EQ(context_->commands.size(), 1U + 3 * 2);
  EXPECT_EQ(context_->commands[1],
            host::Command::List({"DV 2,0,0", "DV 2,1,0", "DV 3,0,0", "DV 3,1,0", "DV 4,0,0.02",
                                 "DV 4,1,0", "DV 8,0,0.02", "RP #&AN:X,Y,Z"}));
  EXPECT_EQ(common_->counter, -3);
}

// The direction is a unit vector (0.2304 + 0.36 + 0.4096 = 1); for n = 2, 3, 4 (X, Y, Z), DV n,0
// carries the actual's coordinate and DV n,1 the target's.
TEST(PairRecords, EveryRecordTakesItsOwnComponent) {
  // Every difference and every direction component differs, so a swapped
  // axis or component changes a text.
  const PointPair pair{{1, 2, 3, 0.48, 0.6, 0.64}, {1.5, 2.25, 2.875}};
  EXPECT_EQ(PairRecords(pair).Texts(),
            (std::vector<std::string>{"DV 2,0,1.5", "DV 2,1,1", "DV 3,0,2.25", "DV 3,1,2",
                                      "DV 4,0,2.875", "DV 4,1,3",
                                      "DV 8,0,0.31",  // .48 * .5 + .6 * .25 - .64 * .125
                                      "RP #&AN:X,Y,Z"}));
}

}  // namespace
}  // namespace kenvar::agent
