// The real status window and the event loop the readers run by default.
#include "pointfiles/frm_file_status.h"

#include <gtest/gtest.h>

#include "point_file_test.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/text_routines.h"
#include "ui/headless_event_loop.h"
#include "ui/screen.h"

namespace kenvar::pointfiles::testing {
namespace {

// Puts the real status form in place of the recording view and runs a headless event loop, so the
// form's controls can be checked while a read pumps events.
class FileStatusFormTest : public PointFileTest {
 protected:
  void SetUp() override {
    // The base SetUp installs the recording view first; the form view is installed after it and
    // replaces it.
    PointFileTest::SetUp();
    form_view_ = std::make_shared<FormStatusView>();
    SetStatusView(form_view_);
  }

  // Writes count lines of "1,2,3", so the file holds count points.
  std::string Points(int count) const {
    std::string content;
    for (int i = 0; i < count; ++i) content += "1,2,3\r\n";
    return WriteFile("a.csv", content);
  }

  ui::ScopedHeadlessLoop loop_;
  std::shared_ptr<FormStatusView> form_view_;
};

// The check is posted before the read and runs only when the read pumps the loop. The form is then
// open and can be inspected.
TEST_F(FileStatusFormTest, ShowsCentredWithTheReadingLineAndCaptionAndUnloadsAtTheEnd) {
  ScanPoints().ShowFileStatus = true;
  const std::string path = Points(300);
  bool checked = false;
  loop_->Post([&] {
    const auto form = form_view_->Form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->Caption(), "Actual points");
    // The status line shows the path shortened to 43 characters.
    EXPECT_EQ(form->lblStatus.Caption(), "Reading " + ShortenPath(path, 43));
    EXPECT_FALSE(form->ControlBox());
    EXPECT_FALSE(form->ShowInTaskbar());
    // The form is centred horizontally on the screen.
    EXPECT_EQ(form->Left(), (ui::Screen().Width() - form->Width()) / 2);
    checked = true;
  });
  EXPECT_FALSE(ReadCSV(path, false, false, "Actual points"));
  EXPECT_TRUE(checked);  // the posted check ran inside the read
  // After a successful read the form has been unloaded.
  EXPECT_EQ(form_view_->Form(), nullptr);
}

TEST_F(FileStatusFormTest, StaysHiddenButFollowsTheProgressWhenShowFileStatusIsOff) {
  int last_progress = -1;
  bool visible = false;
  std::string caption;
  // Each run takes a sample of the form and then posts itself again, so sampling goes on for as
  // long as the read pumps events.
  std::function<void()> watch = [&] {
    if (const auto form = form_view_->Form()) {
      visible |= form->Visible();
      last_progress = static_cast<int>(form->ProgressBar1.Value());
      caption = form->Caption();
    }
    loop_->Post(watch);
  };
  loop_->Post(watch);
  // 5000 points give enough progress steps for the last sample to be above 90.
  EXPECT_FALSE(ReadCSV(Points(5000), false, false));
  EXPECT_FALSE(visible);
  EXPECT_GT(last_progress, 90);
  // With no caption argument, the form keeps this default caption.
  EXPECT_EQ(caption, "[File Conversion Status]");
}

TEST_F(FileStatusFormTest, HidesTheWindowAfterAFailedRead) {
  ScanPoints().ShowFileStatus = true;
  // The value "x" is not a number, so the read fails.
  EXPECT_TRUE(ReadCSV(WriteFile("a.csv", "1,2,x\r\n"), false, false));
  ASSERT_NE(form_view_->Form(), nullptr);
  // Unlike a successful read, a failed read leaves the form loaded but hidden.
  EXPECT_FALSE(form_view_->Form()->Visible());
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
