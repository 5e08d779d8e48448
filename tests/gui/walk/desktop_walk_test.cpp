// kenvar-gui walked as a person would on a real X display (a private Xvfb):
// each scan started from the host window and clicked through its wizard to
// the finish, its key steps' regions compared with the stored pictures, and
// the scan's output file checked.
#include <QTreeView>
#include <cmath>
#include <fstream>
#include <sstream>

#include "desktop_operator.h"
#include "gui/form_window.h"
#include "key_regions.h"
#include "private_display.h"
#include "scan_run_fixture.h"
#include "scan_walks.h"

namespace kenvar::testing {
namespace {

// Each step's bound: far beyond a slow machine's, short of a hang.
constexpr std::chrono::seconds kStepBound{60};

struct ScanPoint {
  double x, y, z;
};

std::vector<ScanPoint> ReadScanFile(const std::filesystem::path& path) {
  std::vector<ScanPoint> points;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    ScanPoint point{};
    char comma = 0;
    std::istringstream fields(line);
    if (fields >> point.x >> comma >> point.y >> comma >> point.z) points.push_back(point);
  }
  return points;
}

class DesktopWalkTest : public ScanRunTest {
 protected:
  void SetUp() override {
    if (!WhyNoDisplay().empty()) GTEST_SKIP() << WhyNoDisplay();
    ScanRunTest::SetUp();
  }

  // Compares the key regions of each key step; the differences are kept.
  KeyStep Compare() {
    return [this](const std::string& step, gui::FormWindow& window) {
      steps_.push_back(step);
      differences_ += CompareKeyRegions(window, step, KeyRegionsOf(window, step));
      if (auto* rows = window.findChild<QTreeView*>(QStringLiteral("lvwOutput"))) {
        report_rows_ = rows->model()->rowCount();
        first_row_ = rows->model()->index(0, 0).data().toString().simplified().toStdString();
      }
    };
  }

  DesktopOperator person_;
  std::vector<std::string> steps_;
  std::string differences_;
  int report_rows_ = 0;
  std::string first_row_;
};

TEST_F(DesktopWalkTest, TargetFileScan) {
  const QString targets =
      QStringLiteral(KENVAR_SOURCE_DIR "/resources/samples/cylinder_targets.trg");
  WalkTargetScan(person_, *window_, targets, InFolder("cylinder.csv"), Compare());
  ASSERT_EQ(person_.Walk(kStepBound), "");
  EXPECT_EQ(steps_, (std::vector<std::string>{"target_page1", "target_page2", "target_page3",
                                              "target_page4", "target_page5", "target_list_end",
                                              "target_report"}));
  EXPECT_EQ(differences_, "");
  EXPECT_EQ(report_rows_, 8 * 4) << "X, Y, Z and DS rows of each target";
  EXPECT_EQ(first_row_, "1 X");
  // One point on the cylinder's surface near each target.
  const auto points = ReadScanFile(folder_ / "cylinder.csv");
  ASSERT_EQ(points.size(), 8U);
  for (const ScanPoint& point : points) {
    EXPECT_NEAR(std::hypot(point.x - 200, point.y - 100), 20, 0.01);
    EXPECT_NEAR(point.z, 20, 0.01);
  }
}

TEST_F(DesktopWalkTest, UnknownContourScan) {
  WalkUnknownScan(person_, *window_, InFolder("contour.csv"), Compare());
  ASSERT_EQ(person_.Walk(kStepBound), "");
  EXPECT_EQ(steps_, (std::vector<std::string>{"unknown_page1", "unknown_page2", "unknown_page3",
                                              "unknown_page4", "unknown_list_end"}));
  EXPECT_EQ(differences_, "");
  // Points along X from the start point towards X 100.
  const auto points = ReadScanFile(folder_ / "contour.csv");
  ASSERT_GE(points.size(), 5U);
  for (const ScanPoint& point : points) {
    EXPECT_GE(point.x, -0.01);
    EXPECT_LE(point.x, 100.01);
  }
}

}  // namespace
}  // namespace kenvar::testing
