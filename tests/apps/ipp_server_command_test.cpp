// kenvar ipp-server as a user starts it: usage errors, and the program on a
// port the system chooses, its first line read for the port, a client served
// and the server stopped by SIGTERM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ipp_server_process.h"
#include "support/ipp_test_client.h"
#include "support/kenvar_run.h"

namespace {

using kenvar::testing::IppTestClient;
using kenvar::testing::ServerProcess;
using IppServerCommandTest = kenvar::testing::KenvarCommandTest;

// Each case pairs arguments with a fragment of stderr; port 70000 lies beyond the 16-bit port
// range, and --bind takes only a numeric address, so a host name such as localhost is refused.
TEST_F(IppServerCommandTest, UsageErrorsExitTwoAndNameTheOption) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"ipp-server --port", "missing value: --port"},
      {"ipp-server --port 70000", "--port expects a port number"},
      {"ipp-server --speed -1", "--speed expects"},
      {"ipp-server --bind localhost", "--bind expects a numeric address"},
      {"ipp-server --fault fire:1", "--fault: fault 'fire:1': unknown fault 'fire'"},
      {"ipp-server --part cube:1", "--part: part item 'cube:1'"},
      {"ipp-server --frobnicate 1", "unknown option: --frobnicate"},
  };
  for (const auto& c : cases) {
    const auto run = Kenvar(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find("usage: kenvar ipp-server"), std::string::npos) << c.args;
  }
}

// Port 0 lets the system pick a free port; the server must print it as its first line, which the
// test reads before connecting. atoi gives 0 for text that is no number, so the ASSERT also
// catches a missing or garbled first line.
TEST_F(IppServerCommandTest, PortZeroPrintsTheChosenPortFirstAndServesUntilStopped) {
  ServerProcess server({"--port", "0", "--part", "plane:0,0,0,0,0,1;noise:0", "--log",
                        (folder_ / "ipp.log").string()});
  const std::string first = server.FirstLine();
  const int port = std::atoi(first.c_str());
  ASSERT_GT(port, 0) << first;
  IppTestClient client(port);
  ASSERT_TRUE(client.Connected());
  // Every command is answered under its own tag, first with "&" (acknowledged), then "%"
  // (completed).
  EXPECT_EQ(client.Transaction("00001 StartSession()"),
            (std::vector<std::string>{"00001 &", "00001 %"}));
  // A point measurement adds a "#" data line between the acknowledgement and the completion.
  EXPECT_EQ(client.Transaction("00002 PtMeas(X(5), Y(5), Z(0), IJK(0, 0, 1))"),
            (std::vector<std::string>{"00002 &", "00002 # X(5), Y(5), Z(1)", "00002 %"}));
  client.Close();
  // Stop ends the server with SIGTERM, as the test's name says; 0 means it shut down cleanly, and
  // the log must by then hold the client's lines.
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_NE(kenvar::testing::Slurp(folder_ / "ipp.log").find("client> 00002 PtMeas("),
            std::string::npos);
}

}  // namespace
