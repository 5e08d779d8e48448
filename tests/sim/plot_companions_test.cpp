// The plot agents ("AG Mirvat.Plot..."), the plot servers ("Grafel.Plot...")
// and the report graphics library of the simulated host.
#include <fstream>

#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/plot_server.h"
#include "host/prog_ids.h"
#include "host/report_graphics.h"
#include "scan_run_support.h"
#include "sim/companions/plot_drawing.h"
#include "sim_test_support.h"
#include "ui/controls/picture_box.h"
#include "ui/form.h"
#include "ui/printing.h"

namespace kenvar::sim::testing {
namespace {

// Each test starts with a scan of 12 targets already run and a recording printer installed.
class PlotCompanions : public SimHostTest {
 protected:
  void SetUp() override {
    StartHost();
    // Print jobs go to printer_ so they can be counted, and TearDown removes it again.
    ui::InstallPrinter(printer_);
    std::ofstream(dir_ + "/targets.trg") << "MM\n";
    // The first stream writes the "MM" header. This second one reopens the same file in append
    // mode for the target rows.
    std::ofstream targets(dir_ + "/targets.trg", std::ios::app);
    for (int n = 0; n < 12; ++n) {
      // The angle steps by pi/6 (30 degrees), giving 12 points on a circle of radius 20 round
      // (200,100) at z 20, each with an outward normal. For example, n = 3 gives (200,120,20) with
      // normal (0,1,0).
      const double a = n * 3.141592653589793 / 6;
      targets << " " << 200 + 20 * std::cos(a) << ", " << 100 + 20 * std::sin(a) << ", 20, "
              << std::cos(a) << ", " << std::sin(a) << ", 0\n";
    }
    targets.close();
    fmc_ = RunTargetScan([this](const std::string& text) { return Run(text); },
                         dir_ + "/targets.trg", dir_ + "/tmpScanData.csv");
  }
  void TearDown() override { ui::InstallPrinter(nullptr); }

  // The check looks at the first four bytes of the plot picture file and requires bytes 1 to 3 to
  // read "PNG", as in a PNG signature.
  bool PictureIsPng() const {
    std::ifstream in(companions::PlotPicturePath(), std::ios::binary);
    char signature[4] = {};
    in.read(signature, 4);
    return std::string(signature + 1, 3) == "PNG";
  }
  // rfind at position 0 tests for the prefix, so only report lines starting with "PICTURE " count.
  long Pictures() const {
    const auto& lines = host_->Core().report.Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("PICTURE ", 0) == 0; });
  }

  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<ui::RecordingPrinter> printer_ = std::make_shared<ui::RecordingPrinter>();
};

TEST_F(PlotCompanions, PlotAgentsDrawAndDeliverByOutputCode) {
  const std::string scan = dir_ + "/tmpScanData.csv /M";
  struct Case {
    std::string command;
    long pictures;  // into the report window
    std::size_t jobs;
  };
  // pictures and jobs are running totals after each command. The first case adds only a picture,
  // the second a picture and a print job. The last, with output code 7, fails and adds neither.
  const Case cases[] = {
      {"AG Mirvat.PlotUnknown " + scan + ",1,1", 1, 0},
      {"AG Mirvat.PlotUnknown " + scan + ",2,2", 1, 1},
      {"AG Mirvat.PlotTarget " + dir_ + "/targets.trg," + scan + ",0.1,0.1,0,7,3", 2, 2},
      {"AG Mirvat.PlotCircle 0,PartialArc,SCANDATA", 3, 2},
      {"AG Mirvat.PlotPlane 0,SCANDATA", 4, 2},
      {"AG Mirvat.PlotUnknown " + scan + ",1,7", 4, 2},  // no such output
  };
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const long status = Run(cases[n].command);
    // Only the last case, at index 5, is expected to fail.
    EXPECT_EQ(n < 5 ? 0 : kStatusCompanionFailed, status) << cases[n].command;
    EXPECT_EQ(cases[n].pictures, Pictures()) << cases[n].command;
    EXPECT_EQ(cases[n].jobs, printer_->PrintedJobs().size()) << cases[n].command;
  }
  EXPECT_TRUE(PictureIsPng());
}

TEST_F(PlotCompanions, PlotServersDrawIntoThePictureAndHandBackTheirChoices) {
  auto form = std::make_shared<ui::Form>("frmPlot");
  auto& picture = form->Add<ui::PictureBox>("picPlot");
  picture.Move(0, 0, 6000, 4500);
  auto target = host::Factory().CreateAs<host::PlotServer>(host::progid::kPlotTarget);
  bool state = false;
  double magnification = 0;
  // state, magnification and view are handed back by the server. Starting magnification at 0 shows
  // that the server set it.
  int view = 1;
  EXPECT_TRUE(target->Plot(*agent_, picture, state, dir_ + "/targets.trg",
                           dir_ + "/tmpScanData.csv /M", 0.1, 0.1, magnification, view));
  EXPECT_TRUE(state);
  EXPECT_GT(magnification, 0);
  EXPECT_TRUE(PictureIsPng());

  auto circle = host::Factory().CreateAs<host::PlotServer>(host::progid::kPlotCircle);
  double value = 0;
  // The reset to 0 makes the next check prove that the circle server set its own magnification.
  magnification = 0;
  EXPECT_TRUE(
      circle->Plot(*agent_, picture, state, magnification, "PartialArc", "SCANDATA", value));
  EXPECT_GT(magnification, 0);
  EXPECT_LT(value, 0.05);  // form error of a round scan
  // A circle server does not answer the call shape of the other fits.
  EXPECT_FALSE(circle->Plot(*agent_, picture, state, magnification, "SCANDATA", value));
  auto unknown = host::Factory().CreateAs<host::PlotServer>(host::progid::kPlotUnknown);
  // A scan file that does not exist makes Plot return false.
  EXPECT_FALSE(unknown->Plot(*agent_, picture, state, dir_ + "/missing.csv /M", view));
}

TEST_F(PlotCompanions, ReportGraphicsDrawTheToleranceGraphOnThePicture) {
  auto form = std::make_shared<ui::Form>("frmReport");
  auto& picture = form->Add<ui::PictureBox>("picGraph");
  picture.Move(0, 0, 4500, 3000);
  // Register row 5 is filled with values that the graph must draw as the out-of-tolerance red bar
  // searched for below.
  R().s[5] = {40.02, 40, 0.01, 0.01, 0.02, 0.01};
  auto rendol = host::Factory().CreateAs<host::ReportGraphics>(host::progid::kReportGraphics);
  EXPECT_EQ(0, rendol->RendolDrawGraphic(picture, 150, 150, 1));
  cairo_surface_t* surface = picture.Surface();
  cairo_surface_flush(surface);
  // Cairo's ARGB32 pixels are native-endian 32-bit words. On a little-endian host each pixel's
  // bytes are blue, green, red, alpha, so px[2] is red.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  bool coloured = false;  // the red bar of the out-of-tolerance diameter
  // The scan starts 10 pixels in from the top and left and stops at the first pixel that is
  // strongly red with little green or blue.
  for (int y = 10; y < h && !coloured; ++y) {
    for (int x = 10; x < w && !coloured; ++x) {
      const unsigned char* px = data + y * stride + 4 * x;
      coloured = px[2] > 150 && px[1] < 100 && px[0] < 100;
    }
  }
  EXPECT_TRUE(coloured);
}

}  // namespace
}  // namespace kenvar::sim::testing
