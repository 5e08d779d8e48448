// --machine ipp://HOST[:PORT] on the commands that drive a machine, against
// `kenvar ipp-server` started by the test on a free loopback port: the same
// scans give the same report and points as on the simulated machine in
// process, the options' usage errors, a machine that cannot be reached, the
// session log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "read_back.h"
#include "support/ipp_server_process.h"
#include "support/kenvar_run.h"

namespace {

using kenvar::testing::KenvarRun;
using kenvar::testing::ReadBack;
using MachineOptionTest = kenvar::testing::KenvarCommandTest;

const std::string kSamples = std::string(KENVAR_SOURCE_DIR) + "/resources/samples/";
// The default part without measurement noise: the same touch gives the same
// point on either machine.
const std::string kPart =
    "plane:0,0,0,0,0,1;sphere:100,100,25,25;cylinder:200,100,0,0,0,1,20,40;"
    "cone:300,100,60,0,0,-1,30,60;noise:0";

// Wrapping in single quotes keeps a path, or the part text with its semicolons, one argument.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The server on the part; its port.
struct Server : kenvar::testing::LoopbackServer {
  // The lambda runs before the base constructor, putting --part kPart ahead of any extra arguments
  // such as --fault, so every server measures the same noise-free part.
  explicit Server(std::vector<std::string> extra = {})
      : LoopbackServer([&] {
          extra.insert(extra.begin(), {"--part", kPart});
          return extra;
        }()) {}
};

// Each case pairs a bad machine option with a fragment of stderr: a scheme other than ipp, port
// 99999 beyond 65535, an empty host, port 0 or 65536-range checks, --home or --ipp-log without
// --machine. All must exit 2.
TEST_F(MachineOptionTest, UsageErrorsExitTwoAndNameTheOption) {
  const std::string scan =
      "scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output o.csv ";
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {scan + "--machine http://127.0.0.1:1294",
       "--machine: \"http://127.0.0.1:1294\" is no "
       "machine address ipp://HOST[:PORT]"},
      {scan + "--machine ipp://127.0.0.1:99999", "the port is a number from 1 to 65535"},
      {scan + "--home", "--home goes with --machine"},
      {scan + "--ipp-log l.txt", "--ipp-log goes with --machine"},
      {"host --machine ipp:// QP", "--machine"},
      {"host --home QP", "--home goes with --machine"},
      {"inspect --feature plane --machine ipp://h:0", "--machine"},
      {"insert-dcc --machine x --insert", "--machine"},
      {"scan unknown --start 0,0,0 --normal 0,0,1 --end 10,0,0 --increment 1 --output o.csv "
       "--machine ipp://h:",
       "--machine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const KenvarRun run = Kenvar(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// The server is started and destroyed in the inner block, so its port was free a moment ago and
// nothing listens on it now; connecting fails, a run error with exit 1.
TEST_F(MachineOptionTest, AMachineThatCannotBeReachedExitsOneWithAMessage) {
  int closed_port = 0;
  {
    Server gone;
    closed_port = gone.port;
  }
  const std::string machine = " --machine ipp://127.0.0.1:" + std::to_string(closed_port);
  // The second element is made a std::string so that the braced list has one element type the loop
  // can deduce.
  for (const std::string command :
       {"scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
            Quoted((folder_ / "o.csv").string()),
        std::string("host QP")}) {
    SCOPED_TRACE(command);
    const KenvarRun run = Kenvar(command + machine);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the machine link to 127.0.0.1:" + std::to_string(closed_port) +
                           " did not open: cannot connect"),
              std::string::npos)
        << run.err;
  }
}

// Each scan run twice, on the simulated machine and over the link: the same
// printed report and the same points in the output file.
TEST_F(MachineOptionTest, ScansOverTheLinkGiveWhatTheSimulatedMachineGives) {
  // One server serves every case in turn; each run opens its own session.
  Server server;
  const std::string targets = " --targets " + Quoted(kSamples + "cylinder_targets.trg");
  const std::string unknown = " --start 10,20,0 --normal 0,0,1 --end 60,20,0 --increment 5";
  const struct {
    std::string scan;
    std::string output;
  } cases[] = {
      {"scan target" + targets, "t.csv"},
      {"scan target" + targets, "t.cdl"},
      {"scan target" + targets, "t.dxf"},
      {"scan target" + targets, "t.igs"},
      {"scan target --inch" + targets, "inch.csv"},
      {"scan target --finish fit --fit cylinder" + targets, "fit.csv"},
      {"scan unknown" + unknown, "u.csv"},
      {"scan unknown --soft-probe --count 8" + unknown, "soft.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scan + " " + c.output);
    // Both runs write the same file name, so the printed instructions match.
    const std::string output = (folder_ / c.output).string();
    // The output is removed before each run so ReadBack cannot pick up the file the other run left
    // behind; the lambda returns the run and the points read back.
    const auto run = [&](const std::string& machine) {
      std::filesystem::remove(output);
      const KenvarRun done =
          Kenvar(c.scan + " --part " + Quoted(kPart) + " --output " + Quoted(output) + machine);
      return std::make_pair(done, ReadBack(output));
    };
    const auto [in_process, expected] = run("");
    const auto [linked, points] = run(" --machine " + server.Url());
    ASSERT_EQ(in_process.status, 0) << in_process.err;
    ASSERT_EQ(linked.status, 0) << linked.err;
    // The printed report must match exactly, which is why both runs name the same output file.
    EXPECT_EQ(linked.out, in_process.out);
    // ReadBack returns an empty list on any read failure, so this guards against two empty lists
    // comparing equal.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The wire carries 15 significant digits.
      EXPECT_NEAR(points[i].x, expected[i].x, 1e-9) << "point " << i + 1;
      EXPECT_NEAR(points[i].y, expected[i].y, 1e-9) << "point " << i + 1;
      EXPECT_NEAR(points[i].z, expected[i].z, 1e-9) << "point " << i + 1;
    }
  }
}

// The ring targets on this part end with a missed touch; over the link the run must stop with the
// same status and exactly the same message as in process.
TEST_F(MachineOptionTest, AMissedTouchOverTheLinkStopsTheRunAsInProcess) {
  Server server;
  const std::string scan = "scan target --targets " + Quoted(kSamples + "ring_targets.trg") +
                           " --part " + Quoted(kPart) + " --output " +
                           Quoted((folder_ / "ring.csv").string());
  const KenvarRun in_process = Kenvar(scan);
  const KenvarRun linked = Kenvar(scan + " --machine " + server.Url());
  EXPECT_EQ(in_process.status, 1);
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(linked.err, in_process.err);
}

// Each fault of the server stops a target scan with a message naming it and
// the points measured before it kept. The session is 8 commands, the first
// target's move, touch and move back 9 to 19 (with the speeds set once).
TEST_F(MachineOptionTest, EachMachineFaultStopsTheScanKeepingThePoints) {
  // Timeout=0.5 makes the client give up on a silent server after half a second, which the mute
  // case's message quotes.
  Write("registry.ini", "[Kenvar\\Machine]\nTimeout=0.5\n");
  const std::string output = (folder_ / "faults.csv").string();
  const struct {
    const char* fault;
    int status;
    std::string says;
    // Expected number of points left in the output file after the run.
    std::size_t points;
  } cases[] = {
      {"estop:20", 1,
       "the machine failed after target 1: Emergency stop (I++ DME error 0500, EmergencyStop); "
       "the run stopped with the 1 points measured before it in " +
           output,
       1},
      {"error:2500@20", 1, "after target 1: Machine limit encountered", 1},
      {"drop:20", 1, "after target 1: the machine closed the connection", 1},
      {"mute:20", 1, "after target 1: the machine did not answer within 0.5", 1},
      {"miss:2", 1, "target 2 (X 214.1421, Y 114.1421, Z 20): the probe found no surface", 1},
      {"slow:20", 0, "", 8},
  };
  // Faults at command 20 fall after the first target's commands 9 to 19, so each keeps 1 point;
  // miss:2 fails on target 2, also keeping 1; slow:20 is only a delay, so the run succeeds with
  // all 8 points and its empty "says" matches any stderr, since find("") returns 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh server per case, since each runs with its own fault.
    Server server({"--fault", c.fault});
    std::filesystem::remove(output);
    const KenvarRun run =
        Kenvar("scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --part " +
               Quoted(kPart) + " --output " + Quoted(output) + " --machine " + server.Url());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(ReadBack(output).size(), c.points);
  }
}

