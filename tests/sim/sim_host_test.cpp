/*
 * Tests SimHost through the SimHostTest fixture. Agents post commands, and the host runs them one
 * at a time from a headless event loop, reporting each completion back to the agent that posted
 * it. A transcript records every post, completion, abort and error. Operator scripts built from
 * MachineActions answer prompts at the simulated machine, either when a given command is posted or
 * after a delay. Loop time advances with moves and polled queries. Further groups cover companion
 * agents started by "AG", the common-data object, the installation settings file and temp folders,
 * and the members the host sets and reads on scan agents.
 */
#include "sim/host/sim_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "host/common_data.h"
#include "host/object_factory.h"
#include "platform/host_directories.h"
#include "sim/operator/machine_actions.h"
#include "sim_test_support.h"
#include "tests/host/stub_scan_agent.h"
#include "ui/operator_script.h"

namespace kenvar::sim {
namespace {

using testing::RecordingAgent;
using testing::SimHostTest;

class SimHostCommands : public SimHostTest {
 protected:
  // Each test in this group begins with the host already started.
  void SetUp() override { StartHost(); }
};

TEST_F(SimHostCommands, CompleteThroughTheLoopInPostingOrder) {
  const auto a = agent_->Post("BO");
  const auto b = agent_->Post("CL");
  const auto c = agent_->Post(host::Command::List({"QP"}));
  EXPECT_TRUE(agent_->completed_.empty());  // never inside the post
  EXPECT_NE(0, a);
  // Waiting for the last one is enough, since completions arrive in posting order, as checked
  // next.
  loop_->WaitUntil([&] { return agent_->Completed(c); }, "three commands");
  EXPECT_EQ((std::vector<std::int32_t>{a, b, c}), agent_->completed_);
  EXPECT_DOUBLE_EQ(100, R().s11);
  const auto posted = Entries(ui::transcript_kind::kCommandPosted);
  ASSERT_EQ(3u, posted.size());
  // A list is transcribed as a JSON array of its texts.
  EXPECT_NE(std::string::npos, posted[2].find(R"("text":["QP"])")) << posted[2];
  EXPECT_EQ(3u, Entries(ui::transcript_kind::kCommandCompleted).size());
}

TEST_F(SimHostCommands, AListRunsAsOneCommandAndStopsAtItsFirstFailure) {
  // The first AM runs, XX fails, and the last AM never runs, so X stays at 10; the whole list
  // completes once.
  EXPECT_EQ(kStatusUnknownCommand, Run(host::Command::List({"AM X10", "XX 1", "AM X20"})));
  EXPECT_DOUBLE_EQ(10, host_->Core().machine.Position().x);
  EXPECT_EQ(1u, agent_->completed_.size());
  ASSERT_EQ(1u, host_->HostMessages().size());
  EXPECT_EQ("unknown command \"XX 1\"", host_->HostMessages()[0]);
  // Without report-errors the failure is recorded but no message shown.
  const auto id = agent_->Post("YY", false);
  loop_->WaitUntil([&] { return agent_->Completed(id); }, "YY");
  EXPECT_EQ(1u, host_->HostMessages().size());
  // Two failures are logged: the XX from the list and YY.
  EXPECT_EQ(2u, Entries("command failed").size());
}

TEST_F(SimHostCommands, AnAbortedCommandIsNeverCompleted) {
  const auto waiting = agent_->Post("QU @Take a point@,$C");
  const auto queued = agent_->Post("CL");
  loop_->DoEvents();
  // One command waits on a teach prompt and the other is still queued; aborting either keeps it
  // from ever completing and empties the pending set.
  agent_->context_->CommandAbort(queued);
  agent_->context_->CommandAbort(waiting);
  EXPECT_EQ(0, Run("BO"));
  host_->OperatorTakePoint();  // too late for the aborted teach
  loop_->DoEvents();
  EXPECT_FALSE(agent_->Completed(waiting));
  EXPECT_FALSE(agent_->Completed(queued));
  EXPECT_EQ(2u, Entries(ui::transcript_kind::kCommandAborted).size());
  EXPECT_EQ(0u, host_->PendingCommands());
}

TEST_F(SimHostCommands, HostSideAbortSetsLastAbortStatusAndCompletes) {
  // The fault applies to the next command only: BO returns the host-abort status, and the
  // following BO clears LastAbortStatus.
  host_->GetFaults().host_abort_next = true;
  EXPECT_EQ(kStatusHostAbort, Run("BO"));
  EXPECT_TRUE(agent_->context_->LastAbortStatus());
  EXPECT_EQ(0, Run("BO"));
  EXPECT_FALSE(agent_->context_->LastAbortStatus());
}

TEST_F(SimHostCommands, ACommandThatNeverCompletesBlocksOnlyUntilAborted) {
  host_->GetFaults().never_complete_next = true;
  const auto stuck = agent_->Post("BO");
  const auto behind = agent_->Post("CL");
  // Several loop passes show that CL is held behind the stuck BO; commands do not overtake one
  // another.
  for (int i = 0; i < 5; ++i) loop_->DoEvents();
  EXPECT_TRUE(agent_->completed_.empty());
  ASSERT_EQ(1u, host_->Waiting().size());
  EXPECT_NE(std::string::npos, host_->Waiting()[0].find("never completes"));
  // Aborting the stuck command is what lets the queued CL run.
  agent_->context_->CommandAbort(stuck);
  loop_->WaitUntil([&] { return agent_->Completed(behind); }, "CL");
  EXPECT_FALSE(agent_->Completed(stuck));
}

TEST_F(SimHostCommands, TeachAPointWithTheOperatorAtTheMachine) {
  MachineActions machine(host_);
  ui::OperatorScript op;
  // The point is taken when the teach prompt is posted; the retract step follows it.
  op.Add(machine.TakePoint()).When(ui::CommandPosted("QU @Start point@,$C"));
  op.Add(machine.Retract(5));
  EXPECT_EQ(0, Run("PR"));
  EXPECT_EQ(0, Run("QU @Start point@,$C"));
  const Vec3 touched{R().s[2][0], R().s[3][0], R().s[4][0]};
  EXPECT_NEAR(51, touched.z, 1e-6);  // sphere top at 50, tip radius 1
  Vec3 moved = touched;
  // Polls IM at most 100 times until the probe is more than 1 mm from the touch, then checks that
  // it moved straight along +Z.
  for (int polls = 0; polls < 100 && (moved - touched).Length() <= 1; ++polls) {
    EXPECT_EQ(0, Run("IM"));
    moved = {R().s[2][0], R().s[3][0], R().s[4][0]};
  }
  const Vec3 direction = (moved - touched).Unit();
  EXPECT_NEAR(1, direction.z, 1e-6);
  EXPECT_TRUE(op.Finished());
}

TEST_F(SimHostCommands, ATeachNobodyRetractsEndsAsALivelock) {
  // A small quiet-event budget makes the loop give up quickly. With nobody retracting, the IM
  // polls never see progress, and the loop raises StuckRun reporting a livelock.
  ui::HeadlessEventLoop::Budget budget;
  budget.quiet_events = 2000;
  ui::ScopedHeadlessLoop small(budget);
  MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted("QU @Start point@,$C"));
  auto run = [&](const char* text) {
    const auto id = agent_->Post(text);
    small->WaitUntil([&] { return agent_->Completed(id); }, text);
  };
  run("QU @Start point@,$C");
  // Only the StuckRun ends this loop; the test passes by returning from the handler.
  try {
    for (;;) run("IM");
  } catch (const ui::StuckRun& stuck) {
    EXPECT_NE(std::string::npos, stuck.Report().find("livelock")) << stuck.Report();
    return;
  }
}

TEST_F(SimHostCommands, RemoteControlUnitAnswers) {
  MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.AnswerRcu("D")).When(ui::CommandPosted("G$ @DPR@,@Record@"));
  // Counted from the moment the step is next: the second prompt.
  op.Add(machine.AnswerRcu("x")).When(ui::CommandPosted("G$ @DPR@,@Record@"));
  EXPECT_EQ(0, Run("G$ @DPR@,@Record@"));
  EXPECT_EQ("D", R().S0D);
  EXPECT_EQ(0, Run("G$ @DPR@,@Record@"));
  EXPECT_EQ("x", R().S0D);
}

