/*
 * Tests ScanDataLog, which keeps one CRLF-terminated CSV line per touch point in a file inside a
 * per-process temporary folder. Start truncates the file, or continues a copy of a given old file.
 * Append writes a line that readers can see at once; it returns false once the file cannot be
 * written, which also deactivates the log. DropLast removes the last line written this run, even
 * after someone else has changed the file.
 */
#include "sim/host/scan_data_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kenvar::sim {
namespace {

namespace fs = std::filesystem;

class ScanDataLogTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps parallel test processes apart; the folder is wiped
  // both before and after each test.
  ScanDataLogTest()
      : dir_(fs::temp_directory_path() / ("kenvar-scan-data-" + std::to_string(::getpid()))),
        path_(dir_ / "tmpScanData.csv") {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScanDataLogTest() override { fs::remove_all(dir_); }

  // Binary mode keeps the CRLF endings intact for exact comparison.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  fs::path dir_;
  fs::path path_;
  ScanDataLog log_;
};

TEST_F(ScanDataLogTest, EachTouchIsALineReadersSeeAtOnceAndUnmeasuringTakesItOff) {
  Write(path_, "left by an earlier run\r\n");
  log_.Start(path_);
  EXPECT_EQ(Read(path_), "");
  ASSERT_TRUE(log_.Append({10, -2.5, 0}));
  // Non-negative numbers get a leading space, negatives their sign, and 0.5 prints as .5.
  EXPECT_EQ(Read(path_), " 10,-2.5, 0\r\n");
  ASSERT_TRUE(log_.Append({0.5, 1, 2}));
  EXPECT_EQ(Read(path_), " 10,-2.5, 0\r\n .5, 1, 2\r\n");
  EXPECT_EQ(log_.PointsThisRun(), 2u);
  EXPECT_TRUE(log_.DropLast());
  EXPECT_EQ(Read(path_), " 10,-2.5, 0\r\n");
  ASSERT_TRUE(log_.Append({3, 4, 5}));
  EXPECT_EQ(Read(path_), " 10,-2.5, 0\r\n 3, 4, 5\r\n");
}

TEST_F(ScanDataLogTest, ContinuesACopyOfTheOldFile) {
  const fs::path old = dir_ / "old.csv";
  Write(old, " 1, 1, 1\r\n");
  log_.Start(path_, old);
  ASSERT_TRUE(log_.Append({2, 2, 2}));
  EXPECT_EQ(Read(path_), " 1, 1, 1\r\n 2, 2, 2\r\n");
  EXPECT_EQ(Read(old), " 1, 1, 1\r\n");
  // Only this run's lines can be dropped; the copied line stays.
  EXPECT_TRUE(log_.DropLast());
  EXPECT_EQ(Read(path_), " 1, 1, 1\r\n");
}

// Whoever empties, replaces or removes the file during a run (the operator
// clearing the data) finds the next touch's line in the file at the path.
TEST_F(ScanDataLogTest, AFileEmptiedReplacedOrRemovedDuringTheRunTakesTheNextLine) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& path);
    const char* then;
  };
  const Case cases[] = {
      {"emptied", [](const fs::path& path) { fs::resize_file(path, 0); }, " 2, 2, 2\r\n"},
      {"replaced",
       [](const fs::path& path) {
         Write(path.string() + ".new", " 9, 9, 9\r\n");
         fs::rename(path.string() + ".new", path);
       },
       " 9, 9, 9\r\n 2, 2, 2\r\n"},
      {"removed", [](const fs::path& path) { fs::remove(path); }, " 2, 2, 2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Start truncates the file again, so each case begins from an empty file before its first
    // touch.
    log_.Start(path_);
    ASSERT_TRUE(log_.Append({1, 1, 1}));
    c.change(path_);
    ASSERT_TRUE(log_.Append({2, 2, 2}));
    EXPECT_EQ(Read(path_), c.then);
    EXPECT_TRUE(log_.DropLast());
    // Drops the last 10 characters, the length of " 2, 2, 2\r\n", leaving whatever preceded the
    // second touch.
    EXPECT_EQ(Read(path_), std::string(c.then).substr(0, std::string(c.then).size() - 10));
  }
}

TEST_F(ScanDataLogTest, AFileThatCannotBeWrittenStopsTheLog) {
  log_.Start(path_);
  fs::remove(path_);
  fs::create_directory(path_);  // nothing can be appended there now
  EXPECT_FALSE(log_.Append({1, 1, 1}));
  EXPECT_FALSE(log_.Active());
  EXPECT_FALSE(log_.Append({1, 1, 1}));
}

TEST_F(ScanDataLogTest, StartRaisesWhenTheFileCannotBeCreated) {
  EXPECT_ANY_THROW(log_.Start(dir_ / "missing" / "tmpScanData.csv"));
  EXPECT_FALSE(log_.Active());
}

}  // namespace
}  // namespace kenvar::sim
