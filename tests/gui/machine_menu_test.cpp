// kenvar-gui's Machine menu against `kenvar ipp-server` on a free loopback
// port, under the Qt event pump: connecting, homing only when the operator
// asks, the lamps, Abort while a move is in flight, a server killed under
// the window, runs that keep their machine, and the persisted choice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "machine_choice.h"
#include "machine_fixture.h"

namespace kenvar::gui {
namespace {

using ::testing::HasSubstr;
using testing::LoopbackServer;
using ::testing::Not;

// An unhomed machine is never homed unasked: the operator says No, a move is
// refused, Home from the menu homes it and the move goes; Disconnect goes
// back to the simulated machine. Yes to the question homes the next one.
TEST_F(MachineMenuTest, ConnectsHomesOnlyOnRequestAndDisconnects) {
  LoopbackServer server({"--part", kPart, "--fault", "unhomed"});
  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, false, false}));
  QMessageBox* question = HomeQuestion();
  ASSERT_NE(question, nullptr);
  question->button(QMessageBox::No)->click();
  EXPECT_THAT(Said(), HasSubstr("makes no move until you choose Home"));

  Run("AM X100,Y100,Z50");
  EXPECT_THAT(Console(), HasSubstr("host: the machine is not homed: home it first"));
  EXPECT_EQ(host_->Core().link->Position().z, 100);
  Action("machineHome")->trigger();
  ASSERT_TRUE(WaitFor([this] { return Lit("lampHomed"); }, kLinkMs)) << Said();
  EXPECT_EQ(Said(), "the machine is homed");
  Run("AM X100,Y100,Z50");
  EXPECT_EQ(host_->Core().link->Position().z, 50);
  EXPECT_THAT(window_->findChild<QLabel*>("machine")->text().toStdString(),
              HasSubstr("Machine  " + server.Url() + "  (I++ DME 1.4.3, tool T1)"));

  Action("machineDisconnect")->trigger();
  EXPECT_EQ(Machine().Link(), nullptr);
  EXPECT_EQ(Lamps(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(Action("machineDisconnect")->isEnabled());
  EXPECT_THAT(window_->findChild<QLabel*>("machine")->text().toStdString(),
              HasSubstr("Machine  simulated"));

  LoopbackServer unhomed({"--part", kPart, "--fault", "unhomed"});
  ConnectThroughMenu(unhomed.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  question = HomeQuestion();
  ASSERT_NE(question, nullptr);
  question->button(QMessageBox::Yes)->click();
  EXPECT_TRUE(WaitFor([this] { return Lit("lampHomed"); }, kLinkMs)) << Said();
}

// The busy lamp and Abort follow a move in flight; Abort stops it where it
// is (the command fails with the operator's stop) and the link goes on.
TEST_F(MachineMenuTest, AbortStopsAMoveInFlight) {
  LoopbackServer server({"--part", kPart, "--speed", "20"});  // 100 mm take 5 s
  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  auto* abort = window_->findChild<QPushButton*>("abortMotion");
  EXPECT_FALSE(abort->isEnabled());
  EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, true, false}));
  window_->RunCommand("AM X100,Y100,Z0");
  ASSERT_TRUE(WaitFor([&] { return Lit("lampBusy") && abort->isEnabled(); }));
  EXPECT_TRUE(Action("machineAbort")->isEnabled());
  abort->click();
  ASSERT_TRUE(WaitFor([this] { return host_->PendingCommands() == 0; }, kLinkMs));
  EXPECT_THAT(Console(), HasSubstr("host: the operator stopped the machine"));
  EXPECT_TRUE(WaitFor([&] { return !Lit("lampBusy") && !abort->isEnabled(); }));
  Run("QP");
  const double z = host_->Core().link->Position().z;  // short of Z0: stopped on its way
  EXPECT_GT(z, 1);
  EXPECT_LE(z, 100);
  EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, true, false}));
}

// A server killed during a move: the command fails with why, the message
// line says the link is closed, the lamps go dark; the window stays usable
// and Disconnect goes back to the simulated machine.
TEST_F(MachineMenuTest, AServerKilledMidMoveIsSaidAndTheWindowStaysUsable) {
  LoopbackServer server({"--part", kPart, "--speed", "20"});
  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  window_->RunCommand("AM X100,Y100,Z0");
  ASSERT_TRUE(WaitFor([&] { return Lit("lampBusy"); }));
  server.process.Stop();
  ASSERT_TRUE(WaitFor([this] { return host_->PendingCommands() == 0; }, kLinkMs));
  EXPECT_THAT(Console(), HasSubstr("host: the machine closed the connection"));
  EXPECT_THAT(Console(), HasSubstr("machine: the machine closed the connection"));
  ASSERT_TRUE(WaitFor([this] { return Said().find("is closed") != std::string::npos; }));
  EXPECT_EQ(Lamps(), (std::vector<bool>{false, false, false, false}));
  // The link stays until the operator chooses: nothing goes on on another
  // machine by itself.
  const std::size_t failed = host_->HostMessages().size();
  Run("QP");
  EXPECT_EQ(host_->HostMessages().size(), failed + 1);
  Action("machineDisconnect")->trigger();
  EXPECT_EQ(Machine().Link(), nullptr);
  Run("QP");
  EXPECT_EQ(host_->HostMessages().size(), failed + 1);
}

