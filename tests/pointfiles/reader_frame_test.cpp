// The frame every reader shares: status window, store handling, file errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "point_file_test.h"
#include "pointfiles/event_pump.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/read_progress.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles::testing {
namespace {

// Fixture for reader tests, adding a row builder to PointFileTest.
class ReaderFrameTest : public PointFileTest {
 protected:
  // Builds count CSV rows whose x value is the row index, so a test can read the stored order from
  // x alone; ManyPoints(2) gives " 0, 2.5,-3.25\r\n 1, 2.5,-3.25\r\n".
  std::string ManyPoints(int count) const {
    std::string content;
    for (int i = 0; i < count; ++i) content += " " + std::to_string(i) + ", 2.5,-3.25\r\n";
    return content;
  }
};

TEST_F(ReaderFrameTest, ShowsTheReadingTextWithTheShortenedPathAndTheCaption) {
  // The window is shown only because ShowFileStatus is set here; the two nested long folder names
  // make the path long enough that ShortenPath has folders to cut.
  ScanPoints().ShowFileStatus = true;
  std::filesystem::create_directories(folder_ / "a-long-folder-name" / "another-long-one");
  const std::string path = WriteFile("a-long-folder-name/another-long-one/points.csv", "1,2,3\r\n");
  int shown_while_reading = 0;
  // The pump samples the window during the read, and each sample adds one when the window was
  // visible, so a positive total means it was shown while reading.
  SetEventPump([&] { shown_while_reading += view_->Visible(); });
  // A reader returns false when it reported no error, and true when it did, as the error cases
  // below expect.
  EXPECT_FALSE(ReadCSV(path, false, false, "Actual points"));
  EXPECT_GT(shown_while_reading, 0);
  // "Reading" and a blank, then the path cut to 50 - 7 characters.
  EXPECT_EQ(view_->StatusText(), "Reading " + ShortenPath(path, 43));
  // The shortened path must itself respect the limit, so the status line stays within its width.
  EXPECT_LE(ShortenPath(path, 43).size(), 43u);
  EXPECT_EQ(view_->Caption(), "Actual points");
  EXPECT_FALSE(view_->Loaded());  // unloaded at the end
}

TEST_F(ReaderFrameTest, KeepsTheWindowHiddenUnlessShowFileStatusIsSet) {
  bool ever_visible = false;
  SetEventPump([&] { ever_visible |= view_->Visible(); });
  // 200 rows give the pump enough chances to catch a visible window, and it never does.
  EXPECT_FALSE(ReadCSV(WriteFile("a.csv", ManyPoints(200)), false, false));
  EXPECT_FALSE(ever_visible);
  EXPECT_GT(view_->ProgressUpdates(), 0);  // updated all the same, while hidden
}

TEST_F(ReaderFrameTest, MovesTheProgressBarOnlyWhenThePercentChanges) {
  // About 17 bytes a row makes thousands of 128-byte blocks, far more than the 101 possible
  // percents, so many blocks share a percent and must not each move the bar.
  const std::string content = ManyPoints(20000);
  std::vector<int> seen;
  SetEventPump([&] {
    // Only a value that differs from the last one seen is kept, so seen holds each distinct step
    // once.
    if (seen.empty() || seen.back() != view_->Progress()) seen.push_back(view_->Progress());
  });
  EXPECT_FALSE(ReadCSV(WriteFile("a.csv", content), false, false));
  EXPECT_EQ(ScanPoints().PointCount, 20000);
  EXPECT_LE(view_->ProgressUpdates(), 101);
  // Equal counts mean every update changed the value and each one was seen by a pump.
  EXPECT_EQ(view_->ProgressUpdates(), static_cast<int>(seen.size()));
  // The last percent is whatever the full length yields, which need not be 100: a 1000-byte text
  // ends at 90.
  EXPECT_EQ(seen.back(), ReadProgressPercent(content.size(), content.size()));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// The CADL text is a header, a blank line, a 5000-character line, then 1000 POINT lines.
TEST_F(ReaderFrameTest, LetsEventsRunWhileALongFileIsRead) {
  int pumps = 0;
  std::int32_t count_seen_by_events = 0;
  SetEventPump([&] {
    ++pumps;
    count_seen_by_events = ScanPoints().PointCount;
  });
  EXPECT_FALSE(ReadCADL(WriteFile(
                            "a.cdl", "header\r\n\r\n" + std::string(5000, 'x') + "\r\n" +
                                         [] {
                                           std::string s;
                                           for (int i = 0; i < 1000; ++i) s += "POINT 1,2,3,4\r\n";
                                           return s;
                                         }()),
                        false, false));
  // 1000 / 64 is 15, so at least 15 pumps are expected for the 1000 point lines.
  EXPECT_GE(pumps, 1000 / 64);
  // A positive count inside the pump shows that points are stored while the read is still running.
  EXPECT_GT(count_seen_by_events, 0);
}

TEST_F(ReaderFrameTest, AppendsWhenClearBeforeReadIsFalse) {
  const std::string path = WriteFile("a.csv", "1,2,3\r\n4,5,6\r\n");
  EXPECT_FALSE(ReadCSV(path, false, false));
  // The first read cleared the store; with clearing off, the second read adds its two rows after
  // the first two.
  ScanPoints().ClearBeforeRead = false;
  EXPECT_FALSE(ReadCSV(path, false, false));
  EXPECT_EQ(ActualRows(), (std::vector<Point3>{{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}}));
}

TEST_F(ReaderFrameTest, SharesOneCountAndKeepsTheOtherTable) {
  // Two target rows go into the target table before the actual read.
  EXPECT_FALSE(ReadTARGET(WriteFile("t.trg", " 1, 1, 1, 0, 0, 1\r\n 2, 2, 2, 0, 0, 1\r\n"), false));
  EXPECT_FALSE(ReadCSV(WriteFile("a.csv", "9,9,9\r\n"), false, false));
  // The CSV read sets the shared count to its own single row.
  EXPECT_EQ(ScanPoints().PointCount, 1);
  EXPECT_EQ(ScanPoints().TargetPoints.At(2)[kX], 2);  // rows stay for the caller that counted them
}

TEST_F(ReaderFrameTest, ReportsFilesThatCannotBeReadTitledWithTheReader) {
  struct Case {
    std::string path;
    std::string message;
  };
  const std::string unreadable = WriteFile("locked.csv", "1,2,3\r\n");
  ::chmod(unreadable.c_str(), 0);
  // A folder, a missing folder and a path that runs through a plain file each map to their own
  // message; an empty path counts as not found.
  std::vector<Case> cases = {
      {(folder_ / "missing.csv").string(), "53 - File not found"},
      {folder_.string(), "75 - Path/File access error"},
      {(folder_ / "missing-folder" / "a.csv").string(), "53 - File not found"},
      {WriteFile("plain", "x") + "/a.csv", "76 - Path not found"},
      {"", "53 - File not found"},
  };
  if (::geteuid() != 0)
    cases.push_back({unreadable, "70 - Permission denied"});  // root reads anything
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh reporter for each case makes sure Messages() holds only this case's report.
    reporter_ = std::make_shared<RecordingFileErrorReporter>();
    SetErrorReporter(reporter_);
    // ReadDXF is used for every path so the title can be checked against the reader's name.
    EXPECT_TRUE(ReadDXF(c.path, false, false));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, c.message);
    EXPECT_EQ(Messages()[0].title, "ReadDXF");
    EXPECT_EQ(Messages()[0].options, 16);
    // No failure may leave the status window showing.
    EXPECT_FALSE(view_->Visible());
  }
}