TEST_F(SimHostCommands, JogBoxAnswersAndThePriorityRelease) {
  MachineActions machine(host_);
  {
    // The script lives only in this block, so its steps cannot answer the later prompts.
    ui::OperatorScript op;
    // The operator moves to (10,20,30) and answers the jog box with kMoved, so S7 reads 1 and IM
    // then reports Z 30.
    op.Add(machine.MoveTo({10, 20, 30})).When(ui::CommandPosted("QP Q"));
    op.Add(machine.AnswerJogBox(JogAnswer::kMoved));
    EXPECT_EQ(0, Run("QP Q"));
    EXPECT_EQ(1, R().S7);
    EXPECT_EQ(0, Run("IM"));
    EXPECT_DOUBLE_EQ(30, R().s[4][0]);
  }
  // Released by "%&17=1" posted ahead of the queue.
  const auto id = agent_->Post("QP Q");
  loop_->DoEvents();
  // Posted with priority while QP Q waits, the release reaches the host ahead of the queue and
  // ends QP Q with S7 at 0.
  agent_->context_->CommandPostPriority("%&17=1");
  loop_->WaitUntil([&] { return agent_->Completed(id); }, "released QP Q");
  EXPECT_EQ(0, R().S7);
  // Aborted first, then released: the release ends nothing later on.
  const auto aborted = agent_->Post("QP Q");
  loop_->DoEvents();
  agent_->context_->CommandAbort(aborted);
  agent_->context_->CommandPostPriority("%&17=1");
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted("QP Q"));
  op.Add(machine.AnswerJogBox(JogAnswer::kPoint));
  // S7 of 2 shows that this QP Q was ended by the operator's point, not by the earlier release.
  EXPECT_EQ(0, Run("QP Q"));
  EXPECT_EQ(2, R().S7);
}

