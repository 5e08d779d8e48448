// "AG Pontel.OutputTo" and "AG Tabrel.Write" on the simulated host: the
// command reaches its companion, completes once the file is written, and a
// failed write fails the command and leaves the old file as it was.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "scan_run_support.h"
#include "sim/output/scan_data_reader.h"
#include "sim_test_support.h"
#include "support/unprivileged.h"

namespace kenvar::sim::testing {
namespace {

class OutputCompanions : public SimHostTest {
 protected:
  // A run of three touches on the table top into the run's scan data file.
  void ScanThreePoints() {
    StartHost();
    std::ofstream(dir_ + "/targets.csv")
        << " 10, 10, 0, 0, 0, 1\n 20, 10, 0, 0, 0, 1\n 30, 10, 0, 0, 0, 1\n";
    fmc_ = RunTargetScan([this](const std::string& text) { return Run(text); },
                         dir_ + "/targets.csv", dir_ + "/tmpScanData.csv");
  }

  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::shared_ptr<host::FeatureLibrary> fmc_;
};

TEST_F(OutputCompanions, EachCommandWritesItsFormat) {
  ScanThreePoints();
  const std::string scan = dir_ + "/tmpScanData.csv";
  struct Case {
    std::string command;
    std::string file;
    std::string expect;  // a text the written file holds
  };
  const Case cases[] = {
      {"AG Tabrel.Write 0,1,XY," + dir_ + "/Out.CSV", "/Out.CSV", " 20"},
      {"AG Tabrel.Write 0,2,XY," + dir_ + "/Out.DXF", "/Out.DXF", "POINT"},
      {"AG Tabrel.Write 0,4,XY," + dir_ + "/Part.dat,Part A,P1,0.5", "/Part.dat", "Part A"},
      {"AG Tabrel.Write 0,5,XY," + dir_ + "/Out.cdl", "/Out.cdl", "POINT"},
      {"AG Tabrel.Write 3,4,S ," + dir_ + "/Soft.dat,Part A,P1,0.5", "/Soft.dat", "AXES=S"},
      {"AG Pontel.OutputTo " + scan + " /M," + dir_ + "/Out.trg", "/Out.trg", "MM"},
      {"AG Pontel.OutputTo " + scan + " /I," + dir_ + "/Out.igs", "/Out.igs", "116"},
      // A DXF scan data file stands for the run's own scan data.
      {"AG Pontel.OutputTo " + dir_ + "/Out.DXF /M," + dir_ + "/Again.csv", "/Again.csv", " 30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(0, Run(c.command)) << c.command;
    EXPECT_NE(std::string::npos, Read(dir_ + c.file).find(c.expect)) << c.command;
  }
  EXPECT_EQ(3u, output::ReadScanData(dir_ + "/Out.CSV").points.size());
  EXPECT_EQ(Entries("companion started").size(), std::size(cases));
}

TEST_F(OutputCompanions, BadCommandsFailTheAgCommand) {
  ScanThreePoints();
  for (const std::string command :
       {"AG Tabrel.Write 0,9,XY," + dir_ + "/x.csv", std::string("AG Tabrel.Write"),
        "AG Pontel.OutputTo " + dir_ + "/tmpScanData.csv /M," + dir_ + "/x.unknown",
        "AG Pontel.OutputTo " + dir_ + "/missing.csv /M," + dir_ + "/x.csv"}) {
    EXPECT_EQ(kStatusCompanionFailed, Run(command)) << command;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/x.csv"));
}

TEST_F(OutputCompanions, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  ScanThreePoints();
  // An output name that is a folder cannot be replaced, whoever runs this.
  std::filesystem::create_directories(dir_ + "/Busy.csv");
  std::ofstream(dir_ + "/Busy.csv/keep") << "kept";
  EXPECT_EQ(kStatusCompanionFailed, Run("AG Tabrel.Write 0,1,XY," + dir_ + "/Busy.csv"));
  EXPECT_EQ("kept", Read(dir_ + "/Busy.csv/keep"));
  const std::string folder = dir_ + "/locked";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Out.csv") << "old\n";
  ::chmod(folder.c_str(), 0555);
  kenvar::testing::RunUnprivileged([&] {
    EXPECT_EQ(kStatusCompanionFailed, Run("AG Tabrel.Write 0,1,XY," + folder + "/Out.csv"));
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ("old\n", Read(folder + "/Out.csv"));
}

}  // namespace
}  // namespace kenvar::sim::testing
