// The target scan report dialog on the simulated host, driven by an
// operator: the result list, the tolerance boxes, the units, the
// identification history, the records of OK and the failures.
#include "report/frm_target_scan_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/string_numbers.h"
#include "platform/number_locale.h"
#include "platform/reg_entry.h"
#include "pointfiles/point_rows.h"
#include "pointfiles/scan_point_store.h"
#include "report/result_list.h"
#include "report_fixture.h"
#include "ui/controls/list_item.h"
#include "ui/controls/list_view.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"

namespace kenvar::report {
namespace {

// Every control reference below names this form.
constexpr const char* kForm = kTargetScanReportName;

// Five targets, four actual points: deviations 0.02, -0.06, 0.15 and 0.5.
constexpr const char* kTargets =
    "MM\n0,0,0,0,0,1\n10,0,0,0,0,1\n20,0,0,0,0,1\n30,0,0,1,0,0\n40,0,0,0,0,1\n";
// Four actual rows against five targets leave the target at 40 without a pair.
constexpr const char* kActuals = "0,0,0.02\n10,0,-0.06\n20,0,0.15\n30.5,0,0\n";

// One result-list row: the first column, the four value cells and the text colour, which defaults
// to window text.
struct Row {
  std::string text;
  std::string cells[4];
  ui::Color color = ui::colors::kWindowText;
};

class TargetScanReportTest : public testing::DialogTest {
 protected:
  // The SetS values at 8,2 and 8,3 are the 0.1 tolerances that later show in the boxes and in the
  // DV records.
  void Open(const std::string& actual_name = "scan.csv", const std::string& actual = kActuals,
            bool inch = false, const std::string& targets = kTargets) {
    Start(Write("targets.trg", targets), Write(actual_name, actual), inch);
    agent_->MLB()->SetS6A(1, 4);
    agent_->MLB()->SetS(8, 2, 0.1);
    agent_->MLB()->SetS(8, 3, 0.1);
  }

  void Invoke() {
    // The dialog runs inside RunDialog while the queued operator steps act on it; its return value
    // is kept in result_.
    RunDialog([&] { result_ = dialog_->Invoke(0, agent_, false, false); });
  }

  // A step that keeps the result list as the dialog shows it now: each
  // row as it reads before it has an item (a printout, the desktop), then
  // as its item holds it, the same.
  ui::Action ReadRows() {
    return ui::Do("read the result list", [this] {
      rows_.clear();
      auto& list = dialog_->Get<ui::ListView>("lvwOutput");
      // List rows are indexed from 1, and column 0 is the row's own text.
      for (int i = 1; i <= list.Count(); ++i) {
        // The drawn text and colour are read first, so they can be compared with what the item
        // holds; any difference fails the test.
        const Row read{
            list.RowText(i, 0),
            {list.RowText(i, 1), list.RowText(i, 2), list.RowText(i, 3), list.RowText(i, 4)},
            list.RowLook(i).fore_color};
        const auto& item = list.Item(i);
        rows_.push_back({item.Text(),
                         {item.SubItem(1), item.SubItem(2), item.SubItem(3), item.SubItem(4)},
                         item.ForeColor()});
        EXPECT_EQ(read.text, rows_.back().text);
        for (int cell = 0; cell < 4; ++cell) {
          EXPECT_EQ(read.cells[cell], rows_.back().cells[cell]) << read.text << " " << cell;
        }
        EXPECT_EQ(read.color, rows_.back().color) << read.text;
      }
    });
  }

  // The index stays -1 for a control that is not part of a control array; txtTolData and optUnits
  // take 0 or 1.
  ui::ControlRef Control(const char* name, int index = -1) const { return {kForm, name, index}; }
  // A step guarded this way waits until the dialog reports that it is ready.
  ui::Guard Ready() const {
    return ui::When([dialog = dialog_] { return dialog->Ready(); }, "the list is filled");
  }