TEST_F(SimHostCommands, RecordingAPointWithTheJogBox) {
  MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted("PB"));
  EXPECT_EQ(0, Run("PB"));
  EXPECT_EQ(2, R().S7);
  EXPECT_EQ(0, Run("RE"));
  // RE and PO D record the taken point, leaving exactly one point on the machine.
  EXPECT_EQ(0, Run("PO D"));
  EXPECT_EQ(1u, host_->Core().machine.Points().size());
  EXPECT_NEAR(50, R().s11, 1e-6);
}

TEST_F(SimHostCommands, MovesTakeTimeOnTheLoopClockAtAMachineSpeed) {
  const auto start = loop_->Now();
  EXPECT_EQ(0, Run("AM Z0"));
  EXPECT_EQ(start, loop_->Now());                    // instant by default
  host_->Core().machine.Settings().move_speed = 10;  // mm per second
  // AM Z100 from Z0 is 100 mm at 10 mm per second, so at least 10 s of loop time pass.
  EXPECT_EQ(0, Run(host::Command::List({"AM Z100", "WM XI0"})));
  EXPECT_GE(loop_->Now() - start, std::chrono::seconds(10));
}

TEST_F(SimHostCommands, PolledQueriesTakeTheQueryTimeOnTheLoopClock) {
  MachineActions machine(host_);
  // Each polled query advances the loop clock by exactly this much; PR advances it by nothing.
  const auto query_time = std::chrono::milliseconds(50);
  struct Case {
    const char* command;
    std::function<void(ui::OperatorScript&)> operator_acts;
  };
  const Case cases[] = {
      {"IM", {}},
      {"QP", {}},
      {"QP Q",
       [&](ui::OperatorScript& op) {
         op.Add(machine.AnswerJogBox(JogAnswer::kMoved)).When(ui::CommandPosted("QP Q"));
       }},
      {"PB",
       [&](ui::OperatorScript& op) { op.Add(machine.TakePoint()).When(ui::CommandPosted("PB")); }},
      {"PR", {}},  // not polled: answers at once
  };
  for (const Case& c : cases) {
    ui::OperatorScript op;
    // Only the cases with operator_acts need someone at the machine; the script is rebuilt for
    // each case so no step carries over.
    if (c.operator_acts) c.operator_acts(op);
    const auto start = loop_->Now();
    EXPECT_EQ(0, Run(c.command)) << c.command;
    const auto expected = std::string(c.command) == "PR" ? ui::Duration(0) : query_time;
    EXPECT_EQ(expected, loop_->Now() - start) << c.command;
    EXPECT_TRUE(op.Finished()) << c.command;
  }
}

