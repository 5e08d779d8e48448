// The scan plot dialog: the plot command of OK, the units of the file
// argument, drawing on every activation and printing.
#include "report/frm_unknown_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/string_numbers.h"
#include "platform/host_directories.h"
#include "report/scan_plot_print.h"
#include "report_fixture.h"
#include "ui/controls/picture_box.h"
#include "ui/printing.h"

namespace kenvar::report {
namespace {

// Every control reference built by Control() below names this form, so it addresses controls of
// the scan plot dialog.
constexpr const char* kForm = kScanPlotName;

// Starts a host, writes the scan data the plot reads, then runs the dialog's Invoke under the
// operator script and keeps its return code.
class ScanPlotTest : public testing::DialogTest {
 protected:
  // Must run before Invoke. Start replaces the host and agent, and the CSV is written after it
  // into the host's temp folder. The inch flag picks the host's units, which decide whether the
  // file argument ends in "/I" or "/M".
  void Open(bool inch = false) {
    Start("", "", inch);
    // The run's scan data, where the unknown-scan plot server reads it.
    std::ofstream(platform::HostTempDirectory() + "/tmpScanData.csv")
        << "0,0,0\n10,0,1\n20,0,0\n30,5,1\n";
  }
  void Invoke() {
    // Invoke runs inside RunDialog so the script's steps fire as the dialog activates and shows
    // messages. In these tests result_ is 1 after OK and 2 after Cancel.
    RunDialog([&] { result_ = dialog_->Invoke(agent_); });
  }
  ui::ControlRef Control(const char* name) const { return {kForm, name}; }

