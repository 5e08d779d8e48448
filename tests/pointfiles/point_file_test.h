/*
 * Each test starts from a reset global point store and fresh global view, reporter and string
 * settings. TearDown removes the installed objects, clears the string folders and deletes the
 * scratch folder, so nothing carries over to the next test. Rows are copied out of the store in
 * row order, from 1 to PointCount.
 */
#pragma once
// Shared set-up of the point file tests: a fresh store, a recording status
// view and error reporter, English string tables, and a scratch folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "i18n/string_resources.h"
#include "pointfiles/event_pump.h"
#include "pointfiles/file_error_reporter.h"
#include "pointfiles/read_status_view.h"
#include "pointfiles/scan_point_store.h"

namespace kenvar::pointfiles::testing {

using Point3 = std::array<double, 3>;
using Point6 = std::array<double, 6>;

class PointFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets the store to its defaults. ClearBeforeRead lets tests that read several files in turn
    // see only the rows of the last read.
    ScanPoints() = ScanPointStore{};
    ScanPoints().ClearBeforeRead = true;
    SetEventPump({});
    view_ = std::make_shared<RecordingStatusView>();
    SetStatusView(view_);
    reporter_ = std::make_shared<RecordingFileErrorReporter>();
    SetErrorReporter(reporter_);
    // Strings are looked up in the resources folder of the source tree. ResetStrings comes before
    // the language is selected.
    i18n::SetStringSearchFolders(
        [] { return i18n::SearchFolders{std::filesystem::path(KENVAR_SOURCE_DIR) / "resources"}; });
    i18n::ResetStrings();
    long language = 1033;
    i18n::SelectLanguage(language);
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer of a
    // std::string. The ASSERT ends SetUp if the folder cannot be made.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kenvar-points-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }

  void TearDown() override {
    SetStatusView(nullptr);
    SetErrorReporter(nullptr);
    SetEventPump({});
    i18n::SetStringSearchFolders({});
    // The error_code overload keeps a failed removal from throwing in TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes `content` as it stands (binary) into the scratch folder.
  std::string WriteFile(const std::string& name, const std::string& content) const {
    const std::string path = (folder_ / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  static std::string DataFile(const std::string& name) {
    return std::string(KENVAR_TEST_DATA_DIR) + "/pointfiles/" + name;
  }

  static std::vector<Point3> ActualRows() {
    std::vector<Point3> rows;
    // The store's rows are numbered from 1, so row 0 is never copied.
    for (std::int32_t row = 1; row <= ScanPoints().PointCount; ++row) {
      rows.push_back(ScanPoints().ActualPoints.At(row));
    }
    return rows;
  }

  static std::vector<Point6> TargetRows() {
    std::vector<Point6> rows;
    for (std::int32_t row = 1; row <= ScanPoints().PointCount; ++row) {
      rows.push_back(ScanPoints().TargetPoints.At(row));
    }
    return rows;
  }

  // Values computed through a unit factor agree to a few units in the last place.
  template <std::size_t N>
  static void ExpectRowsNear(const std::vector<std::array<double, N>>& actual,
                             const std::vector<std::array<double, N>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t row = 0; row < actual.size(); ++row) {
      for (std::size_t k = 0; k < N; ++k) {
        // Rows are reported from 1, to match the store's numbering.
        EXPECT_DOUBLE_EQ(actual[row][k], expected[row][k]) << "row " << row + 1 << " column " << k;
      }
    }
  }

  const std::vector<FileErrorMessage>& Messages() const { return reporter_->Messages(); }

  std::shared_ptr<RecordingStatusView> view_;
  std::shared_ptr<RecordingFileErrorReporter> reporter_;
  std::filesystem::path folder_;
};

}  // namespace kenvar::pointfiles::testing