TEST_F(SimHostCommands, ATeachPollWaitsForTheOperatorInsteadOfSpinning) {
  MachineActions machine(host_);
  ui::OperatorScript op;
  op.Add(machine.TakePoint()).When(ui::CommandPosted("QU @Start point@,$C"));
  // The retract is held back one second after the point, so the teach polls in between see no
  // move.
  op.Add(machine.Retract(5)).When(ui::AfterDelay(std::chrono::seconds(1)));
  EXPECT_EQ(0, Run("QU @Start point@,$C"));
  const Vec3 touched{R().s[2][0], R().s[3][0], R().s[4][0]};
  int polls = 0;
  for (Vec3 at = touched; (at - touched).Length() <= 1; ++polls) {
    ASSERT_EQ(0, Run("IM"));
    at = {R().s[2][0], R().s[3][0], R().s[4][0]};
  }
  // One poll per 50 ms of machine time through the operator's second.
  EXPECT_GE(polls, 20);
  EXPECT_LE(polls, 22);
}

TEST_F(SimHostCommands, AgentCompleteIsFollowedByTerminateFromTheLoop) {
  // Complete only asks to finish: terminate is delivered later from the loop, exactly once.
  agent_->Complete(false);
  EXPECT_EQ(0, agent_->terminated_);
  loop_->WaitUntil([&] { return agent_->terminated_ == 1; }, "terminate");
  EXPECT_EQ(1u, Entries(ui::transcript_kind::kAgentComplete).size());
  EXPECT_EQ(0, agent_->Post("BO"));  // a terminated agent posts nothing
}

TEST_F(SimHostCommands, InstructionsAreThePartProgram) {
  // The accumulator keeps all four entries, but only the last two appear as commands in the
  // part-program file.
  agent_->context_->SetInstructionAccumulator({"3", "_TRGT1VododAzaz", "BO", "AM X1,Y2,Z3"});
  EXPECT_EQ(4u, host_->PartProgram().size());
  EXPECT_EQ((std::vector<std::string>{"BO", "AM X1,Y2,Z3"}),
            SimHost::ReadPartProgram(host_->PartProgramFile()));
  EXPECT_EQ(1u, Entries(ui::transcript_kind::kInstructions).size());
  EXPECT_THROW(SimHost::ReadPartProgram(dir_ + "/missing.prg"), Error);
}

TEST_F(SimHostCommands, MonitorEventsAreRecorded) {
  // An error-kind monitor event goes into the transcript with its message text.
  agent_->context_->MonitorEventPost(host::kMonitorEventError,
                                     {5000L, "Kenvar.VododAzaz", "it broke", ""});
  const auto events = Entries(ui::transcript_kind::kMonitorEvent);
  ASSERT_EQ(1u, events.size());
  EXPECT_NE(std::string::npos, events[0].find("it broke"));
}

class ThrowingAgent : public RecordingAgent {
 public:
  // Every completion delivered to this agent throws, so the host has to contain the error.
  void CommandComplete(std::int32_t) override { throw Error(7, "Test", "out of memory"); }
};

TEST_F(SimHostCommands, AnAgentErrorNeverUnwindsIntoTheHost) {
  auto thrower = std::make_shared<ThrowingAgent>();
  // Attached as a second agent beside agent_, so its BO and the fixture agent's CL run on the same
  // host.
  thrower->context_ = host_->Attach(thrower);
  thrower->Post("BO");
  EXPECT_EQ(0, Run("CL"));
  // Both commands still finish, and one 'agent error' entry is recorded for the throw.
  loop_->WaitUntil([&] { return host_->PendingCommands() == 0; }, "both commands");
  EXPECT_EQ(1u, Entries("agent error").size());
}

// ---------------------------------------------------------------- companions

class Companion : public RecordingAgent {};

class SimHostCompanions : public SimHostCommands {
 protected:
  void SetUp() override {
    SimHostCommands::SetUp();
    // The factory entry captures this, so the test can reach the instance the host creates;
    // TearDown removes the entry before the base class tears the host down.
    host::Factory().Register("Test.Companion", [this] {
      companion_ = std::make_shared<Companion>();
      return companion_;
    });
  }
  void TearDown() override {
    host::Factory().Unregister("Test.Companion");
    SimHostCommands::TearDown();
  }
  std::shared_ptr<Companion> companion_;
};

