// The server over loopback, driven by a client written from the standard:
// a whole session, the faults as a client meets them, and the clients that
// misbehave. Every server is on a free loopback port and stopped by its test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ipp/syntax.h"
#include "reply_lines.h"
#include "server_thread.h"
#include "support/ipp_test_client.h"

namespace kenvar::ippserver {
namespace {

using testing::IppTestClient;

// The text matches the fixture's kAborted, which this file does not include.
const std::string kAborted =
    "Error(2, 0006, GoTo, \"Transaction aborted (Use ClearAllErrors To Continue)\")";

// The X of a data line "TAG # X(..)".
double ReportedX(const std::string& line) {
  // Returns -1 when the line does not parse or has no data argument.
  ipp::LineParser parser;
  const auto response = parser.ParseResponse(line);
  if (!response || response->data.empty() || response->data[0].args.empty()) return -1;
  return response->data[0].args[0].number;
}

// A client is served (asking again while the server still finishes with one
// that has gone: it learns so only when it reads or writes to it). The
// client's first answer tells: the busy error, or its own command's.
void ExpectServed(int port) {
  // EndSession is answered with or without a session, so any first answer other than the busy
  // error belongs to the client's own command.
  const Lines busy = {"E0000 ! Error(3, 8001, Connect, \"Another client is connected\")"};
  // 500 attempts 20 ms apart give the server about 10 s of sleeping to let the old client go.
  for (int attempt = 0; attempt < 500; ++attempt) {
    IppTestClient client(port);
    ASSERT_TRUE(client.Connected());
    const Lines first = client.Transaction("00001 EndSession()");
    if (first == busy) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    EXPECT_EQ(first, Ok("00001"));
    EXPECT_EQ(client.Transaction("00002 StartSession()"), Ok("00002"));
    EXPECT_EQ(client.Transaction("00003 IsHomed()"), Data("00003", {"IsHomed(1)"}));
    return;
  }
  FAIL() << "the server stayed busy with a client that had gone";
}

TEST(IppServerTest, AClientRunsAWholeSessionOverLoopback) {
  // At 1000 mm/s, moves take under a second, yet are long enough for move reports every 0.1 s.
  ServerThread server(LoopbackOptions(1000));
  IppTestClient client(server.Port());
  ASSERT_TRUE(client.Connected());
  const struct {
    const char* request;
    Lines responses;
  } steps[] = {
      {"00001 EndSession()", Ok("00001")},
      {"00002 StartSession()", Ok("00002")},
      {"00003 GetDMEVersion()", Data("00003", {"DMEVersion(\"1.4.3\")"})},
      {"00004 GetMachineClass()", Data("00004", {"GetMachineClass(CartCMM)"})},
      {"00005 IsHomed()", Data("00005", {"IsHomed(1)"})},
      {"00006 Home()", Ok("00006")},
      {"00007 EnumTools()", Data("00007", {"\"T1\"", "\"T2\"", "\"T3\"", "\"T4\""})},
      {"00008 FindTool(\"T2\")", Ok("00008")},
      {"00009 ChangeTool(\"T2\")", Ok("00009")},
      {"00010 GetProp(Tool.Name())", Data("00010", {"Tool.Name(\"T2\")"})},
      {"00011 SetProp(Tool.PtMeasPar.Approach(3), Tool.PtMeasPar.Retract(2))", Ok("00011")},
      {"00012 OnPtMeasReport(X(), Y(), Z(), IJK(), ER())", Ok("00012")},
      {"00013 GoTo(X(10), Y(20), Z(30))", Ok("00013")},
      {"00014 Get(X(), Y(), Z())", Data("00014", {"X(10), Y(20), Z(30)"})},
      {"00015 PtMeas(X(10), Y(20), Z(0), IJK(0, 0, 1))",
       Data("00015", {"X(10), Y(20), Z(0.5), IJK(0, 0, 1), ER(0.5)"})},
      {"00016 Get(Z())", Data("00016", {"Z(2.5)"})},
      {"00017 GoTo(X(12), Y(20), Z(10))", Ok("00017")},
      {"00018 PtMeas(X(12), Y(20), Z(0))",
       Data("00018", {"X(12), Y(20), Z(0.5), IJK(0, 0, 1), ER(0.5)"})},
  };
  for (const auto& step : steps) EXPECT_EQ(client.Transaction(step.request), step.responses);

  // An abort in the middle of a move the client sees in flight.
  ASSERT_EQ(client.Transaction("E0019 OnMoveReportE(Time(0.1), X(), Y(), Z())"), Ok("E0019"));
  // From X 12 to 900 at 1000 mm/s takes about 0.9 s, so the first 0.1 s report arrives while the
  // move is under way.
  ASSERT_TRUE(client.Send("00020 GoTo(X(900))"));
  EXPECT_EQ(client.ReadLine(), "00020 &");
  const auto report = client.ReadLine();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->substr(0, 7), "E0019 #");
  ASSERT_TRUE(client.Send("E0021 AbortE()"));
  Lines aborted;
  // Move reports can interleave with the abort's lines until the daemon is stopped, so lines
  // tagged E0019 are filtered out.
  for (const auto& line : client.ReadThrough("E0021 %")) {
    if (line.rfind("E0019", 0) != 0) aborted.push_back(line);
  }
  EXPECT_EQ(aborted, (Lines{"E0021 &", "00020 ! " + kAborted, "00020 %", "E0021 %"}));
  EXPECT_EQ(client.Transaction("00022 ClearAllErrors()"), Ok("00022"));
  ASSERT_EQ(client.Transaction("00023 StopDaemon(E0019)"), Ok("00023"));
  const Lines position = client.Transaction("00024 Get(X())");
  ASSERT_EQ(position.size(), 3u);
  // The abort stopped the probe between its start at X 12 and its target of 900.
  EXPECT_GT(ReportedX(position[1]), 12);
  EXPECT_LT(ReportedX(position[1]), 900);
  EXPECT_EQ(client.Transaction("00025 EndSession()"), Ok("00025"));
}

TEST(IppServerTest, EveryFaultReachesTheClientAsTheStandardWritesIt) {
  const struct {
    const char* fault;
    double speed;
    std::vector<std::pair<const char*, Lines>> steps;
  } cases[] = {
      {"miss:1",
       0,
       {{"00002 PtMeas(X(1), Y(1), Z(0), IJK(0, 0, 1))",
         Error("00002", "Error(2, 1006, PtMeas, \"Surface not found\")")}}},
      {"estop:2",
       100,
       {{"00002 GoTo(X(200))",
         {"00002 &", "E0000 ! Error(3, 0500, EmergencyStop, \"Emergency stop\")",
          "00002 ! " + kAborted, "00002 %"}},
        {"00003 ClearAllErrors()", Ok("00003")}}},
      {"slow:50", 0, {{"00002 Get(X())", Data("00002", {"X(100)"})}}},
      {"error:1009@2",
       0,
       {{"00002 GoTo(X(1))",
         Error("00002", "Error(3, 1009, GoTo, \"Air pressure out of range\")")}}},
      {"unhomed",
       0,
       {{"00002 IsHomed()", Data("00002", {"IsHomed(0)"})},
        {"00003 GoTo(X(1))", Error("00003", "Error(2, 1011, GoTo, \"Unable to move\")")},
        {"00004 ClearAllErrors()", Ok("00004")},
        {"00005 Home()", Ok("00005")}}},
  };
  // Each case gets a fresh server. StartSession is command 1, so specs counted as command 2 hit
  // the first step, and miss:1, which counts touches, hits the first PtMeas. At 100 mm/s the estop
  // GoTo takes 1 s, which leaves time for the stop to arrive mid-move.
  for (const auto& c : cases) {
    ServerOptions options = LoopbackOptions(c.speed);
    AddFault(options.dme.faults, c.fault);
    ServerThread server(std::move(options));
    IppTestClient client(server.Port());
    ASSERT_EQ(client.Transaction("00001 StartSession()"), Ok("00001")) << c.fault;
    for (const auto& [request, responses] : c.steps) {
      EXPECT_EQ(client.Transaction(request), responses) << c.fault;
    }
  }
}

TEST(IppServerTest, TheDropFaultClosesTheConnectionAndTheNextClientIsServed) {
  ServerOptions options = LoopbackOptions();
  AddFault(options.dme.faults, "drop:2");
  ServerThread server(std::move(options));
  {
    IppTestClient client(server.Port());
    EXPECT_EQ(client.Transaction("00001 StartSession()"), Ok("00001"));
    ASSERT_TRUE(client.Send("00002 Get(X())"));
    // The Send succeeds, but the server closes the connection rather than answering.
    EXPECT_TRUE(client.ServerClosed());
  }
  // Once the dropped client is gone, the next one must be served.
  ExpectServed(server.Port());
}

TEST(IppServerTest, TheMuteFaultLeavesTheConnectionOpenAndSilent) {
  ServerOptions options = LoopbackOptions();
  AddFault(options.dme.faults, "mute:2");
  ServerThread server(std::move(options));
  IppTestClient client(server.Port());
  EXPECT_EQ(client.Transaction("00001 StartSession()"), Ok("00001"));
  ASSERT_TRUE(client.Send("00002 Get(X())"));
  // No line arrives within 200 ms, yet the peer has not closed: mute keeps the connection open.
  EXPECT_EQ(client.ReadLine(std::chrono::milliseconds(200)), std::nullopt);
  EXPECT_FALSE(client.PeerClosed());
}

TEST(IppServerTest, ASecondClientIsToldAndClosedWhileTheFirstIsServed) {
  ServerThread server;
  IppTestClient first(server.Port());
  EXPECT_EQ(first.Transaction("00001 StartSession()"), Ok("00001"));
  IppTestClient second(server.Port());
  // The refusal comes unasked on E0000, and then the server closes the second connection. The
  // first client keeps its session.
  EXPECT_EQ(second.ReadLine(), "E0000 ! Error(3, 8001, Connect, \"Another client is connected\")");
  EXPECT_TRUE(second.ServerClosed());
  EXPECT_EQ(first.Transaction("00002 Get(X())"), Data("00002", {"X(100)"}));
}

TEST(IppServerTest, MalformedAndOverLongLinesGetErrorsAndTheServerServesOn) {
  ServerThread server;
  IppTestClient client(server.Port());
  EXPECT_EQ(client.Transaction("00001 StartSession()"), Ok("00001"));
  // Even a 200 000-byte line yields its tag, so the protocol error comes on 00002.
  ASSERT_TRUE(client.SendRaw("00002 " + std::string(200'000, 'x') + "\r\n"));
  EXPECT_EQ(client.ReadThrough("00002 %"),
            Error("00002", "Error(3, 0008, CommandLine, \"Protocol error\")"));
  // A NUL and 0xff come before the tag, so the line has no readable tag and the error comes on
  // E0000. Taking sizeof minus 1 drops the array's trailing NUL, while the pointer-and-length
  // string constructor keeps the leading one.
  static constexpr char kGarbage[] = "\0\xff\x01 Home()\r\n";
  ASSERT_TRUE(client.SendRaw(std::string(kGarbage, sizeof(kGarbage) - 1)));
  EXPECT_EQ(client.ReadLine(), "E0000 ! Error(3, 0007, CommandLine, \"Illegal character\")");
  // Illegal character is severity 3, so ClearAllErrors comes before serving resumes.
  EXPECT_EQ(client.Transaction("00003 ClearAllErrors()"), Ok("00003"));
  EXPECT_EQ(client.Transaction("00004 Get(X())"), Data("00004", {"X(100)"}));
}

TEST(IppServerTest, AClientThatNeverReadsIsLetGoAndTheNextIsServed) {
  ServerThread server;
  {
    IppTestClient client(server.Port());
    ASSERT_TRUE(client.Send("00001 StartSession()"));
    ::fcntl(client.Fd(), F_SETFL, O_NONBLOCK);
    const std::string burst = [] {
      std::string lines;
      for (int i = 0; i < 1000; ++i) lines += "00002 Get(X(), Y(), Z())\r\n";
      return lines;
    }();
    // Send until the connection takes no more: the server has stopped reading.
    for (int i = 0; i < 100'000; ++i) {
      // MSG_NOSIGNAL makes a closed connection return an error rather than raise SIGPIPE. The
      // first failure ends the burst.
      if (::send(client.Fd(), burst.data(), burst.size(), MSG_NOSIGNAL) < 0) break;
    }
  }
  // The client is closed at the end of the block; the server must then let it go and serve the
  // next client.
  ExpectServed(server.Port());
}

TEST(IppServerTest, AClientThatLeavesMidMoveLeavesTheMachineStopped) {
  // At 100 mm/s, GoTo(X(900)) from X 100 takes 8 s, far longer than the client stays.
  ServerThread server(LoopbackOptions(100));
  {
    IppTestClient client(server.Port());
    EXPECT_EQ(client.Transaction("00001 StartSession()"), Ok("00001"));
    ASSERT_TRUE(client.Send("00002 GoTo(X(900))"));
    EXPECT_EQ(client.ReadLine(), "00002 &");
  }
  IppTestClient next(server.Port());
  // The next client starts with EndSession, which is answered whether or not a session is open.
  EXPECT_EQ(next.Transaction("00001 EndSession()"), Ok("00001"));
  EXPECT_EQ(next.Transaction("00002 StartSession()"), Ok("00002"));
  const Lines position = next.Transaction("00003 Get(X())");
  ASSERT_EQ(position.size(), 3u);
  // X short of 900 shows that the move stopped when the client left, rather than running to its
  // end.
  EXPECT_LT(ReportedX(position[1]), 900);
}

TEST(IppServerTest, AThousandConnectionsInARowLeaveTheServerServing) {
  ServerThread server;
  // Even-numbered clients send StartSession before closing, and the rest close silently. Each one
  // is closed as it leaves scope at the end of its turn.
  for (int i = 0; i < 1000; ++i) {
    IppTestClient client(server.Port());
    ASSERT_TRUE(client.Connected()) << i;
    if (i % 2 == 0) client.Send("00001 StartSession()");
  }
  ExpectServed(server.Port());
}

TEST(IppServerTest, TheLogShowsWhatTheClientDid) {
  // The process id in the file name keeps concurrent runs apart. The file is removed both before
  // and after the test.
  const auto log = std::filesystem::temp_directory_path() /
                   ("kenvar-ipp-log-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(log);
  {
    ServerOptions options = LoopbackOptions();
    options.log_path = log.string();
    ServerThread server(std::move(options));
    IppTestClient client(server.Port());
    EXPECT_EQ(client.Transaction("00001 StartSession()"), Ok("00001"));
    ASSERT_TRUE(client.SendRaw("00002 Bad\x01()\r\n"));
    client.ReadThrough("00002 %");
  }
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  const std::string content = text.str();
  // The non-printable byte appears escaped as \x01, and the connection and close lines carry the
  // loopback address.
  for (const char* expected :
       {"--      connection from 127.0.0.1:", " client> 00001 StartSession()\n",
        " server> 00001 &\n", " server> 00001 %\n", " client> 00002 Bad\\x01()\n",
        "--      closed 127.0.0.1:"}) {
    EXPECT_NE(content.find(expected), std::string::npos) << expected << " in\n" << content;
  }
}

}  // namespace
}  // namespace kenvar::ippserver
