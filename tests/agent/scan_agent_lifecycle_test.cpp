// A scan agent's start and end: what Initialize reports when a host object or
// the wizard cannot be had, the probe options, the plain members, and
// Terminate at any moment leaving no form open and nothing posted after.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "agent/measure.h"
#include "agent/scan_agent_base.h"
#include "i18n/message_box.h"
#include "i18n/string_resources.h"
#include "platform/ini_file.h"
#include "tests/agent/scan_agent_fixture.h"
#include "ui/forms_registry.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"

namespace kenvar::agent {
namespace {

using testing::TestWizardForm;

class ScanAgentLifecycle : public testing::ScanAgentFixture {
 protected:
  // Count of forms still visible; the Terminate tests expect none to be left open.
  std::size_t VisibleForms() const { return ui::Forms().Visible().size(); }
};

// ---------------------------------------------------------------- Initialize

struct StartFailure {
  const char* name;
  // The ProgID named here is made to fail its next creation; "wizard" makes the wizard's
  // Initialize answer false instead.
  const char* fails;  // the ProgID whose creation fails, or "wizard"
  // String id of the text expected in the monitor event.
  long text;
};

void PrintTo(const StartFailure& c, std::ostream* out) {
  *out << c.name;
}

class StartFailures : public ScanAgentLifecycle,
                      public ::testing::WithParamInterface<StartFailure> {};

// Expects exactly one monitor event, "5000|source|text||", and that the agent has released both
// the context and the form.
TEST_P(StartFailures, ReportMonitorEvent5000AndReleaseEverything) {
  const std::string fails = GetParam().fails;
  if (fails == "wizard") {
    TestWizardForm::InitializeAnswer() = false;
  } else {
    host::Factory().FailNextCreate(fails);
  }
  EXPECT_FALSE(Start());
  // The agent has let go of the strings: take a use of our own to compare.
  const auto strings = i18n::UseStrings();
  // The same value FakeContext::Language returns, so LoadResText yields the text the agent loaded.
  long language = 1033;
  i18n::SelectLanguage(language);
  ASSERT_EQ(context_->monitor_events.size(), 1U);
  EXPECT_EQ(context_->monitor_events[0],
            "5000|Kenvar.VododAzaz|" + i18n::LoadResText(GetParam().text) + "||");
  EXPECT_FALSE(agent_->Context()) << "the agent let go of the host";
  EXPECT_FALSE(agent_->Form());
}

INSTANTIATE_TEST_SUITE_P(
    Objects, StartFailures,
    ::testing::Values(StartFailure{"CommonData", host::progid::kCommonData, kStrCommonDataFailed},
                      StartFailure{"FeatureLibrary", host::progid::kFeatureLibrary,
                                   kStrFeatureLibraryFailed},
                      StartFailure{"Wizard", "wizard", kStrWizardFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanAgentLifecycle, StartPreparesTheLibraryAndReadsNoCode) {
  common_->inches = true;
  // Spaces around the switch are allowed. The library is initialised twice, and NewFeature gets
  // -1.
  ASSERT_TRUE(Start(" /NoCode "));
  EXPECT_EQ(library_->initialized, 2) << "created, then initialised once more";
  EXPECT_EQ(library_->feature, -1);
  EXPECT_TRUE(library_->InchMode());
  EXPECT_TRUE(host::SharedScanSettings().no_code);
  EXPECT_EQ(agent_->PointsNeeded(), -1);
  EXPECT_EQ(agent_->ProbeCompType(), "off");
}

struct ProbeCase {
  const char* soft;
  const char* comp;
  bool soft_probe, probe_comp;
};

class ProbeOptions : public ScanAgentLifecycle, public ::testing::WithParamInterface<ProbeCase> {};

// An empty SoftProbe reads false while an empty ProbeComp reads true. Only "true" in any case sets
// SoftProbe, so "yes" does not; "false" and "0" clear ProbeComp.
TEST_P(ProbeOptions, ComeFromTheProgramInformationFile) {
  const std::string file = ::testing::TempDir() + "probe_options.ini";
  std::ofstream(file) << "[MeasureWizard]\nSoftProbe=" << GetParam().soft
                      << "\nProbeComp=" << GetParam().comp << "\n";
  context_->information_file = file;
  ASSERT_TRUE(Start());
  EXPECT_EQ(host::SharedScanSettings().soft_probe, GetParam().soft_probe);
  EXPECT_EQ(host::SharedScanSettings().probe_comp, GetParam().probe_comp);
}

INSTANTIATE_TEST_SUITE_P(Values, ProbeOptions,
                         ::testing::Values(ProbeCase{"true", "", true, true},
                                           ProbeCase{"", "TRUE", false, true},
                                           ProbeCase{"yes", "false", false, false},
                                           ProbeCase{"TRUE", "0", true, false}));

// ---------------------------------------------------------------- members

TEST_F(ScanAgentLifecycle, TolerancesReplaceOnlyTheAddressedOne) {
  ASSERT_TRUE(Start());
  // With plane "YZ", axis key "1" maps to Y and "2" maps to Z.
  agent_->SetActivePlane(1);  // "YZ"
  struct Case {
    const char* key;
    const char* axis;
    double plus, minus;
  };
  // Keys match in any case. A "+" key sets only the plus side and a "-" key only the minus side,
  // so the second X row keeps the 0.1 set by the first.
  const std::vector<Case> table = {{"x+tol", "X", 0.1, 0},        {"X-TOL", "X", 0.1, -0.2},
                                   {"Diameter+Tol", "D", 0.1, 0}, {"1-TOL", "Y", 0, -0.2},
                                   {"2+TOL", "Z", 0.1, 0},        {"TP+TOL", "P", 0.1, 0},
                                   {"FM+TOL", "F", 0.1, 0},       {"R-TOL", "R", 0, -0.2}};
  for (const Case& c : table) {
    const bool plus = std::string(c.key).find('+') != std::string::npos;
    agent_->SetTolerance(c.key, plus ? 0.1 : -0.2);
    EXPECT_EQ(library_->tolerances[c.axis], std::make_pair(c.plus, c.minus)) << c.key;
  }
  // A positive minus tolerance for TP stores nothing: P keeps (0.1, 0), and "" holds only the zero
  // pair that operator[] creates.
  agent_->SetTolerance("TP-TOL", 5);
  EXPECT_EQ(library_->tolerances[""], std::make_pair(0.0, 0.0));
  EXPECT_EQ(library_->tolerances["P"], std::make_pair(0.1, 0.0)) << "unchanged";
}

TEST_F(ScanAgentLifecycle, SwitchesOutsideTheirRangeChangeNothing) {
  ASSERT_TRUE(Start());
  // SetOrder indexes 0 to 3 give orders 1, 2, -1 and -2; index 5 leaves -2.
  const int orders[] = {1, 2, -1, -2};
  for (int index = 0; index < 4; ++index) {
    agent_->SetOrder(index);
    EXPECT_EQ(library_->RPOrder(), orders[index]);
  }
  agent_->SetOrder(5);
  // Indexes 1 and 2 set the first and second axis counts.
  agent_->AxisCount(1, 7);
  agent_->AxisCount(2, 8);
  agent_->AxisCount(3, 9);
  EXPECT_EQ(library_->RPOrder(), -2);
  EXPECT_EQ(library_->RP1stAxisCount(), 7);
  EXPECT_EQ(library_->RP2ndAxisCount(), 8);
  agent_->SetProbeCompType(1);
  // 7 is out of range and leaves "ext", set by 1.
  agent_->SetProbeCompType(7);
  EXPECT_EQ(agent_->ProbeCompType(), "ext");
  // 0 and the out-of-range 9 both give "XY".
  for (auto [value, plane] : {std::pair{1, "YZ"}, {2, "ZX"}, {0, "XY"}, {9, "XY"}}) {
    agent_->SetActivePlane(value);
    EXPECT_EQ(agent_->ActivePlane(), plane);
  }
}

TEST_F(ScanAgentLifecycle, AltitudeReadsInTheHostsUnit) {
  ASSERT_TRUE(Start());
  class InchCommon : public testing::FakeCommonData {
   public:
    double Altitude() const override { return 50.8; }
  };
  EXPECT_DOUBLE_EQ(agent_->Altitude(), 0);
  auto inch_common = std::make_shared<InchCommon>();
  inch_common->inches = true;
  common_ = inch_common;
  // The factory now returns the inch common data, so only this second agent sees 50.8 mm. It
  // reports 50.8 / 25.4 = 2.0 inches, and SetAltitude(1) stores 25.4 mm.
  auto agent = VododAzaz::Create();
  ASSERT_TRUE(agent->Initialize(context_, "").ok);
  EXPECT_DOUBLE_EQ(agent->Altitude(), 2.0);
  EXPECT_DOUBLE_EQ(library_->Altitude(), 50.8) << "the library keeps millimetres";
  agent->SetAltitude(1);
  EXPECT_DOUBLE_EQ(library_->Altitude(), 25.4);
  agent->Terminate();
}

// ---------------------------------------------------------------- Terminate

TEST_F(ScanAgentLifecycle, TerminateInsideACommandWaitEndsItAndPostsNothingMore) {
  ASSERT_TRUE(Start());
  // Only "BO" is posted; it stalls, and the script terminates the agent while it is pending. "CL",
  // "QP" and the completion report then post nothing, and nothing is aborted.
  context_->stall = true;
  ui::OperatorScript script(*loop_);
  script.Add(ui::Do("terminate", [this] { agent_->Terminate(); }))
      .When(ui::When([this] { return agent_->CommandPending(); }, "a command is pending"));
  EXPECT_EQ(Run([this] {
              agent_->InternalSendCommand("BO");
              agent_->InternalSendCommand("CL");
              agent_->InternalPostPriority("QP");
              agent_->ReportAgentComplete(true);
            }),
            "");
  EXPECT_EQ(context_->posted, 1);
  EXPECT_TRUE(context_->aborted.empty());
  EXPECT_EQ(context_->completes, 0);
  EXPECT_TRUE(Wizard().unloaded);
  EXPECT_FALSE(agent_->Context());
}

TEST_F(ScanAgentLifecycle, TerminateInsideAMessageBoxClosesIt) {
  ASSERT_TRUE(Start());
  ui::OperatorScript script(*loop_);
  script.Add(ui::Do("terminate", [this] { agent_->Terminate(); }))
      .When(ui::MessageShown(kStrInsertDialogFailed));
  // The insert command here brings up the kStrInsertDialogFailed message, so Terminate arrives
  // while that box is open.
  EXPECT_EQ(Run([this] { agent_->CarryOutListCommand(host::kEditorInsert); }), "");
  EXPECT_EQ(VisibleForms(), 0U);
  EXPECT_TRUE(Wizard().unloaded);
  EXPECT_EQ(context_->completes, 0);
}

// The wizard's start-up timer runs MainThread; Terminate arrives from the
// host while the first page waits, and while MainThread is still in the
// tick: the run ends silently.
TEST_F(ScanAgentLifecycle, TerminateInsideTheStartTimersTickEndsTheRunSilently) {
  // Lets the wizard's start timer run MainThread, so the first page really waits.
  TestWizardForm::StartsMainThread() = true;
  ui::OperatorScript script(*loop_);
  script.Add(ui::Do("terminate", [this] { agent_->Terminate(); }))
      .When(ui::When([this] { return agent_->WaitingForOperator(); }, "the first page waits"));
  ASSERT_TRUE(Start());
  loop_->WaitUntil([this] { return Wizard().unloaded; }, "test: the agent ends");
  // Also waits for MainThread to return after the unload, so the test checks that nothing was
  // posted or completed during that unwinding.
  loop_->WaitUntil([this] { return !agent_->WaitingForOperator(); }, "test: MainThread returns");
  EXPECT_EQ(context_->completes, 0);
  EXPECT_EQ(context_->posted, 0);
  EXPECT_EQ(VisibleForms(), 0U);
}

TEST_F(ScanAgentLifecycle, SecondMainThreadWhileOneRunsDoesNothing) {
  TestWizardForm::StartsMainThread() = true;
  int pages_before = 0;
  ui::OperatorScript script(*loop_);
  script
      .Add(ui::Do("call again",
                  [&] {
                    // Taken while the first run waits on its first page; a second MainThread call
                    // must leave the history at that one page.
                    pages_before = static_cast<int>(agent_->PageHistory().size());
                    agent_->MainThread();
                  }))
      .When(ui::When([this] { return agent_->WaitingForOperator(); }, "the first page waits"));
  // Cancelling ends the first run, which reports a cancelled completion.
  script.Add(ui::Do("cancel", [this] { agent_->SetCancel(true); }));
  ASSERT_TRUE(Start());
  loop_->WaitUntil([this] { return context_->completes > 0; }, "test: the run ends");
  EXPECT_EQ(pages_before, 1);
  EXPECT_EQ(agent_->PageHistory().size(), 1U) << "no second walk started";
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{true});
}

TEST_F(ScanAgentLifecycle, CompletedRunWritesTheProbeOptionsBack) {
  const std::string file = ::testing::TempDir() + "probe_written.ini";
  std::ofstream(file) << "[MeasureWizard]\nSoftProbe=true\n";
  context_->information_file = file;
  TestWizardForm::StartsMainThread() = true;
  ui::OperatorScript script(*loop_);
  for (int press = 0; press < 5; ++press) {
    // Five advances take the run to its normal end, reported as not cancelled.
    script.Add(ui::Do("next", [this] { agent_->SetAdvance(true); }))
        .When(ui::When([this] { return agent_->WaitingForOperator(); }, "the agent waits"));
  }
  ASSERT_TRUE(Start());
  loop_->WaitUntil([this] { return context_->completes > 0; }, "test: the run ends");
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{false});
  // Both options are written back as "True", ProbeComp included, though the file had no ProbeComp
  // entry.
  EXPECT_EQ(platform::ReadIniValue(file, "MeasureWizard", "SoftProbe"), "True");
  EXPECT_EQ(platform::ReadIniValue(file, "MeasureWizard", "ProbeComp"), "True");
}

// A field of a transcript entry, as JSON ("" when the entry has none).
std::string FieldJson(const ui::TranscriptEntry& entry, std::string_view name) {
  // Appends the JSON of every field with that name; string values come quoted and escaped, as the
  // last expectation shows.
  std::string json;
  for (const auto& field : entry.fields) {
    if (field.name == name) field.value.AppendJson(json);
  }
  return json;
}

// An unexpected error in a state shows 113092 with the error and the state,
// then reports a cancelled end.
TEST_F(ScanAgentLifecycle, UnexpectedErrorShows113092AndEndsCancelled) {
  TestWizardForm::StartsMainThread() = true;
  ui::Transcript transcript;
  ui::ScopedTranscript scoped(transcript);
  class Throwing : public testing::FakeFeatureLibrary {
   public:
    // Throws from MakeCommandList, so the error arises inside the run's state.
    int MakeCommandList(int) override { throw Error(91, "Zerlin", "Object variable not set"); }
  };
  // Replaced before Start, so the factory hands the throwing library to the agent.
  library_ = std::make_shared<Throwing>();
  ui::OperatorScript script(*loop_);
  for (int press = 0; press < 4; ++press) {
    script.Add(ui::Do("next", [this] { agent_->SetAdvance(true); }))
        .When(ui::When([this] { return agent_->WaitingForOperator(); }, "the agent waits"));
  }
  std::string text;
  // Records whether the message box is modal at the moment it is shown.
  script.Add(ui::Do("read", [&] { text = ui::Forms().TopModal() ? "modal" : "none"; }))
      .When(ui::MessageShown(kStrRunFailed));
  // Closes the box so the run can go on and report its cancelled end.
  script.Add(ui::Do("close", [] { i18n::CloseMessage(); }));
  ASSERT_TRUE(Start());
  loop_->WaitUntil([this] { return context_->completes > 0; }, "test: the run ends");
  EXPECT_EQ(text, "modal");
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{true});
  const auto& entries = transcript.Entries();
  // The first message-box entry in the transcript.
  const auto shown = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
    return entry.kind == ui::transcript_kind::kMessageBox;
  });
  ASSERT_NE(shown, entries.end());
  EXPECT_EQ(FieldJson(*shown, "number"), std::to_string(kStrRunFailed));
  // The error's number and description, and the state it broke (5, the run).
  EXPECT_EQ(
      FieldJson(*shown, "text"),
      R"("An unexpected error occurred in step 5 of the scan:\n91: \"Object variable not set\"\nThe scan is cancelled.")");
}

