// kenvar-gui's host window over the simulated host: the agent chooser, and a
// window that keeps the size the operator gave it.
#include "host_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>

#include "gui_fixture.h"
#include "host/agent.h"
#include "host/context.h"
#include "host/prog_ids.h"
#include "results/last_results.h"
#include "results_window.h"
#include "sim/host/sim_host.h"
#include "support/stored_runs.h"

namespace kenvar::gui {
namespace {

class HostWindowTest : public GuiTest {
 protected:
  void TearDown() override {
    window_.reset();
    host_.reset();
    GuiTest::TearDown();
  }

  // Lays the window out again after its texts changed, as the platform
  // would, and says whether it kept `given`: it grows to at least its
  // layout's minimum size, which its texts must not widen.
  ::testing::AssertionResult KeptSize(const QSize& given) {
    window_->Refresh();
    for (int pass = 0; pass < 3; ++pass) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
    const QSize least = window_->minimumSizeHint();
    if (window_->size() != given || least.width() > given.width() ||
        least.height() > given.height()) {
      return ::testing::AssertionFailure()
             << "size " << window_->width() << "x" << window_->height() << ", at least "
             << least.width() << "x" << least.height() << ", given " << given.width() << "x"
             << given.height();
    }
    return ::testing::AssertionSuccess();
  }

  std::shared_ptr<sim::SimHost> host_ = sim::SimHost::Create();
  std::unique_ptr<app::HostWindow> window_ = std::make_unique<app::HostWindow>(host_);
};

// An agent started by ProgID gets the command line the operator typed, and
// none unless one was typed, whichever ProgID is chosen.
TEST_F(HostWindowTest, StartAgentOffersAnEmptyCommandLine) {
  auto* prog_id = window_->findChild<QComboBox*>("progid");
  auto* command_line = window_->findChild<QLineEdit*>("commandLine");
  ASSERT_NE(prog_id, nullptr);
  ASSERT_NE(command_line, nullptr);
  for (int index = 0; index < prog_id->count(); ++index) {
    prog_id->setCurrentIndex(index);
    EXPECT_TRUE(command_line->text().isEmpty()) << prog_id->currentText().toStdString();
  }
}

// A command waiting with a long text makes the machine panel scroll, not the
// window grow.
TEST_F(HostWindowTest, KeepsItsSizeWhenTheMachinePanelFills) {
  window_->show();
  window_->resize(640, 420);
  QApplication::processEvents();
  const QSize given = window_->size();
  window_->RunCommand("G$ @DPR@,@" + std::string(400, 'W') + "@");
  for (int i = 0; i < 40; ++i) window_->RunCommand("BZ 3,5");
  ASSERT_TRUE(WaitFor([this] { return !host_->Waiting().empty(); }));
  EXPECT_TRUE(KeptSize(given));
}

// Long lines filling the report log and the console scroll there: the
// window keeps the size the operator gave it.
TEST_F(HostWindowTest, KeepsItsSizeWhenItsLogsFill) {
  window_->show();
  window_->resize(640, 420);
  QApplication::processEvents();
  const QSize given = window_->size();
  for (int i = 0; i < 60; ++i) {
    host_->Core().report.AddPicture("/tmp/" + std::string(300, 'W') + std::to_string(i) + ".png");
    window_->RunCommand("G$ @DPR@,@" + std::string(300, 'W') + "@");
  }
  EXPECT_TRUE(KeptSize(given));
}

// The report log shows every line the host printed, in order, however many
// refreshes come between; the lines already shown are never set again.
TEST_F(HostWindowTest, TheReportLogAppendsTheLinesPrintedSince) {
  auto* log = window_->findChild<QPlainTextEdit*>("report");
  ASSERT_NE(log, nullptr);
  QStringList printed;
  const auto print = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const std::string path = "/tmp/plot" + std::to_string(printed.size()) + ".png";
      host_->Core().report.AddPicture(path);
      printed.append(QString::fromStdString("PICTURE " + path));
    }
  };
  print(1);
  window_->Refresh();
  log->document()->firstBlock().setUserState(7);  // a mark the first line keeps unless set again
  for (const int count : {0, 1, 3, 0, 500}) {
    print(count);
    window_->Refresh();
    window_->Refresh();
    EXPECT_EQ(log->toPlainText(), printed.join(QLatin1Char('\n')));
    EXPECT_EQ(log->blockCount(), printed.size());
  }
  EXPECT_EQ(log->document()->firstBlock().userState(), 7);
}

