/*
 * Swaps the host's machine link between the simulated machine saved at construction and an I++ DME
 * link. It keeps the Machine menu, the Abort button and the status-bar lamps in step with the
 * link's state. Connect and Disconnect refuse while a run is in progress, and both record the
 * choice in the settings. UseSimulated takes any link down. Link events arrive in Follow, which
 * defers dialogs and teardown through Later. link_number_ rises at every teardown, so queued
 * steps, home answers and home questions from an older link are dropped.
 */
#include "machine_control.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "ippclient/machine_link.h"
#include "machine_choice.h"
#include "machine_lamps.h"
#include "platform/error.h"
#include "sim/host/sim_host.h"

namespace kenvar::app {
namespace {

// Appended to "cannot connect to a machine " or "cannot disconnect ".
constexpr const char* kRunInProgress = "while a run is in progress: finish or cancel the run first";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// simulated_ keeps the link the host had at construction; UseSimulated and the destructor put it
// back.
MachineControl::MachineControl(QMainWindow& window, sim::SimHost& host,
                               std::function<void(const std::string&)> say,
                               std::function<void()> changed)
    : QObject(&window),
      window_(window),
      host_(host),
      say_(std::move(say)),
      changed_(std::move(changed)),
      simulated_(host.Core().link) {}

MachineControl::~MachineControl() {
  // The host may outlive the window: it goes back to the simulated machine
  // and the link closes, telling nobody.
  if (link_) link_->SetEvents({});
  host_.Core().link = simulated_;
}

void MachineControl::AddMenu(QMenuBar& bar) {
  QMenu* menu = bar.addMenu(QStringLiteral("&Machine"));
  // Each action is connected with this as context, so its slot stops running once MachineControl
  // is destroyed.
  const auto add = [&](const char* caption, const char* name, std::function<void()> act) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, this, std::move(act));
    return action;
  };
  connect_ = add("&Connect…", "machineConnect", [this] { AskForAddress(); });
  disconnect_ = add("&Disconnect", "machineDisconnect", [this] { Disconnect(); });
  home_ = add("&Home", "machineHome", [this] { Home(); });
  menu->addSeparator();
  abort_ = add("&Abort", "machineAbort", [this] { Abort(); });
  // With an empty state and no link, Disconnect, Home and Abort all start disabled.
  EnableActions({});
}

void MachineControl::AddToStatusBar(QStatusBar& bar) {
  message_ = new QLabel(&bar);
  message_->setObjectName(QStringLiteral("machineMessage"));
  message_->setTextFormat(Qt::PlainText);
  // A long fault text is cut, never widens the window.
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar.addWidget(message_, 1);
  lamps_ = new MachineLamps(&bar);
  bar.addPermanentWidget(lamps_);
}

QPushButton* MachineControl::NewAbortButton(QWidget* parent) {
  abort_button_ = new QPushButton(QStringLiteral("Abort"), parent);
  abort_button_->setObjectName(QStringLiteral("abortMotion"));
  abort_button_->setToolTip(QStringLiteral("Stops the machine's motion under way"));
  abort_button_->setEnabled(false);
  QObject::connect(abort_button_, &QPushButton::clicked, this, [this] { Abort(); });
  return abort_button_;
}

// Each group is checked separately because the menu, the button and the lamps come from separate
// calls; home_ and abort_ are made together with disconnect_ in AddMenu.
void MachineControl::EnableActions(const ippclient::LinkState& state) {
  if (disconnect_ != nullptr) {
    disconnect_->setEnabled(link_ != nullptr);
    // Home needs an open session and no motion under way; Abort needs motion under way.
    home_->setEnabled(state.session && !state.busy);
    abort_->setEnabled(state.busy);
  }
  if (abort_button_ != nullptr) abort_button_->setEnabled(state.busy);
  if (lamps_ != nullptr) lamps_->Show(state);
}

void MachineControl::Say(const std::string& line) {
  // The status-bar text is set only once AddToStatusBar has run, but the console always gets the
  // line.
  if (message_ != nullptr) message_->setText(Q(line));
  say_(line);
}