  // The dialog is held by a shared pointer so the Ready guard can capture it by value.
  std::shared_ptr<FrmTargetScanReport> dialog_ = std::make_shared<FrmTargetScanReport>();
  int result_ = 0;
  std::vector<Row> rows_;
};

TEST_F(TargetScanReportTest, ListsFourRowsPerComparedPair) {
  Open();
  operator_.Add(ReadRows()).When(Ready());
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  EXPECT_EQ(result_, kResultOk);
  ASSERT_EQ(rows_.size(), 16U);  // four actual points pair four of the five targets
  // The pair number is right-aligned in six characters and then followed by the axis letter.
  EXPECT_EQ(rows_[0].text, "     1 X");
  // Values are shown with four decimals and right-aligned in twelve characters.
  EXPECT_EQ(rows_[0].cells[0], "      0.0000");
  EXPECT_EQ(rows_[2].text, "     1 Z");
  EXPECT_EQ(rows_[2].cells[0], "      0.0200");
  // Point rows leave the mark cell empty.
  EXPECT_EQ(rows_[2].cells[3], "");
  // Out of tolerance, a DS row is drawn in red; the point rows never are.
  const struct {
    std::size_t row;
    const char* deviation;
    const char* mark;
    ui::Color color;
  } ds_rows[] = {{3, "0.0200", "   +      ", ui::colors::kWindowText},
                 {7, "-0.0600", "   ---    ", ui::colors::kWindowText},
                 {11, "0.1500", "0.0500    ", ui::colors::kRed},
                 {15, "0.5000", "0.4000    ", ui::colors::kRed}};
  for (const auto& ds : ds_rows) {
    const Row& row = rows_[ds.row];
    EXPECT_EQ(row.text.substr(row.text.size() - 3), " DS");
    EXPECT_EQ(row.cells[0], JustText(ds.deviation, false, kValueWidth));
    EXPECT_EQ(row.cells[1], "      0.0000");
    EXPECT_EQ(row.cells[2], row.cells[0]);
    EXPECT_EQ(row.cells[3], ds.mark) << "row " << ds.row;
    EXPECT_EQ(row.color, ds.color) << "row " << ds.row;
    EXPECT_EQ(rows_[ds.row - 1].color, ui::colors::kWindowText) << "row " << ds.row - 1;
  }
  EXPECT_EQ(Records(), (std::vector<std::string>{"DV 8,2,0.1", "DV 8,3,0.1"}));
  EXPECT_EQ(agent_->Choices().plus_tolerance, "0.1");
  EXPECT_EQ(agent_->Choices().view_no, 1);  // the host's XY plane
}

// The deviation is the offset projected on the normalised direction: for direction (0,-3,4), of
// length 5, the unit is (0,-0.6,0.8), and the offset (0,-0.012,0.016) gives 0.0072 + 0.0128 =
// 0.02.
TEST_F(TargetScanReportTest, DeviationsGoAlongTheUnitDirectionWhateverItsLength) {
  // Every actual point lies 0.02 out along its target's direction.
  const struct {
    const char* target;
    const char* actual;
  } pairs[] = {
      {"0,0,0,0.6,0,0.8", "0.012,0,0.016"},  // tilted
      {"10,0,0,0,-1,0", "10,-0.02,0"},       // negative
      {"20,0,0,5,0,0", "20.02,0,0"},         // five times too long
      {"30,0,0,0.001,0,0", "30.02,0,0"},     // a thousand times too short
      {"40,0,0,0,-3,4", "40,-0.012,0.016"},  // tilted, negative and too long
  };
  std::string targets = "MM\n";
  std::string actuals;
  for (const auto& pair : pairs) {
    targets += std::string(pair.target) + "\n";
    actuals += std::string(pair.actual) + "\n";
  }
  Open("scan.csv", actuals, false, targets);
  // Five pairs replace the default four, so the list grows to 20 rows.
  agent_->MLB()->SetS6A(1, 5);
  operator_.Add(ReadRows()).When(Ready());
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  ASSERT_EQ(rows_.size(), 20U);
  for (std::size_t pair = 0; pair < 5; ++pair) {
    // The DS row is the fourth of each pair's four rows.
    const Row& row = rows_[pair * 4 + 3];
    // The shown text and PairDeviation must agree on 0.02 for every length and sign of direction.
    EXPECT_NEAR(std::stod(row.cells[0]), 0.02, 1e-12) << pairs[pair].target << row.cells[0];
    EXPECT_NEAR(PairDeviation(static_cast<std::int32_t>(pair) + 1), 0.02, 1e-12)
        << pairs[pair].target;
  }
}

TEST_F(TargetScanReportTest, LeavingThePlusBoxCopiesItIntoMinusAndRecomputes) {
  Open();
  operator_.Add(forms_.Click(Control("txtTolData", 0))).When(Ready());
  operator_.Add(forms_.Type(Control("txtTolData", 0), "0.01"));
  operator_.Add(forms_.Click(Control("txtTolData", 1)));
  // Leaving the plus box copies its value into the minus box, shown with four decimals.
  operator_.Add(forms_.Expect(Control("txtTolData", 1), "Text", "0.0100"));
  operator_.Add(ReadRows());
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  ASSERT_EQ(rows_.size(), 16U);
  // With a band of 0.01, the 0.02 deviation is 0.01 beyond it and -0.06 is 0.05 beyond it on the
  // minus side.
  EXPECT_EQ(rows_[3].cells[3], "0.0100    ");  // 0.02 is now 0.01 beyond
  EXPECT_EQ(rows_[7].cells[3], "-0.0500   ");
  EXPECT_EQ(Records(), (std::vector<std::string>{"DV 8,2,0.01", "DV 8,3,0.01"}));
}

TEST_F(TargetScanReportTest, RecordsUseAPointWhateverTheOperatorsSeparator) {
  // The scope makes the comma the operator's decimal separator, so the boxes accept "0,25".
  const platform::ScopedNumberLocale comma(',');
  Open();
  operator_.Add(forms_.Click(Control("txtTolData", 0))).When(Ready());
  operator_.Add(forms_.Type(Control("txtTolData", 0), "0,25"));
  operator_.Add(forms_.Click(Control("txtTolData", 1)));
  operator_.Add(forms_.Type(Control("txtTolData", 1), "0,125"));
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  // The records always use a point, whatever separator was typed.
  EXPECT_EQ(Records(), (std::vector<std::string>{"DV 8,2,0.25", "DV 8,3,0.125"}));
  EXPECT_EQ(agent_->Choices().minus_tolerance, "0.125");
}

TEST_F(TargetScanReportTest, UnitsSwitchReadsBothFilesAgain) {
  // The actual values are read as inches, so 0.5 and 1 become 12.7 and 25.4 mm once option 0 reads
  // both files again.
  Open("scan.csv", "0.5,0,0\n1,0,0\n");  // inches
  operator_.Add(forms_.Click(Control("optUnits", 0))).When(Ready());
  operator_.Add(ReadRows());
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  ASSERT_EQ(rows_.size(), 8U);
  EXPECT_EQ(rows_[0].cells[0], "     12.7000");
  EXPECT_EQ(rows_[4].cells[0], "     25.4000");
  EXPECT_TRUE(dialog_->FileInch());
}

TEST_F(TargetScanReportTest, FirstActivationAloneReadsTheFiles) {
  Open();
  // Without a plot object the Plot tab can only show its not-drawn message.
  host::SharedScanSettings().fit_plot_object.reset();  // the plot tab shows a message
  // The actual file changes after the list is filled; the list must still show the first read's
  // 0.02 afterwards.
  operator_.Add(ui::Do("change the actual file", [this] { Write("scan.csv", "9,9,9\n"); }))
      .When(Ready());
  // Closing the message activates the dialog again.
  operator_.Add(forms_.ClickButton(Control("tabReport"), "Plot"));
  operator_.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrPlotNotDrawn));
  // The wait for the form's activation makes sure it happens again before the rows are read.
  operator_.Add(forms_.ClickButton(Control("tabReport"), "Setup")).When(ui::FormActivated(kForm));
  operator_.Add(ReadRows());
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  ASSERT_EQ(rows_.size(), 16U);
  EXPECT_EQ(rows_[2].cells[0], "      0.0200");
}