// Results → "Results…" opens the Results window, once, over the results
// database (here the test's data folder's, made when missing).
TEST_F(HostWindowTest, TheResultsMenuOpensTheResultsWindow) {
  auto* show = window_->findChild<QAction*>("showResults");
  ASSERT_NE(show, nullptr);
  show->trigger();
  show->trigger();
  const auto windows = window_->findChildren<app::ResultsWindow*>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(windows.front()->isVisible());
  EXPECT_TRUE(windows.front()->findChild<QLabel*>("resultsMessage")->text().isEmpty());
}

// A run that finishes while the Results window is open shows in its list.
TEST_F(HostWindowTest, ARunStoredWhileTheResultsWindowIsOpenShowsInIt) {
  app::ResultsWindow& results = window_->ShowResults();
  const std::string id = results::NewRunInfo().id;
  results::KeepLastResults(testing::TargetRunOf(id, "2026-12-12T09:00:00", "bracket", 0.01));
  window_->Refresh();
  results::ForgetLastResults();
  const auto* runs = results.findChild<QTableView*>("runs")->model();
  const auto ids = runs->match(runs->index(0, 0), Qt::DisplayRole, QString::fromStdString(id), 1,
                               Qt::MatchExactly);
  EXPECT_EQ(ids.size(), 1);
}

// A stand-in for a scan agent: posts commands and ends its run as one does.
class ScanStandIn : public host::Agent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    return true;
  }
  void Terminate() override { context_.reset(); }
  void CommandComplete(std::int32_t) override { ++completed_; }
  std::string Name() const override { return host::progid::kVododAzaz; }

  std::shared_ptr<host::Context> context_;
  int completed_ = 0;
};

// The progress line follows the scan on the host's completions (nothing
// refreshes the window here) and says how the run ended.
TEST_F(HostWindowTest, TheProgressLineFollowsTheScanAndSaysHowItEnded) {
  auto* progress = window_->findChild<QLabel*>("progress");
  ASSERT_NE(progress, nullptr);
  struct Case {
    const char* reported;  // the agent's error, or nullptr
    bool cancelled;
    const char* ending;
  };
  const Case cases[] = {{nullptr, false, "the run finished"},
                        {nullptr, true, "the run cancelled"},
                        {"no targets in the file", true, "the run failed: no targets in the file"}};
  for (const Case& c : cases) {
    auto agent = std::make_shared<ScanStandIn>();
    ASSERT_TRUE(agent->Initialize(host_->Attach(agent), "").ok);
    host_->Core().run_targets = 240;
    agent->context_->CommandPost(host::Command("BZ 3,5"), true, true);
    ASSERT_TRUE(WaitFor([&] { return agent->completed_ == 1; }));
    EXPECT_EQ(progress->text(), "Kenvar.VododAzaz  target 0 of 240  ·  BZ 3,5");
    if (c.reported != nullptr) {
      agent->context_->MonitorEventPost(
          0, {host::Value(5000L), host::Value("Kenvar.VododAzaz"), host::Value(c.reported)});
    }
    agent->context_->AgentComplete(c.cancelled);
    EXPECT_EQ(progress->text().toStdString(),
              std::string("Kenvar.VododAzaz  ") + c.ending + "  (target 0 of 240)");
    ASSERT_TRUE(WaitFor([&] { return agent->context_ == nullptr; }));
  }
}

}  // namespace
}  // namespace kenvar::gui