TEST(MeasureAgent, NamesAndDefaults) {
  auto measure = Measure::Create();
  // The unknown-scan agent is named without a suffix, and its tolerance text starts empty.
  EXPECT_EQ(measure->Name(), "Kenvar");
  EXPECT_FALSE(measure->AutoFeatureMode());
  EXPECT_EQ(measure->sPlusTol(), "");
  EXPECT_EQ(VododAzaz::Create()->Name(), "Kenvar.VododAzaz");
}

// The host sets ReportCircles through the scan agent interface: the
// unknown-scan agent keeps what it was given, the target-file agent has
// none and stays false.
TEST(ScanAgentMembers, OnlyTheUnknownScanAgentKeepsReportCircles) {
  struct Case {
    std::shared_ptr<host::ScanAgent> agent;
    bool kept;
  };
  // Both agents start false. Only Measure keeps true, and setting false always reads back false.
  for (const Case& c : {Case{Measure::Create(), true}, Case{VododAzaz::Create(), false}}) {
    SCOPED_TRACE(c.agent->Name());
    host::ScanAgent& agent = *c.agent;
    EXPECT_FALSE(agent.ReportCircles());
    agent.SetReportCircles(true);
    EXPECT_EQ(agent.ReportCircles(), c.kept);
    agent.SetReportCircles(false);
    EXPECT_FALSE(agent.ReportCircles());
  }
}

}  // namespace
}  // namespace kenvar::agent
