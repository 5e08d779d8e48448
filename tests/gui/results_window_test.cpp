// kenvar-gui's Results window over a small SQLite database of three runs of
// one part: the runs list and its filters, a run's characteristics as its
// report shows them, and the trend of a characteristic with the statistics
// the store computes.
#include "results_window.h"

#include <stdlib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <filesystem>

#include "gui_fixture.h"
#include "store/trend_statistics.h"
#include "support/stored_runs.h"
#include "trend_view.h"

namespace kenvar::gui {
namespace {

using kenvar::testing::TargetRunOf;

// Each test gets its own temporary folder holding a SQLite database with three runs of "bracket";
// the window over it is made only on first use.
class ResultsWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kenvar-results-window-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place and creates the folder, which is why it
    // gets pattern.data().
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    url_ = "sqlite:" + (folder_ / "results.sqlite").string();
    auto store = store::ResultsStore::Open(url_);
    store->Store(TargetRunOf("run-1", "2026-12-10T09:00:00", "bracket", 0.01));
    // The tolerances are ±0.05, as the report row checked below shows, so 0.07 makes run-2 the
    // only FAIL.
    store->Store(TargetRunOf("run-2", "2026-12-11T09:00:00", "bracket", 0.07));  // out
    store->Store(TargetRunOf("run-3", "2026-12-12T09:00:00", "bracket", -0.02));
  }
  void TearDown() override {
    window_.reset();
    std::filesystem::remove_all(folder_);
    GuiTest::TearDown();
  }

  app::ResultsWindow& Window() {
    // Made lazily, so a test can change url_ before the window opens, as the last test does.
    if (!window_) window_ = std::make_unique<app::ResultsWindow>(url_);
    return *window_;
  }
  QTableView* View(const char* name) { return Window().findChild<QTableView*>(name); }
  // The text of every row's `column` in the view named `name`.
  std::vector<std::string> Column(const char* name, int column) {
    std::vector<std::string> texts;
    const auto* model = View(name)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      texts.push_back(model->index(row, column).data().toString().toStdString());
    }
    return texts;
  }
  void Choose(const char* name, int row) {
    // Selecting column 0 of a row is enough to choose that run or characteristic.
    View(name)->setCurrentIndex(View(name)->model()->index(row, 0));
  }
  std::string Shown(const char* label) {
    return Window().findChild<QLabel*>(label)->text().toStdString();
  }

  std::filesystem::path folder_;
  std::string url_;
  std::unique_ptr<app::ResultsWindow> window_;
};

using Runs = std::vector<std::string>;

TEST_F(ResultsWindowTest, ListsTheStoredRunsAsTheFiltersAsk) {
  ASSERT_NE(View("runs"), nullptr);
  EXPECT_EQ(Column("runs", 0), (Runs{"run-1", "run-2", "run-3"}));
  EXPECT_EQ(Column("runs", 2), (Runs{"PASS", "FAIL", "PASS"}));
  auto* status = Window().findChild<QComboBox*>("statusFilter");
  auto* part = Window().findChild<QLineEdit*>("partFilter");
  auto* since_on = Window().findChild<QCheckBox*>("sinceFilterOn");
  auto* since = Window().findChild<QDateEdit*>("sinceFilter");
  // As the lists show, index 2 keeps only FAIL runs, index 1 only PASS runs, and index 0 all of
  // them.
  status->setCurrentIndex(2);
  EXPECT_EQ(Column("runs", 0), (Runs{"run-2"}));
  status->setCurrentIndex(1);
  EXPECT_EQ(Column("runs", 0), (Runs{"run-1", "run-3"}));
  since->setDate(QDate(2026, 12, 11));
  since_on->setChecked(true);
  // Since 11 December with PASS only, run-2 drops out because it failed, and run-1 because it is
  // older.
  EXPECT_EQ(Column("runs", 0), (Runs{"run-3"}));
  status->setCurrentIndex(0);
  EXPECT_EQ(Column("runs", 0), (Runs{"run-2", "run-3"}));
  part->setText("housing");
  // setText does not emit editingFinished, and the part filter waits for it, so it is emitted
  // here.
  Q_EMIT part->editingFinished();
  EXPECT_TRUE(Column("runs", 0).empty());
}

TEST_F(ResultsWindowTest, ShowsTheChosenRunsCharacteristicsAsItsReport) {
  Choose("runs", 1);
  const auto* model = View("characteristics")->model();
  ASSERT_EQ(model->rowCount(), 1);
  // Row 1 is run-2: nominal 0, measured and deviation 0.07, limits −0.05 and 0.05, so FAIL.
  const Runs expected = {"1 DS", "0.0000", "0.0700", "0.0700", "-0.0500", "0.0500", "FAIL"};
  for (int column = 0; column < model->columnCount(); ++column) {
    EXPECT_EQ(model->index(0, column).data().toString().toStdString(),
              expected[static_cast<std::size_t>(column)])
        << column;
  }
}

TEST_F(ResultsWindowTest, TheTrendOfTheChosenCharacteristicHasTheStoresStatistics) {
  auto* trend = Window().findChild<app::TrendView*>();
  ASSERT_NE(trend, nullptr);
  Choose("runs", 2);
  // A chosen run alone gives no trend; a characteristic must be chosen as well.
  EXPECT_FALSE(trend->Statistics());
  Choose("characteristics", 0);
  ASSERT_TRUE(trend->Statistics());
  // Mean (0.01+0.07−0.02)/3 = 0.02; squared deviations 0.0001+0.0025+0.0016 = 0.0042, /2 gives
  // 0.0021, root 0.045826; Cp = 0.1/(6×0.045826) ≈ 0.36; Cpk = 0.03/(3×0.045826) ≈ 0.22.
  const auto expected =
      store::ComputeTrendStatistics(std::vector<double>{0.01, 0.07, -0.02}, -0.05, 0.05);
  const auto& shown = *trend->Statistics();
  EXPECT_EQ(shown.count, 3U);
  EXPECT_DOUBLE_EQ(shown.mean, expected.mean);
  EXPECT_DOUBLE_EQ(*shown.standard_deviation, *expected.standard_deviation);
  EXPECT_DOUBLE_EQ(*shown.cp, *expected.cp);
  EXPECT_DOUBLE_EQ(*shown.cpk, *expected.cpk);
  // Shown as `kenvar results trend` prints them: two more decimals than the
  // run's report, Cp and Cpk with two.
  EXPECT_EQ(Shown("trendRuns"), "3");
  EXPECT_EQ(Shown("trendMean"), "0.020000");
  EXPECT_EQ(Shown("trendStandardDeviation"), "0.045826");
  EXPECT_EQ(Shown("trendCp"), "0.36");
  EXPECT_EQ(Shown("trendCpk"), "0.22");
  // The chart is drawn into the label's pixmap, so a non-null pixmap means it was drawn.
  EXPECT_FALSE(Window().findChild<QLabel*>("trendChart")->pixmap().isNull());
}

TEST_F(ResultsWindowTest, ADatabaseThatCannotBeOpenedIsSaidInTheWindow) {
  const auto path = folder_ / "not-a-database.sqlite";
  // A directory stands where the database file should be, so opening fails; url_ is changed before
  // Shown first makes the window.
  std::filesystem::create_directory(path);
  url_ = "sqlite:" + path.string();
  EXPECT_NE(Shown("resultsMessage").find("cannot open the results database"), std::string::npos)
      << Shown("resultsMessage");
  // The runs list is left empty when the database cannot be opened.
  EXPECT_EQ(View("runs")->model()->rowCount(), 0);
}

}  // namespace
}  // namespace kenvar::gui
