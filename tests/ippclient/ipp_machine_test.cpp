// The I++ DME client against a real server (IppServer on a thread, on a free
// loopback port): the session, touches as the simulated machine takes them,
// faults, a stop in the middle of a move, a silent and a closed server.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ippclient/machine_link.h"
#include "ippserver/fault_plan.h"
#include "sim/machine/simulated_machine.h"
#include "support/headless_test.h"
#include "tests/ippserver/server_thread.h"

namespace kenvar::ippclient {
namespace {

using ippserver::LoopbackOptions;
using ippserver::ServerOptions;
using ippserver::ServerThread;
using ::testing::HasSubstr;

constexpr double kExact = 1e-9;

void ExpectNear(const cmm::Vec3& actual, const cmm::Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kExact) << what;
  EXPECT_NEAR(actual.y, expected.y, kExact) << what;
  EXPECT_NEAR(actual.z, expected.z, kExact) << what;
}

ServerOptions WithFaults(std::initializer_list<const char*> specs, double speed = 0) {
  ServerOptions options = LoopbackOptions(speed);
  for (const char* spec : specs) ippserver::AddFault(options.dme.faults, spec);
  return options;
}

class IppMachineTest : public ui::HeadlessLoopTest {
 protected:
  void TearDown() override {
    machine_.reset();
    if (!log_path_.empty()) std::filesystem::remove(log_path_);
    ui::HeadlessLoopTest::TearDown();
  }

  LinkOptions Link(const ServerThread& server) const {
    LinkOptions options;
    options.host = "127.0.0.1";
    options.port = server.Port();
    options.timeout = timeout_;
    options.log_path = log_path_;
    return options;
  }

  IppMachine& Open(const ServerThread& server, bool home = false) {
    LinkOptions options = Link(server);
    options.home = home;
    machine_ = OpenMachineLink(options);
    machine_->UseMotion(motion_);
    return *machine_;
  }

  // Makes the request and waits for its answer.
  cmm::Answer Ask(const std::function<cmm::RequestId(cmm::Done)>& request) {
    std::optional<cmm::Answer> answer;
    request([&answer](const cmm::Answer& a) { answer = a; });
    ui::Loop().WaitUntil([&] { return answer.has_value(); }, "the machine's answer");
    return *answer;
  }
  cmm::Answer TouchDown(const cmm::Vec3& start, double travel = 12) {
    return Ask([&](cmm::Done done) {
      return machine_->Touch(start, {0, 0, -1}, travel, std::move(done));
    });
  }
  cmm::Answer MoveTo(const cmm::Vec3& target) {
    return Ask(
        [&](cmm::Done done) { return machine_->MoveTo(target, std::nullopt, std::move(done)); });
  }
  cmm::Answer Where() {
    return Ask([&](cmm::Done done) { return machine_->QueryPosition(std::move(done)); });
  }

  // The session log goes to a fresh file of the temporary folder.
  void LogTo(const std::string& name) {
    log_path_ = (std::filesystem::temp_directory_path() /
                 ("kenvar-ipp-" + name + "-" + std::to_string(::getpid()) + ".log"))
                    .string();
    std::filesystem::remove(log_path_);
  }
  // Where the log has AbortE() and then ClearAllErrors().
  std::size_t ExpectAbortThenClear() const {
    const std::string log = Log();
    const auto abort = log.find("AbortE()");
    EXPECT_NE(abort, std::string::npos) << log;
    EXPECT_NE(log.find("ClearAllErrors()", abort), std::string::npos) << log;
    return abort;
  }