TEST_F(TargetScanReportTest, IdentificationHistoryStopsAtTwentyOneEntries) {
  platform::RegEntry store;
  store.CreateKey("Common\\ISData");
  // i below 10 gets a leading zero, so the keys run from MRU00 to MRU20, 21 in all.
  for (int i = 0; i < 21; ++i) {
    store.SetString((i < 10 ? "MRU0" : "MRU") + std::to_string(i), "Part " + std::to_string(i));
  }
  Open();
  operator_.Add(forms_.Click(Control("chkIDData"))).When(Ready());
  operator_.Add(forms_.Click(Control("txtID")));
  operator_.Add(forms_.Type(Control("txtID"), "Bracket 7"));
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  EXPECT_EQ(Records().back(), "ID Bracket 7");
  platform::RegEntry history;
  history.OpenKey("Common\\ISData");
  // The new ID takes MRU00 and the older entries move down one place, so Part 20 falls off and
  // MRU20 holds Part 19.
  EXPECT_EQ(history.GetString("MRU00"), "Bracket 7");
  EXPECT_EQ(history.GetString("MRU01"), "Part 0");
  EXPECT_EQ(history.GetString("MRU20"), "Part 19");
}

TEST_F(TargetScanReportTest, CancelReturnsTwoWithNothingAppended) {
  Open();
  operator_.Add(forms_.Click(Control("chkIDData"))).When(Ready());
  operator_.Add(forms_.Click(Control("txtID")));
  operator_.Add(forms_.Type(Control("txtID"), "Bracket 7"));
  operator_.Add(forms_.Click(Control("cmdCancel")));
  Invoke();
  EXPECT_EQ(result_, kResultCancel);
  // Cancel appends no record, even with an ID typed.
  EXPECT_TRUE(Records().empty());
  EXPECT_FALSE(agent_->Choices().generate_report);
  // A cancelled run creates no history key at all.
  EXPECT_FALSE(platform::RegEntry().TestKey("Common\\ISData"));
}