// 1e308 parses as a number, but multiplying it by 25.4 goes past the largest double, about
// 1.8e308, so the failure comes from the scaling and not from parsing.
TEST_F(ReaderFrameTest, AValueTheUnitFactorTakesOutOfRangeIsAnOverflow) {
  const struct {
    PointFormat format;
    std::string content;
    std::string message;  // a target file's errors name the line
  } cases[] = {
      {PointFormat::kCsv, "1e308,0,0\r\n", "6 - Overflow"},
      {PointFormat::kDxf, "POINT\n10\n1e308\n20\n0\n30\n0\n", "6 - Overflow"},
      {PointFormat::kCadl, "header\nPOINT 1e308,0,0,1,1,0,0,1\n", "6 - Overflow"},
      {PointFormat::kTarget, "IN\r\n1e308,0,0,0,0,1\r\n", "6 - line 2: Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    reporter_ = std::make_shared<RecordingFileErrorReporter>();
    SetErrorReporter(reporter_);
    EXPECT_TRUE(ReadPointText(c.format, c.content, false, true));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, c.message);
  }
}

// The pump starts a second read after the outer read has stored its first row.
TEST_F(ReaderFrameTest, AReadStartedByAnEventInsideAnotherKeepsBothIntact) {
  const std::string inner = WriteFile("inner.csv", "7,8,9\r\n");
  bool nested = false;
  SetEventPump([&] {
    // The flag stops the inner read's own pumps from starting yet another read.
    if (nested) return;
    nested = true;
    // The inner read appends so that it leaves the outer rows in place.
    ScanPoints().ClearBeforeRead = false;
    EXPECT_FALSE(ReadCSV(inner, false, false));
  });
  EXPECT_FALSE(ReadCSV(WriteFile("outer.csv", ManyPoints(3)), false, false));
  EXPECT_TRUE(nested);
  // The inner point went in after the first outer one; the outer read went on.
  EXPECT_EQ(ActualRows(),
            (std::vector<Point3>{{0, 2.5, -3.25}, {7, 8, 9}, {1, 2.5, -3.25}, {2, 2.5, -3.25}}));
}

TEST_F(ReaderFrameTest, LeavesAnEventHandlersErrorToItsCaller) {
  // Every pump throws, so the exception leaves ReadCSV at its first pump.
  SetEventPump([] { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(static_cast<void>(ReadCSV(WriteFile("a.csv", ManyPoints(100)), false, false)),
               std::runtime_error);
  // The exception is left to the caller and is not turned into a file error report.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReaderFrameTest, ReadsTheSameFromMemoryAsFromTheFile) {
  const std::string content = "1,2,3\r\n4,5,6\r\n";
  // The same text read from memory and from a file, with the same flags, must give the same rows.
  EXPECT_FALSE(ReadPointText(PointFormat::kCsv, content, false, true));
  const auto from_memory = ActualRows();
  EXPECT_FALSE(ReadCSV(WriteFile("a.csv", content), false, true));
  EXPECT_EQ(ActualRows(), from_memory);
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
