#pragma once
// kenvar-gui's Machine menu and what it drives. The host's moves, touches,
// position queries and tip changes go to the simulated machine or, once the
// operator has connected ("Connect…", an address ipp://HOST[:PORT]), to a
// controller's I++ DME server over the machine link (docs/machines.md);
// "Disconnect" goes back to the simulated machine. Neither is allowed while
// a run is in progress, so a run is measured on one machine.
//
// Nothing moves unasked: the link never homes by itself; when the connected
// machine is not homed the desktop asks the operator, and "Home" homes it on
// request. Abort (the menu and the machine panel's button, enabled while the
// link is busy) stops the motion under way: the host command fails, the run
// stops with its points kept. Lamps in the status bar follow the link's
// state; its faults and why it closed are said in the console and on the
// status bar's message line.
//
// The address and which machine was chosen persist (machine_choice.h): at
// start the chosen machine is connected again; a persisted address that is
// no address, or a link that does not open, is said and leaves the host on
// the simulated machine. A link that closes after it opened stays in place,
// failing every request with why, until the operator connects again or
// disconnects: a run never goes on on another machine by itself.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "ippclient/ipp_machine.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace kenvar::sim {
class SimHost;
}

namespace kenvar::cmm {
class Machine;
}

namespace kenvar::app {

class MachineLamps;

class MachineControl : public QObject {
 public:
  // `say` writes a line where the operator reads the host's doings (the
  // console); `changed` runs when what the machine panel shows may have
  // changed.
  MachineControl(QMainWindow& window, sim::SimHost& host,
                 std::function<void(const std::string&)> say, std::function<void()> changed);
  ~MachineControl() override;
  MachineControl(const MachineControl&) = delete;
  MachineControl& operator=(const MachineControl&) = delete;

  // The Machine menu: "Connect…", "Disconnect", "Home", "Abort".
  void AddMenu(QMenuBar& bar);
  // The message line and the lamps.
  void AddToStatusBar(QStatusBar& bar);
  // The machine panel's Abort button.
  QPushButton* NewAbortButton(QWidget* parent);

  // Connects to the machine chosen last, if it was a controller (at start).
  void ConnectChosen();
  // Connects to `address` (ipp://HOST[:PORT]); false (said) when refused.
  bool Connect(const std::string& address);
  // Back to the simulated machine; false (said) while a run is in progress.
  bool Disconnect();
  void Home();
  void Abort();

  // Why no agent may start now ("" when one may): the link still opening.
  std::string WhyNoRun() const;
  // What the machine panel says of the machine driven.
  std::string Describe() const;
  // The link plugged into the host (null on the simulated machine).
  ippclient::IppMachine* Link() const { return link_.get(); }

 private:
  bool RunInProgress() const;
  void Say(const std::string& line);
  void AskForAddress();
  void Follow(const ippclient::LinkState& state);
  void LinkClosed();
  void AskToHome();
  void UseSimulated();
  void EnableActions(const ippclient::LinkState& state);
  // Runs `step` from the loop later, if the link is still `link`.
  void Later(std::function<void()> step);

  QMainWindow& window_;
  sim::SimHost& host_;
  std::function<void(const std::string&)> say_;
  std::function<void()> changed_;
  std::shared_ptr<cmm::Machine> simulated_;
  std::shared_ptr<ippclient::IppMachine> link_;
  std::string address_;  // link_'s
  bool opened_ = false;  // link_'s session opened
  bool asked_home_ = false;
  bool closed_ = false;       // link_ closed and said so
  unsigned link_number_ = 0;  // counts the links plugged in, for Later
  QAction* connect_ = nullptr;
  QAction* disconnect_ = nullptr;
  QAction* home_ = nullptr;
  QAction* abort_ = nullptr;
  QPushButton* abort_button_ = nullptr;
  MachineLamps* lamps_ = nullptr;
  QLabel* message_ = nullptr;
};

}  // namespace kenvar::app