TEST_F(SimHostCompanions, AnAgCommandCompletesWhenItsCompanionHasFinished) {
  const auto ag = agent_->Post("AG Test.Companion C:/a.trg, data.csv /M,0.1");
  // The companion is initialized once and receives everything after the ProgID as its command
  // line.
  loop_->WaitUntil([&] { return companion_ && companion_->initialized_ == 1; }, "companion");
  EXPECT_EQ("C:/a.trg, data.csv /M,0.1", companion_->command_line_);
  // The companion's own commands run while its "AG" waits.
  const auto own = companion_->Post(host::Command::List({"DV 2,0,5", "RP &A:X"}));
  loop_->WaitUntil([&] { return companion_->Completed(own); }, "companion command");
  // AG stays pending after the companion's own commands finish; it completes only after Complete.
  EXPECT_FALSE(agent_->Completed(ag));
  companion_->Complete(false);
  loop_->WaitUntil([&] { return agent_->Completed(ag); }, "AG");
  EXPECT_EQ(0, R().S0);
  loop_->WaitUntil([&] { return companion_->terminated_ == 1; }, "companion terminated");
  // The posting agent is disabled once while the companion runs and enabled once afterwards, and
  // the companion's RP adds the one report line.
  EXPECT_EQ(1, agent_->disabled_);
  EXPECT_EQ(1, agent_->enabled_);
  EXPECT_EQ(1u, host_->Core().report.Lines().size());
}

TEST_F(SimHostCompanions, CompanionsThatCannotStartFailTheCommand) {
  // Each way a companion can fail to start gives kStatusCompanionFailed: an unknown ProgID, a
  // failed create, and an Initialize returning an error whose text reaches the host messages. AG
  // with no ProgID is malformed instead.
  EXPECT_EQ(kStatusCompanionFailed, Run("AG No.Such arguments"));
  EXPECT_NE(std::string::npos, host_->HostMessages().back().find("No.Such"));
  host::Factory().FailNextCreate("Test.Companion");
  EXPECT_EQ(kStatusCompanionFailed, Run("AG Test.Companion"));
  host::Factory().Register("Test.Refuses", [] {
    auto agent = std::make_shared<RecordingAgent>();
    agent->initialize_result_ = host::InitializeResult(Error(5000, "Test", "bad command line"));
    return agent;
  });
  EXPECT_EQ(kStatusCompanionFailed, Run("AG Test.Refuses x"));
  EXPECT_NE(std::string::npos, host_->HostMessages().back().find("bad command line"));
  host::Factory().Unregister("Test.Refuses");
  EXPECT_EQ(kStatusMalformed, Run("AG"));
}

TEST_F(SimHostCompanions, TheHostStartsAnAgentByProgIdFromTheLoop) {
  // Registered as "Test.Companion" and found as "test.companion": the lookup ignores case.
  const auto started = host_->StartAgent("test.companion", "/NOCODE");
  ASSERT_EQ(companion_, started);
  EXPECT_EQ(0, companion_->initialized_);  // never inside StartAgent
  loop_->WaitUntil([&] { return companion_->initialized_ == 1; }, "initialize");
  EXPECT_EQ("/NOCODE", companion_->command_line_);
  EXPECT_EQ(0, [&] {
    const auto id = companion_->Post("BO");
    loop_->WaitUntil([&] { return companion_->Completed(id); }, "BO");
    return R().S0;
  }());
  EXPECT_THROW(host_->StartAgent("No.Such", ""), Error);
}

// ---------------------------------------------------------------- common data

TEST_F(SimHostCommands, CommonDataAttachesWithTheHostsProcessAndHandle) {
  // Only the exact handle from the context attaches; handle + 1 is refused.
  const auto& context = agent_->context_;
  auto data = host::Factory().CreateAs<host::CommonData>("Ombrel.Ombrel");
  EXPECT_FALSE(data->Initialize(context->CommonDataProcess(), context->CommonDataHandle() + 1));
  EXPECT_TRUE(data->Initialize(context->CommonDataProcess(), context->CommonDataHandle()));
  EXPECT_EQ(0, Run("PR"));
  EXPECT_DOUBLE_EQ(2.0, data->S7());
  EXPECT_EQ(2, data->s1());
  data->SetS(17, 5, 1.5);
  data->SetS(18, 0, 9);  // outside: ignored
  EXPECT_DOUBLE_EQ(1.5, data->s(17, 5));
  // Reads outside the grid give 0 rather than failing.
  EXPECT_DOUBLE_EQ(0, data->s(-1, 0));
  data->SetS6A(0, data->S6A(0) - 1);
  // Writes through common data reach the host registers directly: 0 - 1 gives -1.
  EXPECT_EQ(-1, R().S6A[0]);
  // The injected fault makes even a correct attach fail.
  host_->GetFaults().common_data_initialize_fails = true;
  EXPECT_FALSE(data->Initialize(context->CommonDataProcess(), context->CommonDataHandle()));
  host::Factory().FailNextCreate("Ombrel.Ombrel");
  EXPECT_THROW(host::Factory().CreateAs<host::CommonData>("Ombrel.Ombrel"), Error);
}