  // The OK test replaces this before each case, so each case invokes a fresh dialog.
  std::shared_ptr<FrmUnknownPlot> dialog_ = std::make_shared<FrmUnknownPlot>();
  int result_ = 0;
};

// The buttons along the bottom and the picture's right edge stay inside the
// window, below its caption and within its borders.
TEST(ScanPlotLayoutTest, EveryControlLiesInsideTheWindow) {
  const FrmUnknownPlot dialog;
  for (const ui::Control* control : dialog.Controls()) {
    // Controls inside a container are skipped because their Left and Top are measured from that
    // container, not from the window's client area.
    if (control->Container() != nullptr) continue;
    SCOPED_TRACE(control->Name());
    EXPECT_LE(control->Left() + control->Width(), dialog.ClientWidth());
    EXPECT_LE(control->Top() + control->Height(), dialog.ClientHeight());
  }
}

TEST_F(ScanPlotTest, OkSendsThePlotWhereTheOperatorChose) {
  // Each pairing of the two check boxes with the code expected at the end of the record: both give
  // 3, the report window alone 1, the printer alone 2, and neither gives no record at all.
  const struct {
    bool report_window;
    bool printer;
    const char* code;  // nullptr: no command
  } cases[] = {{true, true, "3"}, {true, false, "1"}, {false, true, "2"}, {false, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.report_window ? "report window " : "") +
                 (c.printer ? "printer" : ""));
    Open();
    dialog_ = std::make_shared<FrmUnknownPlot>();
    // A step that does nothing but wait for activation, so the clicks that follow come only once
    // the dialog is up and drawn.
    operator_.Add(ui::Do("look at the plot", [] {})).When(ui::FormActivated(kForm));
    if (c.report_window) operator_.Add(forms_.Click(Control("chkReportWindow")));
    if (c.printer) operator_.Add(forms_.Click(Control("chkPrintSpooler")));
    operator_.Add(forms_.Click(Control("cmdOK")));
    Invoke();
    EXPECT_EQ(result_, 1);
    // Open() starts a metric host, so the file argument ends in " /M".
    const std::string file = platform::HostTempDirectory() + "/tmpScanData.csv /M";
    // The record is the command, the file argument, ",1," and the case's code; for example, the
    // report window alone gives "... /M,1,1".
    const std::vector<std::string> expected =
        c.code ? std::vector<std::string>{"AG Mirvat.PlotUnknown " + file + ",1," + c.code}
               : std::vector<std::string>{};
    EXPECT_EQ(Records(), expected);
  }
}

TEST_F(ScanPlotTest, FileArgumentCarriesTheHostsUnits) {
  Open(true);
  // Cancel still draws on activation, and that draw is where the agent records the file name;
  // Records stays empty because Cancel sends no command.
  operator_.Add(forms_.Click(Control("cmdCancel"))).When(ui::FormActivated(kForm));
  Invoke();
  EXPECT_EQ(result_, 2);
  EXPECT_EQ(agent_->last_plot_file, platform::HostTempDirectory() + "/tmpScanData.csv /I");
  EXPECT_TRUE(Records().empty());
}

TEST_F(ScanPlotTest, FailedPlotIsReportedOnceThoughEveryActivationRedraws) {
  Open();
  agent_->fail_plots = true;
  // Every plot fails, and button 1 answers the message as soon as it shows.
  operator_.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrPlotNotDrawn));
  // Closing the message activates the dialog again, which draws again.
  operator_.Add(forms_.Click(Control("cmdCancel"))).When(ui::FormActivated(kForm));
  Invoke();
  // There are two draws: the first activation, and the activation after the message closes. Heard
  // counts the message only once.
  EXPECT_EQ(agent_->unknown_plots, 2);
  int shown = 0;
  for (const auto& event : operator_.Heard()) {
    if (event.kind == ui::operator_event::kMessageShown) ++shown;
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(ScanPlotTest, ChoosingAnotherViewRedrawsItAndTheSameViewDoesNot) {
  Open();
  // Index 0 is view 1, already drawn on activation, so choosing it does not redraw; index 4 is
  // view 5 and draws once more.
  operator_.Add(forms_.ChooseItem(Control("cboViewNo"), {"", 0})).When(ui::FormActivated(kForm));
  operator_.Add(forms_.ChooseItem(Control("cboViewNo"), {"", 4}));
  operator_.Add(forms_.Click(Control("cmdOK")));
  Invoke();
  EXPECT_EQ(agent_->unknown_plots, 2);  // the activation's view 1, then view 5
  EXPECT_EQ(dialog_->ViewNumber(), 5);
}

TEST(ScanPlotPrint, OnePictureCentredOnALandscapePage) {
  // After null is installed the current printer is a RecordingPrinter, which the cast below relies
  // on.
  ui::InstallPrinter(nullptr);
  auto& printer = static_cast<ui::RecordingPrinter&>(ui::CurrentPrinter());
  auto form = std::make_shared<ui::Form>("frmPrint");
  auto& picture = form->Add<ui::PictureBox>("picPlot");
  picture.Move(0, 0, 1500, 1000);
  PrintPlotPicture(picture);
  ASSERT_EQ(printer.PrintedJobs().size(), 1U);
  const auto& page = printer.PrintedJobs()[0].at(0);
  EXPECT_EQ(page.orientation, ui::printer_orientation::kLandscape);
  ASSERT_EQ(page.drawings.size(), 1U);
  const ui::PageRect rect = page.drawings[0].rect;
  EXPECT_DOUBLE_EQ(rect.width, kPlotPrintWidthMm);
  EXPECT_DOUBLE_EQ(rect.height, kPlotPrintHeightMm);
  // The expected x and y centre the drawing on a 266.7 by 203.2 mm landscape page: the spare width
  // and height are split evenly on both sides.
  EXPECT_NEAR(rect.x, (266.7 - kPlotPrintWidthMm) / 2, 1e-9);
  EXPECT_NEAR(rect.y, (203.2 - kPlotPrintHeightMm) / 2, 1e-9);
  // After the job the printer is back in portrait and twips, so printing leaves its settings as
  // they were.
  EXPECT_EQ(printer.Orientation(), ui::printer_orientation::kPortrait);  // put back
  EXPECT_EQ(printer.GetScaleMode(), ui::ScaleMode::kTwips);
  // Resets the printer so later tests start from the default.
  ui::InstallPrinter(nullptr);
}

TEST(ScanPlotPrint, NoPrinterRaisesAndAbandonsTheJob) {
  auto printer = std::make_shared<ui::RecordingPrinter>();
  printer->SetAvailable(false);
  ui::InstallPrinter(printer);
  auto form = std::make_shared<ui::Form>("frmPrint");
  auto& picture = form->Add<ui::PictureBox>("picPlot");
  picture.Move(0, 0, 1500, 1000);
  // An unavailable printer makes the call throw Error, and no job is recorded.
  EXPECT_THROW(PrintPlotPicture(picture), Error);
  EXPECT_TRUE(printer->PrintedJobs().empty());
  ui::InstallPrinter(nullptr);
}

}  // namespace
}  // namespace kenvar::report