// The machine's own fault text reaches the operator: on the console and
// the message line, beside the host's message of the failed command. The
// session takes the server's first 8 commands; a touch is SetProp, PtMeas
// and Get (9 to 11).
TEST_F(MachineMenuTest, TheMachinesFaultReachesTheOperator) {
  LoopbackServer server({"--part", kPart, "--fault", "error:1001@10"});
  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  Run("VT 5,5,0,0,0,1,NV");
  const std::string fault = "Illegal touch (I++ DME error 1001, PtMeas)";
  EXPECT_EQ(Said(), "machine: " + fault);
  EXPECT_THAT(Console(), HasSubstr("machine: " + fault));
  EXPECT_THAT(Console(), HasSubstr("host: " + fault)) << Console();
  Run("VT 5,5,0,0,0,1,NV");  // the errors cleared, the next touch is taken
  EXPECT_EQ(host_->Core().registers.S0, 0);
}

// A run keeps its machine: connecting or disconnecting while a command
// waits is refused with a message; an agent does not start while the link
// is still opening; a typed address that is none is said.
TEST_F(MachineMenuTest, TheMachineDoesNotChangeUnderARun) {
  LoopbackServer server({"--part", kPart});
  window_->RunCommand("G$ @DPR@,@Go on?@");  // waits for the operator's answer
  ASSERT_TRUE(WaitFor([this] { return !host_->Waiting().empty(); }));
  EXPECT_FALSE(Machine().Connect(server.Url()));
  EXPECT_THAT(Said(), HasSubstr("cannot connect to a machine while a run is in progress"));
  EXPECT_EQ(Machine().Link(), nullptr);
  host_->OperatorAnswerRcu("D");
  ASSERT_TRUE(WaitFor([this] { return host_->PendingCommands() == 0; }));

  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  window_->RunCommand("G$ @DPR@,@Go on?@");
  ASSERT_TRUE(WaitFor([this] { return !host_->Waiting().empty(); }));
  EXPECT_FALSE(Machine().Disconnect());
  EXPECT_THAT(Said(), HasSubstr("cannot disconnect while a run is in progress"));
  EXPECT_NE(Machine().Link(), nullptr);
  host_->OperatorAnswerRcu("D");
  ASSERT_TRUE(WaitFor([this] { return host_->PendingCommands() == 0; }));
  EXPECT_TRUE(Machine().Disconnect());

  LoopbackServer mute({"--part", kPart, "--fault", "mute:1"});
  ConnectThroughMenu(mute.Url());
  window_->StartAgent("Kenvar.VododAzaz", "");
  EXPECT_THAT(Console(),
              HasSubstr("not started: the machine link to " + mute.Url() + " is still opening"));
  EXPECT_FALSE(host_->AgentRunning());
  EXPECT_TRUE(Machine().Disconnect());

  ConnectThroughMenu("ipp://127.0.0.1:0");
  EXPECT_THAT(Said(), HasSubstr("cannot connect: \"ipp://127.0.0.1:0\" is no machine address"));
  EXPECT_EQ(Machine().Link(), nullptr);
}

// The address and the machine chosen last come back at the next start; a
// persisted address that is none, or a machine that cannot be reached, is
// said and leaves the host on the simulated machine.
TEST_F(MachineMenuTest, TheChosenMachinePersistsAndABadOneFallsBack) {
  int closed_port = 0;
  {
    LoopbackServer server({"--part", kPart});
    ConnectThroughMenu(server.Url());
    ASSERT_TRUE(SessionOpens()) << Said();
    OpenWindow();  // a restart
    QInputDialog* dialog = AddressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textValue().toStdString(), server.Url());
    dialog->reject();
    Machine().ConnectChosen();
    ASSERT_TRUE(SessionOpens()) << Said();
    Action("machineDisconnect")->trigger();
    OpenWindow();
    Machine().ConnectChosen();
    EXPECT_EQ(Machine().Link(), nullptr);
    closed_port = server.port;
  }
  const struct {
    std::string address;
    const char* says;
  } cases[] = {
      {"ipp://127.0.0.1:99999", "is no machine address ipp://HOST[:PORT]"},
      {"cmm-controller:1294", "it does not start with ipp://"},
      {"ipp://127.0.0.1:" + std::to_string(closed_port),
       "did not open: the simulated machine drives the host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    ASSERT_EQ(app::WriteMachineChoice({c.address, true}), "");
    OpenWindow();
    Machine().ConnectChosen();
    EXPECT_TRUE(WaitFor([&] { return Machine().Link() == nullptr; }, kLinkMs));
    EXPECT_THAT(Said(), HasSubstr(c.says));
    EXPECT_THAT(Said(), HasSubstr("the simulated machine drives the host"));
    Run("QP");  // the simulated machine answers
    EXPECT_THAT(Console(), Not(HasSubstr("host:")));
  }
}

}  // namespace
}  // namespace kenvar::gui