// ---------------------------------------------------------------- installation

class SimHostInstallation : public SimHostTest {};

TEST_F(SimHostInstallation, AFreshMachineRunsWithNoSettingsFile) {
  // Without a settings file, the host writes one with defaults on start.
  ASSERT_FALSE(std::filesystem::exists(dir_ + "/registry.ini"));
  StartHost(SimHostOptions{});
  EXPECT_EQ(0, Run("BO"));
  ASSERT_TRUE(std::filesystem::exists(dir_ + "/registry.ini"));
  const Installation& install = host_->GetInstallation();
  EXPECT_EQ(dir_ + "/run/kenvar", install.temp_directory);
  struct stat info {};
  ASSERT_EQ(0, ::stat(install.temp_directory.c_str(), &info));
  // The private temp folder is created owner-only, with mode 0700.
  EXPECT_EQ(0700u, info.st_mode & 0777);
  EXPECT_EQ(1033, install.default_language);
  EXPECT_EQ(4u, install.tips.size());
  EXPECT_TRUE(install.problems.empty());
  const auto& context = agent_->context_;
  EXPECT_TRUE(context->MachineProperty("DCCAvailable").AsBool());
  EXPECT_FALSE(context->MachineProperty("RotaryTableAvailable").AsBool());
  EXPECT_EQ("Probes\\PH10M", context->MachineProperty("probeskey").AsText());
  // A property absent from the settings reads as null rather than failing.
  EXPECT_TRUE(context->MachineProperty("NoSuchProperty").IsNull());
  EXPECT_TRUE(std::filesystem::exists(context->ProgramInformationFile()));
  EXPECT_EQ(0, Run("GT T3"));
}

TEST_F(SimHostInstallation, TheInstallationsOwnEntriesAreKept) {
  // A settings file that already exists is read as it is: its language and its single tip replace
  // the defaults.
  std::ofstream(dir_ + "/registry.ini") << "[Common]\nDefaultLanguage=1031\n"
                                        << "[Probes\\PH10M\\Star]\nDiameter=0.7\n";
  StartHost(SimHostOptions{});
  EXPECT_EQ(1031, host_->GetInstallation().default_language);
  ASSERT_EQ(1u, host_->GetInstallation().tips.size());
  EXPECT_EQ(0, Run("GT STAR"));
  EXPECT_EQ(0, Run("PR"));
  // PR reports the 0.7 diameter that the file gives the selected STAR tip.
  EXPECT_DOUBLE_EQ(0.7, R().S7);
  // T1 is a default tip, and it is not added when the file defines its own tips.
  EXPECT_EQ(kStatusUnknownTip, Run("GT T1"));
}

TEST_F(SimHostInstallation, ASharedTempFolderIsLeftAsItIsAndAPrivateOneMadeInIt) {
  const std::string shared = dir_ + "/shared";
  ASSERT_EQ(0, ::mkdir(shared.c_str(), 0700));
  ASSERT_EQ(0, ::chmod(shared.c_str(), 01777));  // as the system's temporary folder
  std::ofstream(dir_ + "/registry.ini") << "[Quillon\\Settings]\nTempDirectory=" << shared << "/\n";
  StartHost(SimHostOptions{});
  struct stat info {};
  ASSERT_EQ(0, ::lstat(shared.c_str(), &info));
  EXPECT_EQ(01777u, info.st_mode & 07777) << "the shared folder keeps its mode and sticky bit";
  // Inside the shared folder, the host makes kenvar-<effective uid> with mode 0700 and uses it for
  // itself, the agents and the session folder.
  const std::string own = shared + "/kenvar-" + std::to_string(::geteuid());
  EXPECT_EQ(own, host_->GetInstallation().temp_directory);
  EXPECT_EQ(own, platform::HostTempDirectory()) << "the agents and plot servers use it too";
  ASSERT_EQ(0, ::lstat(own.c_str(), &info));
  EXPECT_EQ(0700u, info.st_mode & 07777);
  EXPECT_EQ(own + "/", host_->ProgramInformationFile().substr(0, own.size() + 1))
      << "the session folder is made in the private folder";
}