  std::string Log() const {
    std::ifstream in(log_path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  cmm::Motion motion_{
      .move_speed = 100, .touch_speed = 5, .approach = 5, .retract = 1, .tip = {"T1", 2.0, {}}};
  double timeout_ = 10;
  std::string log_path_;
  std::shared_ptr<IppMachine> machine_;
};

TEST_F(IppMachineTest, OpensASessionAndLearnsTheMachine) {
  ServerThread server;
  IppMachine& machine = Open(server);
  EXPECT_TRUE(machine.Opened());
  EXPECT_TRUE(machine.Homed());
  EXPECT_EQ(machine.DmeVersion(), "1.4.3");
  EXPECT_EQ(machine.Tool(), "T1");
  EXPECT_FALSE(machine.Has().rotary_table);
  ExpectNear(machine.Position(), {100, 100, 100}, "the server's home");
}

// The same touches, moves and misses on the simulated machine in process and
// over the link give the same points and leave the probe in the same place.
TEST_F(IppMachineTest, TouchesAsTheSimulatedMachineDoes) {
  ServerThread server;
  Open(server);
  sim::MachineSettings settings;
  sim::Machine simulation(settings, sim::ParsePart("plane:0,0,0,0,0,1;noise:0"));
  sim::SimulatedMachine in_process(simulation);
  const struct {
    cmm::Vec3 start, direction;
    double travel;
    cmm::Status status;
  } cases[] = {
      {{5, 5, 10}, {0, 0, -1}, 12, cmm::Status::kDone},
      {{-20, 7.5, 3.25}, {0.2, 0.1, -1}, 8, cmm::Status::kDone},
      {{40, 40, 30}, {0, 0, -1}, 10, cmm::Status::kMissed},
      {{12, -3, 4}, {0, 0, -1}, 4, cmm::Status::kDone},  // shorter than the approach
  };
  for (const auto& c : cases) {
    const std::string what = fmt::format("touch from {},{},{}", c.start.x, c.start.y, c.start.z);
    cmm::Answer expected;
    in_process.Touch(c.start, c.direction, c.travel, [&](const cmm::Answer& a) { expected = a; });
    const cmm::Answer linked = Ask([&](cmm::Done done) {
      return machine_->Touch(c.start, c.direction, c.travel, std::move(done));
    });
    ASSERT_EQ(expected.status, c.status) << what;
    EXPECT_EQ(linked.status, c.status) << what << ": " << linked.error;
    if (c.status != cmm::Status::kDone) continue;
    ExpectNear(linked.point.centre, expected.point.centre, what + ": centre");
    ExpectNear(linked.point.contact, expected.point.contact, what + ": contact");
    ExpectNear(linked.point.normal, expected.point.normal, what + ": normal");
    ExpectNear(linked.position, expected.position, what + ": where the probe backed off to");
  }
  const cmm::Answer moved = MoveTo({10, 20, 30});
  EXPECT_EQ(moved.status, cmm::Status::kDone) << moved.error;
  ExpectNear(Where().position, {10, 20, 30}, "after the move");
}

TEST_F(IppMachineTest, ChangesTipsAndAsksTheToolAgainWhenAChangeFails) {
  ServerThread server;
  IppMachine& machine = Open(server);
  const auto change = [&](const char* name) {
    return Ask([&](cmm::Done done) { return machine.ChangeTip({name, 1.0, {}}, std::move(done)); });
  };
  EXPECT_EQ(change("T2").status, cmm::Status::kDone);
  EXPECT_EQ(machine.Tool(), "T2");
  const cmm::Answer refused = change("T9");
  EXPECT_EQ(refused.status, cmm::Status::kFailed);
  EXPECT_THAT(refused.error, HasSubstr("I++ DME error"));
  EXPECT_EQ(machine.Tool(), "T2");
  // The host's tip is T1: nothing moves with T2 until the host changes back
  // (a tool change may move the machine, so the link never makes one itself).
  const cmm::Answer refused_touch = TouchDown({5, 5, 10});
  EXPECT_EQ(refused_touch.status, cmm::Status::kFailed);
  EXPECT_THAT(refused_touch.error, HasSubstr("active tool is T2, not the host's tip T1"));
  EXPECT_EQ(change("T1").status, cmm::Status::kDone);
  EXPECT_EQ(TouchDown({5, 5, 10}).status, cmm::Status::kDone);
}

// Each fault of the server as the host meets it: the request fails with the
// machine's words (or is the missed touch), and the link goes on or stays
// closed with a message. The session takes the first 8 commands; a touch is
// SetProp, PtMeas, Get (9 to 11).
TEST_F(IppMachineTest, EachServerFaultEndsTheRequestAsItShould) {
  const struct {
    const char* fault;
    cmm::Status status;
    const char* says;
    bool link_stays;
  } cases[] = {
      {"miss:1", cmm::Status::kMissed, "Surface not found", true},
      {"estop:10", cmm::Status::kFailed, "Emergency stop (I++ DME error 0500", true},
      {"error:1001@10", cmm::Status::kFailed, "Illegal touch (I++ DME error 1001, PtMeas)", true},
      {"error:2500@10", cmm::Status::kFailed, "Machine limit encountered", true},
      {"drop:10", cmm::Status::kFailed, "the machine closed the connection", false},
      {"mute:10", cmm::Status::kFailed, "the machine did not answer within", false},
      {"slow:30", cmm::Status::kDone, "", true},
  };
  timeout_ = 1;
  motion_.move_speed = 1000;  // the silent server's request waits 1.55 s
  motion_.touch_speed = 100;
  for (const auto& c : cases) {
    ServerThread server(WithFaults({c.fault}));
    Open(server);
    std::vector<std::string> faults;
    machine_->SetEvents(
        {.changed = {}, .fault = [&](const std::string& f) { faults.push_back(f); }});
    const cmm::Answer touched = TouchDown({5, 5, 10});
    EXPECT_EQ(touched.status, c.status) << c.fault << ": " << touched.error;
    EXPECT_THAT(touched.error, HasSubstr(c.says)) << c.fault;
    // A front end hears of each fault once, in the answer's words; a missed
    // touch is no fault.
    if (c.status == cmm::Status::kFailed) {
      ASSERT_EQ(faults.size(), 1u) << c.fault;
      EXPECT_THAT(faults.front(), HasSubstr(c.says)) << c.fault;
    } else {
      EXPECT_TRUE(faults.empty()) << c.fault << ": " << faults.front();
    }
    const cmm::Answer after = Where();
    EXPECT_EQ(after.status == cmm::Status::kDone, c.link_stays) << c.fault << ": " << after.error;
    if (c.link_stays) {
      EXPECT_EQ(TouchDown({5, 5, 10}).status, cmm::Status::kDone) << c.fault;
    } else {
      EXPECT_EQ(after.error, machine_->Broken()) << c.fault;
    }
    machine_->SetEvents({});  // the link outlives `faults`
  }
}

TEST_F(IppMachineTest, StopInTheMiddleOfAMoveAbortsThenClearsTheErrors) {
  LogTo("stop");
  ServerThread server(LoopbackOptions(50));  // 50 mm/s: the move takes 2 s
  IppMachine& machine = Open(server);
  bool answered = false;
  const cmm::RequestId id =
      machine.MoveTo({100, 100, 0}, std::nullopt, [&](const cmm::Answer&) { answered = true; });
  bool stopped = false;
  ui::Loop().StartTimer(std::chrono::milliseconds(300), false, [&] {
    machine.Cancel(id);
    stopped = true;
  });
  ui::Loop().WaitUntil([&] { return stopped; }, "the stop");
  const cmm::Answer where = Where();
  EXPECT_FALSE(answered);
  ASSERT_EQ(where.status, cmm::Status::kDone) << where.error;
  EXPECT_GT(where.position.z, 1);
  EXPECT_LT(where.position.z, 99);
  ExpectAbortThenClear();
}

// The operator's stop ends the move under way where it is and the requests
// waiting behind it, each answered as stopped (no fault of the machine's);
// the link goes on after AbortE, its answer and ClearAllErrors.
TEST_F(IppMachineTest, TheOperatorsStopEndsTheMoveAndTheRequestsWaiting) {
  LogTo("operator-stop");
  ServerThread server(LoopbackOptions(50));  // 50 mm/s: the move takes 2 s
  IppMachine& machine = Open(server);
  std::vector<std::string> faults;
  machine.SetEvents({.changed = {}, .fault = [&](const std::string& f) { faults.push_back(f); }});
  std::vector<cmm::Answer> answers;
  const auto keep = [&answers](const cmm::Answer& a) { answers.push_back(a); };
  machine.MoveTo({100, 100, 0}, std::nullopt, keep);
  machine.QueryPosition(keep);
  ui::Loop().StartTimer(std::chrono::milliseconds(300), false, [&] {
    EXPECT_TRUE(machine.State().busy);
    machine.Stop();
  });
  ui::Loop().WaitUntil([&] { return answers.size() == 2; }, "both answers");
  for (const cmm::Answer& answer : answers) {
    EXPECT_EQ(answer.status, cmm::Status::kFailed);
    EXPECT_EQ(answer.error, kStoppedByOperator);
  }
  EXPECT_GT(answers[1].position.z, -1);  // the query, failed at once, says where it was
  EXPECT_FALSE(machine.State().busy);
  EXPECT_TRUE(faults.empty()) << faults.front();
  const cmm::Answer where = Where();
  ASSERT_EQ(where.status, cmm::Status::kDone) << where.error;
  EXPECT_GT(where.position.z, 1);
  EXPECT_LT(where.position.z, 99);
  const std::size_t abort = ExpectAbortThenClear();
  machine.Stop();  // nothing under way: nothing sent
  EXPECT_EQ(Log().find("AbortE()", abort + 1), std::string::npos);
}

// The state a front end shows, told as it changes: connecting, the session
// open on an unhomed machine (a move refused, as a fault), homing on the
// operator's request, a move, and the server going away.
TEST_F(IppMachineTest, TheStateFollowsTheSessionHomingAndRequests) {
  auto server = std::make_unique<ServerThread>(WithFaults({"unhomed"}));
  machine_ = std::make_shared<IppMachine>(Link(*server));
  machine_->UseMotion(motion_);
  std::vector<LinkState> states;
  std::vector<std::string> faults;
  machine_->SetEvents({.changed = [&](const LinkState& s) { states.push_back(s); },
                       .fault = [&](const std::string& f) { faults.push_back(f); }});
  ui::Loop().WaitUntil([&] { return machine_->Opened(); }, "the session");
  EXPECT_EQ(MoveTo({0, 0, 50}).status, cmm::Status::kFailed);
  ASSERT_EQ(Ask([&](cmm::Done done) { return machine_->Home(std::move(done)); }).status,
            cmm::Status::kDone);
  EXPECT_EQ(MoveTo({0, 0, 50}).status, cmm::Status::kDone);
  server.reset();
  ui::Loop().WaitUntil([&] { return !machine_->Broken().empty(); }, "the link to close");
  using S = LinkState;
  const std::vector<LinkState> expected{
      S{.connected = false, .session = false, .homed = false, .busy = true},  // connecting
      S{.connected = true, .session = false, .homed = false, .busy = true},   // opening
      S{.connected = true, .session = true, .homed = false, .busy = false},   // open, unhomed
      S{.connected = true, .session = true, .homed = false, .busy = true},    // homing
      S{.connected = true, .session = true, .homed = true, .busy = false},
      S{.connected = true, .session = true, .homed = true, .busy = true},  // the move
      S{.connected = true, .session = true, .homed = true, .busy = false},
      S{.connected = false, .session = false, .homed = false, .busy = false},  // closed
  };
  ASSERT_EQ(states.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(states[i] == expected[i]) << "state " << i;
  }
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "the machine is not homed: home it first");
  EXPECT_EQ(faults[1], machine_->Broken());
}

TEST_F(IppMachineTest, NothingMovesBeforeTheMachineIsHomed) {
  ServerThread server(WithFaults({"unhomed"}));
  IppMachine& machine = Open(server);
  EXPECT_FALSE(machine.Homed());
  const cmm::Answer refused = MoveTo({0, 0, 50});
  EXPECT_EQ(refused.status, cmm::Status::kFailed);
  EXPECT_THAT(refused.error, HasSubstr("not homed"));
  EXPECT_EQ(TouchDown({5, 5, 10}).status, cmm::Status::kFailed);
  EXPECT_EQ(Where().status, cmm::Status::kDone);  // asking moves nothing

  ServerThread homing(WithFaults({"unhomed"}));
  IppMachine& homed = Open(homing, true);
  EXPECT_TRUE(homed.Homed());
  EXPECT_EQ(TouchDown({5, 5, 10}).status, cmm::Status::kDone);
}

TEST_F(IppMachineTest, AnUnreachableOrSilentServerIsAClearError) {
  int free_port = 0;
  {
    ServerThread gone;
    free_port = gone.Port();
  }
  LinkOptions options;
  options.host = "127.0.0.1";
  options.port = free_port;
  try {
    OpenMachineLink(options);
    ADD_FAILURE() << "opened a link to a closed port";
  } catch (const Error& error) {
    EXPECT_THAT(error.Description(), HasSubstr("cannot connect"));
  }
  ServerThread mute(WithFaults({"mute:1"}));
  options.port = mute.Port();
  options.timeout = 0.3;
  try {
    OpenMachineLink(options);
    ADD_FAILURE() << "opened a link to a silent server";
  } catch (const Error& error) {
    EXPECT_THAT(error.Description(), HasSubstr("did not answer within 0.3 s"));
  }
}

TEST(MachineUrlTest, ReadsHostAndPortAndRefusesTheRest) {
  const struct {
    const char* url;
    const char* host;
    int port;
  } good[] = {{"ipp://127.0.0.1:4000", "127.0.0.1", 4000},
              {"ipp://cmm-controller", "cmm-controller", 1294},
              {"ipp://[::1]:1295", "::1", 1295},
              {"ipp://[fe80::1]", "fe80::1", 1294}};
  for (const auto& g : good) {
    LinkOptions options;
    EXPECT_EQ(ParseMachineUrl(g.url, options), "") << g.url;
    EXPECT_EQ(options.host, g.host) << g.url;
    EXPECT_EQ(options.port, g.port) << g.url;
  }
  for (const char* bad :
       {"http://x:1", "ipp://", "ipp://:80", "ipp://host:", "ipp://host:0", "ipp://host:65536",
        "ipp://host:12x", "ipp://[::1", "ipp://a b", "ipp://host/path"}) {
    LinkOptions options;
    EXPECT_NE(ParseMachineUrl(bad, options), "") << bad;
  }
}

}  // namespace
}  // namespace kenvar::ippclient