// A setting that is no number is a run failure, exit 1, not a usage error, since it is not an
// option.
TEST_F(MachineOptionTest, ABadTimeoutSettingIsAClearError) {
  Write("registry.ini", "[Kenvar\\Machine]\nTimeout=soon\n");
  Server server;
  const KenvarRun run = Kenvar("host QP --machine " + server.Url());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the setting Kenvar\\Machine Timeout is no number of seconds"),
            std::string::npos)
      << run.err;
}

// The log marks the client's lines "client> " and the server's "server> ". The session ends any
// earlier session (tag 00001) before starting its own (00002); the VT host command leads to the
// PtMeas shown.
TEST_F(MachineOptionTest, TheSessionLogHoldsEveryLineBothWays) {
  Server server;
  const std::string log = (folder_ / "session.log").string();
  const KenvarRun run = Kenvar("host --part " + Quoted(kPart) + " --machine " + server.Url() +
                               " --ipp-log " + Quoted(log) + " 'VT 5,5,0,0,0,1,NV' QP");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = kenvar::testing::Slurp(log);
  for (const char* line : {"client> 00001 EndSession()", "client> 00002 StartSession()",
                           "server> 00002 %", "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())",
                           "PtMeas(X(5), Y(5), Z(0), IJK(0, 0, 1))", "server> "}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
