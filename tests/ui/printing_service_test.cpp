// The printer service: persistent settings, jobs, pages and errors.
#include <gtest/gtest.h>

#include <memory>

#include "platform/error.h"
#include "ui/picture.h"
#include "ui/printing.h"

namespace kenvar::ui {
namespace {

// Installs a fresh RecordingPrinter before each test and removes it afterwards, so
// CurrentPrinter() sends every call to printer_ and no job recorded in one test is seen by the
// next.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallPrinter(printer_); }
  void TearDown() override { InstallPrinter(nullptr); }

  std::shared_ptr<RecordingPrinter> printer_ = std::make_shared<RecordingPrinter>();
  // A 400 by 300 pixel picture; the first test checks that its width comes through as
  // picture_width_px.
  std::shared_ptr<Picture> plot_ = Picture::Create(400, 300);
};

TEST_F(PrintingTest, CentredLandscapePlotInMillimetresThenRestoredSettings) {
  Printer& printer = CurrentPrinter();
  const int saved_orientation = printer.Orientation();
  const ScaleMode saved_mode = printer.GetScaleMode();
  printer.EndDoc();  // nothing open: harmless
  printer.SetOrientation(printer_orientation::kLandscape);
  printer.SetScaleMode(ScaleMode::kMillimeters);
  // In landscape with millimetres the printable area is 266.7 by 203.2 mm, that is 10.5 by 8
  // inches at 25.4 mm per inch.
  EXPECT_NEAR(printer.ScaleWidth(), 266.7, 1e-9);
  EXPECT_NEAR(printer.ScaleHeight(), 203.2, 1e-9);
  // Centring a 266.7 by 177.8 plot gives x = (266.7 - 266.7) / 2 = 0 and y = (203.2 - 177.8) / 2 =
  // 12.7, the value checked on the recorded drawing below.
  const double x = (printer.ScaleWidth() - 266.7) / 2;
  const double y = (printer.ScaleHeight() - 177.8) / 2;
  // Painting with no job open starts one, which JobOpen confirms.
  printer.PaintPicture(*plot_, x, y, 266.7, 177.8);
  EXPECT_TRUE(printer.JobOpen());
  printer.EndDoc();
  // The settings are restored only after EndDoc. The page keeps the landscape orientation it was
  // printed in, while the printer reads back portrait and twips afterwards.
  printer.SetOrientation(saved_orientation);
  printer.SetScaleMode(saved_mode);

  ASSERT_EQ(printer_->PrintedJobs().size(), 1U);
  const auto& page = printer_->PrintedJobs()[0].at(0);
  EXPECT_EQ(page.orientation, printer_orientation::kLandscape);
  ASSERT_EQ(page.drawings.size(), 1U);
  EXPECT_NEAR(page.drawings[0].rect.y, 12.7, 1e-9);
  EXPECT_NEAR(page.drawings[0].rect.width, 266.7, 1e-9);
  EXPECT_EQ(page.drawings[0].picture_width_px, 400);
  EXPECT_EQ(printer.Orientation(), printer_orientation::kPortrait);
  EXPECT_EQ(printer.GetScaleMode(), ScaleMode::kTwips);
}

TEST_F(PrintingTest, PagesJobsAndAbortedJobs) {
  Printer& printer = CurrentPrinter();
  printer.SetScaleMode(ScaleMode::kInches);
  // In inches, x = 1 is recorded as 25.4, so drawing rectangles are kept in millimetres whatever
  // the scale mode.
  printer.PaintPicture(*plot_, 1, 1, 2, 2);
  // NewPage gives the first job two pages. The drawing after EndDoc opens a second job, which
  // KillDoc discards and which is counted only in AbortedJobs.
  printer.NewPage();
  printer.PaintPicture(*plot_, 0, 0, 1, 1);
  printer.EndDoc();
  printer.PaintPicture(*plot_, 0, 0, 1, 1);
  printer.KillDoc();
  ASSERT_EQ(printer_->PrintedJobs().size(), 1U);
  EXPECT_EQ(printer_->PrintedJobs()[0].size(), 2U);
  EXPECT_NEAR(printer_->PrintedJobs()[0][0].drawings[0].rect.x, 25.4, 1e-9);
  EXPECT_EQ(printer_->AbortedJobs(), 1);
}

TEST_F(PrintingTest, ErrorsAreNumbered) {
  Printer& printer = CurrentPrinter();
  try {
    // Orientation 3 is not an accepted value and raises error 380. An unavailable printer raises
    // 484 when painting and leaves no job open.
    printer.SetOrientation(3);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 380);
  }
  printer_->SetAvailable(false);
  try {
    printer.PaintPicture(*plot_, 0, 0, 1, 1);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 484);
  }
  EXPECT_FALSE(printer.JobOpen());
}

}  // namespace
}  // namespace kenvar::ui