bool MachineControl::RunInProgress() const {
  // A running agent or any queued host command counts as a run.
  return host_.AgentRunning() || host_.PendingCommands() > 0;
}

std::string MachineControl::WhyNoRun() const {
  // Only a link that has neither opened nor closed blocks a run.
  if (link_ && !opened_ && !closed_) {
    return "the machine link to " + address_ + " is still opening: wait for its session, or " +
           "Disconnect";
  }
  return {};
}

// Gives "simulated", or the address followed by "(opening)", "(closed: …)" or "(I++ DME …, tool
// …)". Broken is checked first, so a link that opened and then broke shows as closed.
std::string MachineControl::Describe() const {
  if (!link_) return "simulated";
  std::string state = "opening";
  if (!link_->Broken().empty()) {
    state = "closed: " + link_->Broken();
  } else if (opened_) {
    state = "I++ DME " + link_->DmeVersion() + ", tool " + link_->Tool() +
            (link_->Homed() ? "" : ", not homed");
  }
  return address_ + "  (" + state + ")";
}

// --- connecting ---

void MachineControl::AskForAddress() {
  auto* dialog = new QInputDialog(&window_);
  dialog->setObjectName(QStringLiteral("machineAddress"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Connect to a machine"));
  dialog->setLabelText(QStringLiteral("The I++ DME server of the machine's controller:"));
  // While linked, the dialog offers the current address; otherwise it offers the one stored last.
  // The dialog deletes itself when it closes.
  dialog->setTextValue(Q(link_ ? address_ : ReadMachineChoice().address));
  QObject::connect(dialog, &QInputDialog::textValueSelected, this,
                   [this](const QString& address) { Connect(address.trimmed().toStdString()); });
  dialog->open();
}

void MachineControl::ConnectChosen() {
  const MachineChoice choice = ReadMachineChoice();
  if (!choice.link) return;
  ippclient::LinkOptions options;
  // The address is parsed here only to check it and report a bad stored one; Connect parses it
  // again.
  if (const std::string why = ippclient::ParseMachineUrl(choice.address, options); !why.empty()) {
    Say("the machine chosen last is not connected: " + why +
        "; the simulated machine drives the host");
    return;
  }
  Connect(choice.address);
}

// The new link is built completely before anything is taken down, so a bad address or a
// constructor that throws leaves the current link in place.
bool MachineControl::Connect(const std::string& address) {
  if (RunInProgress()) {
    Say(std::string("cannot connect to a machine ") + kRunInProgress);
    return false;
  }
  ippclient::LinkOptions options;
  std::shared_ptr<ippclient::IppMachine> link;
  try {
    if (const std::string why = ippclient::ParseMachineUrl(address, options); !why.empty()) {
      // A parse failure is thrown as an Error, so both kinds of failure share one report below.
      throw Error(5003, "Machine.Connect", why);
    }
    ippclient::ApplyLinkSettings(options);
    link = std::make_shared<ippclient::IppMachine>(options);
  } catch (const Error& error) {
    Say("cannot connect: " + error.Description());
    return false;
  }
  UseSimulated();  // the link before, if any, goes
  link_ = std::move(link);
  address_ = address;
  host_.Core().link = link_;
  Say("connecting to " + address);
  // Failing to store the choice is reported but does not undo the connection.
  if (const std::string why = WriteMachineChoice({address, true}); !why.empty()) {
    Say("the machine chosen is not kept for the next start: " + why);
  }
  // The events are hooked last, after link_ and address_ are set, because Follow reads both.
  link_->SetEvents({.changed = [this](const ippclient::LinkState& state) { Follow(state); },
                    .fault = [this](const std::string& what) { Say("machine: " + what); }});
  return true;
}

bool MachineControl::Disconnect() {
  // With no link there is nothing to do, and the call counts as a success.
  if (!link_) return true;
  if (RunInProgress()) {
    Say(std::string("cannot disconnect ") + kRunInProgress);
    return false;
  }
  const std::string address = address_;
  UseSimulated();
  // The stored choice keeps the address but marks it simulated, so the next Connect dialog still
  // offers that address.
  if (const std::string why = WriteMachineChoice({address, false}); !why.empty()) {
    Say("the machine chosen is not kept for the next start: " + why);
  }
  Say("disconnected from " + address + ": the simulated machine drives the host");
  return true;
}

void MachineControl::UseSimulated() {
  // Bumped first so that every step or answer still pending for the old link is ignored.
  ++link_number_;
  if (link_) link_->SetEvents({});
  host_.Core().link = simulated_;
  link_.reset();
  // Resetting the flags lets the next link announce its session, ask about homing and report
  // closing again.
  opened_ = asked_home_ = closed_ = false;
  EnableActions({});
  changed_();
}

// --- following the link ---

void MachineControl::Later(std::function<void()> step) {
  // Queued, so the step runs on a later pass of the event loop, and only if no link change
  // happened in between.
  QMetaObject::invokeMethod(
      this,
      [this, number = link_number_, step = std::move(step)] {
        if (number == link_number_) step();
      },
      Qt::QueuedConnection);
}

// Told from inside the link's own calls: what replaces or asks comes later.
void MachineControl::Follow(const ippclient::LinkState& state) {
  EnableActions(state);
  // The session is announced only once per link.
  if (state.session && !opened_) {
    opened_ = true;
    Say("connected to " + address_ + " (I++ DME " + link_->DmeVersion() + ")");
  }
  // The home question is asked at most once per link.
  if (state.session && !state.homed && !asked_home_) {
    asked_home_ = true;
    Later([this] { AskToHome(); });
  }
  // Non-empty Broken text marks the link as closed; LinkClosed is queued only once.
  if (!link_->Broken().empty() && !closed_) {
    closed_ = true;
    Later([this] { LinkClosed(); });
  }
  changed_();
}

void MachineControl::LinkClosed() {
  // A link that had opened is kept, so the operator decides what happens next; one that never
  // opened is replaced by the simulated machine.
  if (opened_) {
    Say("the machine link to " + address_ +
        " is closed: moves and touches fail until you connect again, or disconnect to go back "
        "to the simulated machine");
    changed_();
    return;
  }
  const std::string address = address_;
  UseSimulated();
  Say("the machine link to " + address + " did not open: the simulated machine drives the host");
}

void MachineControl::AskToHome() {
  auto* box = new QMessageBox(
      QMessageBox::Question, QStringLiteral("Home the machine?"),
      Q("The machine at " + address_ +
        " is not homed: it makes no move until it is.\n\nHome it now? Homing moves the machine "
        "to its home position."),
      QMessageBox::Yes | QMessageBox::No, &window_);
  box->setObjectName(QStringLiteral("homeQuestion"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // No is the default answer; open() shows the box without blocking the caller.
  box->setDefaultButton(QMessageBox::No);
  QObject::connect(box, &QMessageBox::buttonClicked, this,
                   [this, box, number = link_number_](QAbstractButton* button) {
                     // An answer given after the link changed is ignored.
                     if (number != link_number_) return;
                     if (box->standardButton(button) == QMessageBox::Yes) return Home();
                     Say("the machine is not homed: it makes no move until you choose Home");
                   });
  box->open();
}

// --- the operator's requests ---

void MachineControl::Home() {
  // Homing needs a link with an open session.
  if (!link_ || !link_->State().session) {
    Say("no machine is connected to home");
    return;
  }
  Say("homing the machine at " + address_);
  link_->Home([this, number = link_number_](const cmm::Answer& answer) {
    // A reply arriving after the link was replaced says nothing.
    if (number != link_number_) return;
    Say(answer.status == cmm::Status::kDone ? "the machine is homed"
                                            : "homing failed: " + answer.error);
  });
}

void MachineControl::Abort() {
  // Does nothing, and says nothing, unless the link reports motion under way.
  if (!link_ || !link_->State().busy) return;
  link_->Stop();
  Say("Abort: the machine stops where it is; the points measured so far are kept");
}

}  // namespace kenvar::app