// ---------------------------------------------------------------- scan agents

TEST_F(SimHostTest, TheHostSetsAndReadsAScanAgentsMembers) {
  // Scan settings are shared across hosts, so they are reset before and after the test to keep
  // tests apart.
  host::SharedScanSettings() = {};
  SimHostOptions options;
  options.install_defaults = false;
  // Members given at start-up are already in place when the scan agent initializes, along with
  // ScanMode 1.
  options.scan_agent_members = {{"FileName", "/data/Out.csv"}};
  StartHost(options);
  auto stub = std::make_shared<host::testing::StubScanAgent>();
  host::Factory().Register("Kenvar.Stub", [stub] { return stub; });
  // Started by an "AG" command, as a part program starts it.
  const auto ag = agent_->Post("AG Kenvar.Stub /NOCODE");
  loop_->WaitUntil([&] { return stub->context != nullptr; }, "the scan agent starts");
  EXPECT_EQ(1, stub->scan_mode_at_initialize);
  EXPECT_EQ("/data/Out.csv", stub->file_name_at_initialize);

  // On request, through the loop.
  EXPECT_TRUE(host_->SetScanAgentMember("Prompt", "Start point"));
  EXPECT_TRUE(host_->SetScanAgentMember("ReportCircles", "True"));
  EXPECT_FALSE(host_->SetScanAgentMember("Title", "2"));  // read only
  EXPECT_EQ("", stub->Prompt());
  loop_->WaitUntil([&] { return stub->Prompt() == "Start point"; }, "the prompt is set");

  stub->SetProcess(host::kProcessTeach);
  stub->context->AgentComplete(false);
  loop_->WaitUntil([&] { return agent_->Completed(ag); }, "the AG command");
  // When the agent completes, the host reads its members once and transcribes them; TeachMode true
  // follows from SetProcess(kProcessTeach).
  const auto reads = Entries("host reads");
  ASSERT_EQ(1u, reads.size());
  for (const char* field :
       {"\"TeachMode\":true", "\"SkipMode\":false", "\"ScanMode\":1", "\"Prompt\":\"Start point\"",
        "\"FileName\":\"/data/Out.csv\"", "\"ReportCircles\":false", "\"AutoFeatureMode\":false"}) {
    EXPECT_NE(std::string::npos, reads[0].find(field)) << field << " in " << reads[0];
  }
  host::Factory().Unregister("Kenvar.Stub");
  host::SharedScanSettings() = {};
}

// The host's activities name an agent it started by the ProgID it was
// started by, whatever the agent calls itself ("Ulmaro.Measure" calls itself
// "Kenvar"): the desktop's progress line follows either scan by it.
TEST_F(SimHostTest, ActivitiesNameAnAgentByItsProgId) {
  SimHostOptions options;
  options.install_defaults = false;
  StartHost(options);
  auto stub = std::make_shared<host::testing::StubScanAgent>();
  host::Factory().Register("Ulmaro.Stub", [stub] { return stub; });
  std::vector<std::string> named;
  // The listener collects the agent named in each activity; it is removed at the end because it
  // captures a local.
  host_->SetActivityListener(
      [&named](const HostActivity& activity) { named.push_back(activity.agent); });
  host_->StartAgent("Ulmaro.Stub", "");
  loop_->WaitUntil([&] { return stub->context != nullptr; }, "the agent starts");
  stub->context->AgentComplete(false);
  loop_->WaitUntil([&] { return !named.empty(); }, "the run's end");
  // The agent is named by the ProgID it was started with.
  EXPECT_EQ(named, std::vector<std::string>{"Ulmaro.Stub"});
  host_->SetActivityListener(nullptr);
  host::Factory().Unregister("Ulmaro.Stub");
}

TEST_F(SimHostCommands, OtherAgentsAreNeitherSetNorRead) {
  // The set request is accepted, yet for this agent nothing is set or read at its completion.
  EXPECT_TRUE(host_->SetScanAgentMember("FileName", "x.csv"));
  agent_->Complete(false);
  loop_->WaitUntil([&] { return agent_->terminated_ == 1; }, "Terminate");
  EXPECT_TRUE(Entries("host sets").empty());
  EXPECT_TRUE(Entries("host reads").empty());
}

}  // namespace
}  // namespace kenvar::sim
