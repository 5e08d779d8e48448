// Results → "Export results…" on the host window after a target scan walked
// by mouse: the report closed, the last run's results written as QIF, CSV
// and JSON where the file dialog says, each read back to the report's
// values; a file of another kind replaced only after the operator says Yes.
#include <QAbstractItemModel>
#include <QAction>
#include <QPlainTextEdit>
#include <QTreeView>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "desktop_operator.h"
#include "report/frm_target_scan_report.h"
#include "scan_run_fixture.h"
#include "scan_walks.h"
#include "support/kenvar_run.h"
#include "support/results_files.h"

namespace kenvar::testing {
namespace {

constexpr std::chrono::seconds kStepBound{60};
constexpr const char* kExists = "already exists";
constexpr const char* kOtherKind = "holds no results of that format";

class ExportResultsTest : public ScanRunTest {
 protected:
  // Walks a target scan of the sample cylinder's targets, keeping what the
  // report's list shows on each pair's DS row: point number to deviation.
  void WalkScan() {
    const QString targets =
        QStringLiteral(KENVAR_SOURCE_DIR "/resources/samples/cylinder_targets.trg");
    WalkTargetScan(person_, *window_, targets, InFolder("scan.csv"),
                   [this](const std::string& step, gui::FormWindow& window) {
                     if (step == "target_report") ReadReport(window);
                   });
  }

  void ReadReport(gui::FormWindow& window) {
    const auto* rows = window.findChild<QTreeView*>(QStringLiteral("lvwOutput"))->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
      const QStringList point =
          rows->index(row, 0).data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (point.size() == 2 && point[1] == QLatin1String("DS")) {
        shown_[point[0].toStdString() + " DS"] = rows->index(row, 1).data().toString().trimmed();
      }
    }
  }

  // Results → "Export results…", the dialog answered with `file`.
  void Export(const QString& file) {
    person_.Then(
        "Results → Export results… enabled", [this] { return ExportEnabled(); },
        [this] {
          desk::ChooseMenu(window_.get(), QStringLiteral("&Results"),
                           QStringLiteral("&Export results…"));
        });
    desk::AnswerFileDialog(person_, "the export's file dialog", file);
  }
  // The question that holds `question`, answered with the button `caption`.
  void Answer(const char* question, const char* caption) {
    person_.Then(
        std::string("the question \"") + question + "\"",
        [question] { return desk::Asks(QString::fromUtf8(question)); },
        [this, caption] {
          if (!desk::AnswerMessageBox(QString::fromUtf8(caption))) {
            person_.Fail(std::string("no button ") + caption + " on the question");
          }
        });
  }
  // Waits until the console has said `times` times that the results went to `file`.
  void Written(const QString& file, int times = 1) {
    const QString line = QStringLiteral("results written to ") + file;
    person_.Then(
        '"' + line.toStdString() + "\" " + std::to_string(times) + " times",
        [this, line, times] { return Console().count(line) == times; }, [] {});
  }

  bool ExportEnabled() const {
    for (QAction* action : window_->findChildren<QAction*>(QStringLiteral("exportResults"))) {
      if (action->isEnabled()) return true;
    }
    return false;
  }
  QString Console() const {
    return window_->findChild<QPlainTextEdit*>(QStringLiteral("console"))->toPlainText();
  }
  // The file's value of characteristic `name` equals the report's to the
  // four decimals the report prints.
  void ExpectShown(const std::string& name, double value) {
    SCOPED_TRACE(name);
    ASSERT_EQ(shown_.count(name), 1U);
    EXPECT_NEAR(value, shown_[name].toDouble(), 0.00005) << shown_[name].toStdString();
  }

  DesktopOperator person_;
  std::map<std::string, QString> shown_;  // "N DS" → the report's value
};

TEST_F(ExportResultsTest, TheLastRunIsExportedInEachFormatAfterItsReportClosed) {
  WalkScan();
  for (const char* name : {"results.qif", "results.csv", "results.json"}) {
    Export(InFolder(name));
    Written(InFolder(name));
  }
  ASSERT_EQ(person_.Walk(kStepBound), "");
  ASSERT_EQ(desk::ShownForm(report::kTargetScanReportName), nullptr);
  ASSERT_EQ(shown_.size(), 8U) << "the report's DS rows";

  const CheckRun valid = XmllintQif({InFolder("results.qif").toStdString()});
  EXPECT_EQ(valid.status, 0) << valid.output;
  QifReadBack qif(InFolder("results.qif").toStdString());
  ASSERT_TRUE(qif.Parsed());
  const auto names = qif.Texts("//q:PointProfileCharacteristicItem/q:Name");
  const auto values = qif.Texts("//q:PointProfileCharacteristicMeasurement/q:Value");
  ASSERT_EQ(names.size(), shown_.size());
  ASSERT_EQ(values.size(), shown_.size());
  for (std::size_t i = 0; i < names.size(); ++i) ExpectShown(names[i], std::stod(values[i]));

  const auto rows = ParseCsv(Slurp(folder_ / "results.csv"));
  ASSERT_EQ(rows.size(), shown_.size() + 1);
  ASSERT_EQ(rows[0][4], "characteristic");
  ASSERT_EQ(rows[0][6], "actual");
  for (std::size_t row = 1; row < rows.size(); ++row) {
    ExpectShown(rows[row][4], std::stod(rows[row][6]));
  }

  const auto json = nlohmann::json::parse(Slurp(folder_ / "results.json"));
  ASSERT_EQ(json["characteristics"].size(), shown_.size());
  for (const auto& characteristic : json["characteristics"]) {
    ExpectShown(characteristic["name"], characteristic["actual"].get<double>());
  }
}

// A file that holds no results of that format stays unless the operator
// says Yes; results of the same format are replaced after the same one
// question. Each export asks once: a second question would be left open.
TEST_F(ExportResultsTest, AFileOfAnotherKindIsReplacedOnlyAfterYes) {
  const std::string notes = "my notes, not results\n";
  std::ofstream(folder_ / "notes.csv") << notes;
  WalkScan();
  Export(InFolder("notes.csv"));
  Answer(kOtherKind, "&No");
  std::string kept;
  person_.Then(
      "the question gone", [] { return desk::MessageBox() == nullptr; },
      [this, &kept] { kept = Slurp(folder_ / "notes.csv"); });
  Export(InFolder("notes.csv"));
  Answer(kOtherKind, "&Yes");
  Written(InFolder("notes.csv"));
  Export(InFolder("notes.csv"));  // now results of that format
  Answer(kExists, "&Yes");
  Written(InFolder("notes.csv"), 2);
  person_.Then(
      "no question left open", [] { return desk::MessageBox() == nullptr; }, [] {});
  ASSERT_EQ(person_.Walk(kStepBound), "");
  EXPECT_EQ(kept, notes);
  const auto rows = ParseCsv(Slurp(folder_ / "notes.csv"));
  ASSERT_EQ(rows.size(), shown_.size() + 1);
  EXPECT_EQ(rows[0][0], "run");
}

}  // namespace
}  // namespace kenvar::testing
