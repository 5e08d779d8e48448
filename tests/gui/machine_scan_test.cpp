// Target-file scans through the wizard, by mouse on the Qt event pump, over
// the machine link to `kenvar ipp-server`: the same points as on the
// simulated machine in process, and Abort during the run's move stops the
// run with the points measured so far kept.
//
// The agent's run waits nested in the loop for as long as it lives, so the
// operator acts from a timer (which fires inside those waits) and the test
// looks at the outcome once the agent has ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "agent/agent_registry.h"
#include "host/prog_ids.h"
#include "i18n/string_resources.h"
#include "machine_fixture.h"
#include "report/frm_target_scan_report.h"
#include "scan_walk.h"
#include "ui/controls/command_button.h"
#include "ui/controls/file_chooser.h"
#include "wizard/frm_vodod_azaz.h"
#include "wizard_walk.h"

namespace kenvar::gui {
namespace {

using ::testing::HasSubstr;
using testing::LoopbackServer;
using ::testing::Not;

constexpr int kTargets = 24;
constexpr int kRunMs = 120000;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The numbers of a CSV point file, line by line.
std::vector<std::vector<double>> Points(const std::filesystem::path& path) {
  std::vector<std::vector<double>> points;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::vector<double>& point = points.emplace_back();
    std::string field;
    while (std::getline(fields, field, ',')) point.push_back(std::stod(field));
  }
  return points;
}

// Presses the message box's Yes, else its default button.
void Answer(FormWindow& box) {
  for (QPushButton* button : box.findChildren<QPushButton*>()) {
    if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Yes")) {
      button->click();
      return;
    }
  }
  QTest::keyClick(&box, Qt::Key_Return);
}

class MachineScanTest : public MachineMenuTest {
 protected:
  void SetUp() override {
    MachineMenuTest::SetUp();
    long language = 1033;
    i18n::SelectLanguage(language);
    agent::RegisterAgents();
  }

  FormWindow* Shown(const char* name) const {
    FormWindow* window = desktop_->GetPresenter().WindowNamed(name);
    return window != nullptr && window->isVisible() && window->Model() != nullptr ? window
                                                                                  : nullptr;
  }

  // Starts a target-file scan round the part's cylinder whose wizard an
  // operator walks to `end` on a timer, with `more` as the operator's other
  // acts; then waits until the agent has ended.
  void Scan(app::ScanEnd end, const std::filesystem::path& output,
            const std::function<void()>& more = {}) {
    std::filesystem::remove(output);
    app::ScanWalk walk(app::WriteScreenshotTargets(kTargets), output.string(), end,
                       [this] { return host_->AnyAgentWaits(); });
    ui::SetFileChooser(walk.FileChooser());
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, &hand, [&] {
      if (FormWindow* report = Shown(report::kTargetScanReportName)) {
        // The finish's report, once it has read the files, is accepted.
        auto& ok = report->Model()->Get<ui::CommandButton>("cmdOK");
        if (dynamic_cast<report::FrmTargetScanReport&>(*report->Model()).Ready() &&
            ok.EffectivelyEnabled()) {
          ok.OperatorClick();
        }
      } else if (FormWindow* wizard = Shown(wizard::kTargetWizardName)) {
        walk.Step(*wizard->Model());
      }
      if (more) more();
    });
    hand.start(20);
    window_->StartAgent(host::progid::kVododAzaz, "");
    EXPECT_TRUE(WaitFor([this] { return !host_->AgentRunning(); }, kRunMs));
    hand.stop();
  }

  i18n::StringsUse strings_ = i18n::UseStrings();
};

// The same scan on the simulated machine and over the link writes the same
// output file.
TEST_F(MachineScanTest, AScanOverTheLinkGivesThePointsOfTheSimulatedMachine) {
  const auto folder = std::filesystem::temp_directory_path();
  const auto pid = std::to_string(::getpid());
  const auto in_process = folder / ("kenvar-gui-scan-simulated-" + pid + ".csv");
  Scan(app::ScanEnd::kReport, in_process);
  const auto expected = Points(in_process);
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kTargets));

  LoopbackServer server({"--part", kPart});
  OpenWindow();
  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  const auto linked = folder / ("kenvar-gui-scan-linked-" + pid + ".csv");
  Scan(app::ScanEnd::kReport, linked);
  // The link's numbers are the protocol's text: equal to its last digits.
  const auto points = Points(linked);
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    ASSERT_EQ(points[i].size(), expected[i].size()) << "point " << i;
    for (std::size_t axis = 0; axis < points[i].size(); ++axis) {
      EXPECT_NEAR(points[i][axis], expected[i][axis], 1e-9) << "point " << i;
    }
  }
  EXPECT_THAT(Console(), HasSubstr("the run finished"));
  std::filesystem::remove(in_process);
  std::filesystem::remove(linked);
}

// Abort while the run's machine is busy: the run stops with its message, the
// points measured so far stay in the run's scan data, the window is usable.
TEST_F(MachineScanTest, AbortDuringTheRunStopsItWithThePointsKept) {
  LoopbackServer server({"--part", kPart, "--speed", "20"});
  ConnectThroughMenu(server.Url());
  ASSERT_TRUE(SessionOpens()) << Said();
  auto* abort = window_->findChild<QPushButton*>("abortMotion");
  std::size_t measured = 0;  // when Abort was pressed
  std::string kept;          // the scan data when the run had stopped
  bool cancelled = false;
  Scan(app::ScanEnd::kPlaying,
       std::filesystem::temp_directory_path() /
           ("kenvar-gui-abort-" + std::to_string(::getpid()) + ".csv"),
       [&] {
         if (measured == 0 && host_->Core().scan_data.PointsThisRun() >= 3 && abort->isEnabled()) {
           measured = host_->Core().scan_data.PointsThisRun();
           abort->click();
         } else if (FormWindow* box = Shown("frmMessageBox"); box && measured != 0) {
           // The run's message that the move failed, then the discard
           // question of the Cancel below.
           if (kept.empty()) kept = Slurp(host_->Core().scan_data.Path());
           Answer(*box);
         } else if (measured != 0 && !kept.empty() && !cancelled) {
           if (FormWindow* wizard = Shown(wizard::kTargetWizardName);
               wizard && wizard->Model()->Enabled()) {
             cancelled = true;
             // Its question waits for the operator: clicked apart from this hand.
             QTimer::singleShot(0, wizard, [wizard] {
               wizard->Model()->Get<ui::CommandButton>("cmdCancel").OperatorClick();
             });
           }
         }
       });
  ASSERT_GE(measured, 3u);
  EXPECT_LT(measured, static_cast<std::size_t>(kTargets));
  EXPECT_THAT(Console(), Not(HasSubstr("the run finished")));
  // Each point is one line of the run's scan data, and none went missing.
  EXPECT_GE(static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n')), measured);
  EXPECT_FALSE(Lit("lampBusy"));
  Run("QP");
  EXPECT_EQ(Lamps(), (std::vector<bool>{true, true, true, false}));
}

}  // namespace
}  // namespace kenvar::gui
