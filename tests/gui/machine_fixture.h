#pragma once
// Test fixture of kenvar-gui's Machine menu: a host window over a simulated
// host on a part without noise, a settings store of the test's own, and the
// menu's actions, dialogs and lamps as an operator meets them. The tests
// connect to `kenvar ipp-server` on a free loopback port (LoopbackServer).

#include <unistd.h>

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "host_window.h"
#include "machine_control.h"
#include "own_folders.h"
#include "sim/host/sim_host.h"
#include "sim/machine/part.h"
#include "support/ipp_server_process.h"

namespace kenvar::gui {

// The default part without measurement noise: the same touch gives the same
// point on either machine.
inline const std::string kPart =
    "plane:0,0,0,0,0,1;sphere:100,100,25,25;cylinder:200,100,0,0,0,1,20,40;"
    "cone:300,100,60,0,0,-1,30,60;noise:0";
// Connecting to a server process and its session may take a while on a
// loaded machine.
inline constexpr int kLinkMs = 20000;

class MachineMenuTest : public GuiTest {
 protected:
  // Each test has a settings store (the machine chosen persists) and
  // temporary files (a scan's data) of its own.
  void SetUp() override {
    own_ = std::make_unique<testing::OwnFolders>();
    OpenWindow();
  }
  void TearDown() override {
    window_.reset();
    host_.reset();
    own_.reset();
    GuiTest::TearDown();
  }

  // A new host and window, as at a start of the program.
  void OpenWindow() {
    window_.reset();
    host_.reset();
    sim::SimHostOptions options;
    options.part = sim::ParsePart(kPart);
    host_ = sim::SimHost::Create(std::move(options));
    window_ = std::make_unique<app::HostWindow>(host_);
    window_->show();
  }

  app::MachineControl& Machine() const { return window_->Machine(); }
  QAction* Action(const char* name) const { return window_->findChild<QAction*>(name); }
  bool Lit(const char* lamp) const {
    return window_->findChild<QLabel*>(lamp)->property("lit").toBool();
  }
  std::vector<bool> Lamps() const {
    return {Lit("lampConnected"), Lit("lampSession"), Lit("lampHomed"), Lit("lampBusy")};
  }
  std::string Said() const {
    return window_->findChild<QLabel*>("machineMessage")->text().toStdString();
  }
  std::string Console() const {
    return window_->findChild<QPlainTextEdit*>("console")->toPlainText().toStdString();
  }
  QInputDialog* AddressDialog() {
    Action("machineConnect")->trigger();
    return window_->findChild<QInputDialog*>("machineAddress");
  }
  // Machine → "Connect…", the address typed, OK.
  void ConnectThroughMenu(const std::string& address) {
    QInputDialog* dialog = AddressDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue(QString::fromStdString(address));
    dialog->accept();
  }
  bool SessionOpens() {
    return WaitFor([this] { return Lit("lampSession"); }, kLinkMs);
  }
  QMessageBox* HomeQuestion() {
    QMessageBox* box = nullptr;
    WaitFor([&] {
      box = window_->findChild<QMessageBox*>("homeQuestion");
      return box != nullptr && box->isVisible();
    });
    return box;
  }
  // Runs a console command to its completion.
  void Run(const std::string& command) {
    window_->RunCommand(command);
    ASSERT_TRUE(WaitFor([this] { return host_->PendingCommands() == 0; }, kLinkMs)) << command;
  }

  std::unique_ptr<testing::OwnFolders> own_;
  std::shared_ptr<sim::SimHost> host_;
  std::unique_ptr<app::HostWindow> window_;
};

}  // namespace kenvar::gui