TEST_F(TargetScanReportTest, RefusedAppendIsReportedAndTheNextRecordFollows) {
  Open();
  operator_.Add(forms_.Click(Control("chkIDData"))).When(Ready());
  operator_.Add(forms_.Click(Control("txtID")));
  operator_.Add(forms_.Type(Control("txtID"), "Ring 1"));
  operator_.Add(ui::Do("refuse the next append",
                       [this] { host_->GetFaults().refuse_next_append_record = true; }));
  operator_.Add(forms_.Click(Control("cmdOK")));
  // The refused append is reported in a message, and the records after it still go through.
  operator_.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrCommandNotAppended));
  Invoke();
  EXPECT_EQ(result_, kResultOk);
  EXPECT_EQ(Records(), (std::vector<std::string>{"DV 8,3,0.1", "ID Ring 1"}));
}

TEST_F(TargetScanReportTest, UnreadableTargetFileClosesTheDialogAsAFailure) {
  // The target path points at a file that does not exist, so the dialog fails before it can list
  // anything.
  Start(registry_.folder_.string() + "/missing.trg", Write("scan.csv", kActuals));
  // The step answers the first message shown, whatever its text.
  operator_.Add(forms_.AnswerMessage(1)).When(ui::OnEvent(ui::operator_event::kMessageShown, ""));
  Invoke();
  EXPECT_EQ(result_, kResultCancel);
  EXPECT_TRUE(dialog_->TargetFileFailed());
  EXPECT_EQ(dialog_->PairCount(), 0);
  EXPECT_TRUE(Records().empty());
  EXPECT_FALSE(agent_->FormClosed());  // never reported to the host as a finished run
}

TEST_F(TargetScanReportTest, ActualFileOfAnotherKindNeverPairsStaleRows) {
  // An earlier read left actual rows in the store.
  ASSERT_EQ(pointfiles::ReadActualRows(pointfiles::PointFormat::kCsv, Write("old.csv", kActuals),
                                       false, false)
                .rows,
            4);
  // A .txt actual file cannot be read, so the dialog must pair nothing instead of using the old
  // rows.
  Open("scan.txt", kActuals);
  operator_.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrActualFileNotReadable));
  operator_.Add(ReadRows()).When(Ready());
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  EXPECT_TRUE(rows_.empty());
  EXPECT_EQ(dialog_->PairCount(), 0);
  EXPECT_TRUE(dialog_->ActualFileFailed());
}

TEST_F(TargetScanReportTest, PlotTabDrawsTheCurrentView) {
  Open();
  bool pictured = false;
  operator_.Add(forms_.ClickButton(Control("tabReport"), "Plot")).When(Ready());
  operator_.Add(ui::Do("look at the plot", [&] {
    // The Plot tab has drawn only if the picture box now holds a picture.
    pictured = dialog_->Get<ui::PictureBox>("picFormPlot").GetPicture() != nullptr;
  }));
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  EXPECT_TRUE(pictured);
  EXPECT_TRUE(host::SharedScanSettings().plot_data_loaded);
  EXPECT_EQ(dialog_->ViewNumber(), 1);
}

TEST_F(TargetScanReportTest, PlotThatFailsShowsItsMessageOnce) {
  Open();
  // With no plot object, each drawing attempt fails.
  host::SharedScanSettings().fit_plot_object.reset();  // nothing can draw
  operator_.Add(forms_.ClickButton(Control("tabReport"), "Plot")).When(Ready());
  operator_.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrPlotNotDrawn));
  // Choosing the item at position 4 sets view number 5 and asks for another drawing, which must
  // not repeat the message.
  operator_.Add(forms_.ChooseItem(Control("cboViewNo"), {"", 4}));
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  EXPECT_EQ(result_, kResultOk);
  EXPECT_EQ(dialog_->ViewNumber(), 5);
  int shown = 0;
  // Every message-shown event the operator heard is counted, so a repeat of the plot message would
  // be caught.
  for (const auto& event : operator_.Heard()) {
    if (event.kind == ui::operator_event::kMessageShown) ++shown;
  }
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace kenvar::report
