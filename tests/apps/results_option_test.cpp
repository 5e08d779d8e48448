// --results on kenvar scan target, scan unknown and inspect: whole runs on
// the simulated CMM whose results files (QIF, CSV, JSON) validate, read
// back, and agree with the host's report to the decimals it prints.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/kenvar_run.h"
#include "support/results_files.h"

namespace {

using kenvar::testing::KenvarRun;
using kenvar::testing::ParseCsv;
using kenvar::testing::QifReadBack;
using kenvar::testing::Quoted;
using kenvar::testing::Slurp;
using ResultsOptionTest = kenvar::testing::KenvarCommandTest;

const std::string kSamples = std::string(KENVAR_SOURCE_DIR) + "/resources/samples/";
// A comma, double quotes, angle brackets and a non-ASCII letter: text each of CSV, XML and JSON
// must escape to hold unchanged.
const std::string kAwkwardId = "Op, \"A\" <1> é";
// The tests below count on at least one target failing at this tolerance.
constexpr double kTolerance = 0.0004;  // some of the sample's deviations lie beyond it

// A number as the report prints it: four decimals, no negative zero.
std::string Printed(double value) {
  // Four decimals via fmt; a small negative value such as -0.00001 formats as "-0.0000" and is
  // turned into "0.0000" to match the report.
  std::string text = fmt::format("{:.4f}", value);
  return text == "-0.0000" ? "0.0000" : text;
}

// Splits a line on any whitespace, dropping empty words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// One pair as the host's report prints it and as a results file holds it.
struct Pair {
  // Empty in a CSV pair, whose file does not hold the coordinates, so the comparison skips them.
  std::vector<std::string> actual, nominal;  // three texts each (none when not held)
  std::string deviation;
  std::string status;  // PASS, FAIL ("" in the report)
};

// The report's pair lines: number, actual X Y Z, nominal X Y Z, deviation.
std::map<int, Pair> ReportPairs(const std::string& out) {
  // Reading stops at the first line starting with "Tolerance" (rfind at 0 is a prefix test); only
  // 8-word lines count, and the header, whose first word is "Point", is skipped.
  std::map<int, Pair> pairs;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line) && line.rfind("Tolerance", 0) != 0;) {
    const auto words = Words(line);
    if (words.size() != 8 || words[0] == "Point") continue;
    pairs[std::stoi(words[0])] = {
        {words[1], words[2], words[3]}, {words[4], words[5], words[6]}, words[7], ""};
  }
  return pairs;
}

// Reprints each coordinate at four decimals, so a file's full-precision values compare with the
// report's text.
std::vector<std::string> PrintedTriple(const std::string& blank_separated) {
  std::vector<std::string> texts;
  for (const auto& word : Words(blank_separated)) texts.push_back(Printed(std::stod(word)));
  return texts;
}

// The XPath lists are parallel in document order: the i-th name, locations, value and status
// belong to one pair, and the feature name is the target number; at throws if a list is shorter
// than names.
std::map<int, Pair> QifPairs(const std::string& path) {
  const QifReadBack qif(path);
  const auto names = qif.Texts("//q:PointFeatureItem/q:FeatureName");
  const auto nominals = qif.Texts("//q:PointFeatureNominal/q:Location");
  const auto actuals = qif.Texts("//q:PointFeatureMeasurement/q:Location");
  const std::string measured = "//q:PointProfileCharacteristicMeasurement";
  const auto values = qif.Texts(measured + "/q:Value");
  const auto statuses = qif.Texts(measured + "/q:Status/q:CharacteristicStatusEnum");
  std::map<int, Pair> pairs;
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    pairs[std::stoi(names[i])] = {PrintedTriple(actuals.at(i)), PrintedTriple(nominals.at(i)),
                                  Printed(std::stod(values[i])), statuses.at(i)};
  }
  return pairs;
}

// Row 0 is the header; column 4 holds the target number, 7 the deviation and 10 the status.
std::map<int, Pair> CsvPairs(const std::string& path) {
  std::map<int, Pair> pairs;
  const auto rows = ParseCsv(Slurp(path));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    pairs[std::stoi(row.at(4))] = {{}, {}, Printed(std::stod(row.at(7))), row.at(10)};
  }
  return pairs;
}

// Each entry of "pairs" holds three-element actual and nominal arrays, deviation, status and
// target number.
std::map<int, Pair> JsonPairs(const std::string& path) {
  std::map<int, Pair> pairs;
  const auto json = nlohmann::json::parse(Slurp(path));
  for (const auto& pair : json["pairs"]) {
    Pair read;
    for (int axis = 0; axis < 3; ++axis) {
      read.actual.push_back(Printed(pair["actual"][axis].get<double>()));
      read.nominal.push_back(Printed(pair["nominal"][axis].get<double>()));
    }
    read.deviation = Printed(pair["deviation"].get<double>());
    read.status = pair["status"];
    pairs[pair["target"].get<int>()] = read;
  }
  return pairs;
}

// Both validators must accept the file; their output is shown on failure.
void ExpectValidQif(const std::string& path) {
  const auto xmllint = kenvar::testing::XmllintQif({path});
  EXPECT_EQ(xmllint.status, 0) << xmllint.output;
  const auto xerces = kenvar::testing::XercesQif({path});
  EXPECT_EQ(xerces.status, 0) << xerces.output;
}

// The same tolerance on both sides, formatted as "0.0004,0.0004"; the awkward ID tests escaping in
// each format.
TEST_F(ResultsOptionTest, TargetScanResultsAgreeWithTheReportInEveryFormat) {
  for (const std::string extension : {"qif", "csv", "json"}) {
    SCOPED_TRACE(extension);
    const std::string results = (folder_ / ("r." + extension)).string();
    const KenvarRun run = Kenvar(
        "scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
        Quoted((folder_ / "out.csv").string()) + " --tol " + fmt::format("{0},{0}", kTolerance) +
        " --id " + Quoted(kAwkwardId) + " --results " + Quoted(results));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto report = ReportPairs(run.out);
    ASSERT_EQ(report.size(), 8u) << run.out;
    // The reader is chosen by the results file's extension.
    const auto held = extension == "qif"   ? QifPairs(results)
                      : extension == "csv" ? CsvPairs(results)
                                           : JsonPairs(results);
    ASSERT_EQ(held.size(), report.size());
    int failed = 0;
    for (const auto& [target, printed] : report) {
      SCOPED_TRACE(target);
      const Pair& pair = held.at(target);
      EXPECT_EQ(pair.deviation, printed.deviation);
      if (!pair.actual.empty()) {
        EXPECT_EQ(pair.actual, printed.actual);
      }
      if (!pair.nominal.empty()) {
        EXPECT_EQ(pair.nominal, printed.nominal);
      }
      // The status is judged from the printed deviation: "0.0005" lies beyond 0.0004 and must be
      // FAIL, "0.0004" is PASS.
      const bool beyond = std::abs(std::stod(printed.deviation)) > kTolerance;
      EXPECT_EQ(pair.status, beyond ? "FAIL" : "PASS");
      failed += beyond ? 1 : 0;
    }
    // Without a failing pair the FAIL status would go untested.
    EXPECT_GT(failed, 0);
    if (extension == "qif") {
      ExpectValidQif(results);
      const QifReadBack qif(results);
      // One failing pair makes the whole inspection FAIL.
      EXPECT_EQ(qif.Text("//q:InspectionStatus/q:InspectionStatusEnum"), "FAIL");
      EXPECT_EQ(qif.Text("//q:AttributeStr[@name='OperatorId']/@value"), kAwkwardId);
    }
    if (extension == "csv") {
      // Row 1, column 3 holds the operator ID, which must survive CSV quoting.
      EXPECT_EQ(ParseCsv(Slurp(results))[1][3], kAwkwardId);
    }
    if (extension == "json") {
      EXPECT_EQ(nlohmann::json::parse(Slurp(results))["run"]["operatorId"], kAwkwardId);
    }
  }
}

TEST_F(ResultsOptionTest, InchRunsCarryInchUnits) {
  const std::string results = (folder_ / "r.json").string();
  const KenvarRun run = Kenvar(
      "scan target --inch --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
      Quoted((folder_ / "out.csv").string()) + " --results " + Quoted(results));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(Slurp(results));
  EXPECT_EQ(json["run"]["units"], "inch");
  EXPECT_EQ(json["pairs"].size(), 8u);
  // The targets are in millimetres; the report and the results in inches.
  EXPECT_EQ(Printed(json["pairs"][0]["nominal"][0].get<double>()), Printed(220 / 25.4));
}

TEST_F(ResultsOptionTest, UnknownScanResultsHoldTheScannedPoints) {
  const std::string results = (folder_ / "r.qif").string();
  const std::string output = (folder_ / "edge.csv").string();
  const KenvarRun run =
      Kenvar("scan unknown --start 10,20,0 --normal 0,0,1 --end 60,20,0 --increment 5 --output " +
             Quoted(output) + " --results " + Quoted(results));
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectValidQif(results);
  const QifReadBack qif(results);
  // Scanning from X 10 to 60 in steps of 5 gives 11 points, so 33 coordinates; point i lies at X
  // 10 + 5i within 0.005.
  EXPECT_EQ(qif.Text("//q:MeasuredPointSet/@count"), "11");
  EXPECT_EQ(qif.Text("//q:AttributeStr[@name='Agent']/@value"), "Ulmaro.Measure");
  const auto coordinates = Words(qif.Text("//q:MeasuredPointSet/q:Points"));
  ASSERT_EQ(coordinates.size(), 33u);
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_NEAR(std::stod(coordinates[3 * i]), 10 + 5.0 * static_cast<double>(i), 0.005);
  }
}

// The report's rows of the inspected feature: mnemonic, actual, nominal,
// plus and minus tolerance, deviation, out of tolerance.
// The host prints the position row, PS on the report, as TP.
std::string HostRowName(const std::string& mnemonic) {
  // Maps a results-file row name to the name the host report prints for it.
  return mnemonic == "PS" ? "TP" : mnemonic;
}

// Reads only from the "\nreport:\n" marker on (substr throws if it is missing); 7-word rows are
// keyed by their mnemonic, and the header, whose second word is "Nominal", is skipped.
std::map<std::string, std::vector<std::string>> ReportRows(const std::string& out) {
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream in(out.substr(out.find("\nreport:\n")));
  for (std::string line; std::getline(in, line);) {
    const auto words = Words(line);
    if (words.size() == 7 && words[1] != "Nominal") rows[words[0]] = words;
  }
  return rows;
}

TEST_F(ResultsOptionTest, InspectionResultsAgreeWithTheReportInEveryFormat) {
  for (const std::string extension : {"qif", "csv", "json"}) {
    SCOPED_TRACE(extension);
    const std::string results = (folder_ / ("i." + extension)).string();
    // Nominal diameter 40 with tolerance 0.0001 makes the measured diameter fail.
    const KenvarRun run = Kenvar("inspect --feature circle --nominal DI=40 --tol DI=0.0001 --id " +
                                 Quoted(kAwkwardId) + " --results " + Quoted(results));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto report = ReportRows(run.out);
    ASSERT_TRUE(report.contains("DI")) << run.out;
    const auto& diameter = report.at("DI");
    if (extension == "qif") {
      ExpectValidQif(results);
      const QifReadBack qif(results);
      EXPECT_EQ(Printed(std::stod(qif.Text("//q:CircleFeatureMeasurement/q:Diameter"))),
                diameter[1]);
      EXPECT_EQ(qif.Text("//q:DiameterCharacteristicMeasurement/q:Status/*"), "FAIL");
      EXPECT_EQ(qif.Text("//q:AttributeStr[@name='OperatorId']/@value"), kAwkwardId);
    } else if (extension == "csv") {
      const auto rows = ParseCsv(Slurp(results));
      std::size_t compared = 0;
      for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // The mnemonic is the last word of column 4.
        const std::string mnemonic = Words(row.at(4)).back();
        const auto& printed = report.at(HostRowName(mnemonic));
        // Empty cells are skipped; column 6 holds the actual, compared with the report's column 1,
        // and column 5 the nominal, compared with column 2.
        if (!row[6].empty()) {
          EXPECT_EQ(Printed(std::stod(row[6])), printed[1]) << mnemonic;
        }
        if (!row[5].empty()) {
          EXPECT_EQ(Printed(std::stod(row[5])), printed[2]) << mnemonic;
        }
        EXPECT_EQ(Printed(std::stod(row[7])), printed[5]) << mnemonic;
        // A nonzero out-of-tolerance amount in the report must mean FAIL in column 10.
        EXPECT_EQ(row[10], std::stod(printed[6]) != 0 ? "FAIL" : "PASS") << mnemonic;
        EXPECT_EQ(row[3], kAwkwardId);
        ++compared;
      }
      // Every report row must have its CSV row, none left unchecked.
      EXPECT_EQ(compared, report.size());
    } else {
      const auto json = nlohmann::json::parse(Slurp(results));
      EXPECT_EQ(json["run"]["kind"], "inspection");
      EXPECT_EQ(json["feature"]["kind"], "circle");
      for (const auto& row : json["feature"]["rows"]) {
        const auto& printed = report.at(HostRowName(row["row"].get<std::string>()));
        // These six JSON fields match the report's columns 1 to 6 in this order.
        const char* columns[] = {"actual",         "nominal",   "plusTolerance",
                                 "minusTolerance", "deviation", "outOfTolerance"};
        for (std::size_t c = 0; c < 6; ++c) {
          EXPECT_EQ(Printed(row[columns[c]].get<double>()), printed[c + 1]) << columns[c];
        }
      }
    }
  }
}

TEST_F(ResultsOptionTest, UsageErrorsExitTwoNamingTheOption) {
  const std::string scan = "scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") +
                           " --output " + Quoted((folder_ / "out.csv").string());
  const std::string unknown =
      "scan unknown --start 10,20,0 --normal 0,0,1 --end 60,20,0 --increment 5 --output o.csv";
  // Each case pairs a bad --results use with a fragment of stderr: a wrong extension, the same
  // file as --output, a missing value, no extension at all; each exits 2.
  const std::pair<std::string, std::string> cases[] = {
      {scan + " --results r.txt", "--results names a .qif, .csv or .json file"},
      {scan + " --results " + Quoted((folder_ / "out.csv").string()), "--results must name"},
      {scan + " --results", "needs a value"},
      {unknown + " --results r", "--results names a .qif"},
      {"inspect --feature circle --results r.xml", "--results names a .qif"},
  };
  for (const auto& [args, says] : cases) {
    SCOPED_TRACE(args);
    const KenvarRun run = Kenvar(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
  }
}

TEST_F(ResultsOptionTest, AFileOfAnotherKindIsNeverReplaced) {
  // An existing CSV that is no results file; each run must exit 1 and leave its text byte for byte
  // as written.
  const std::string results = Write("r.csv", "X,Y,Z\n1,2,3\n");
  for (const std::string& args :
       {"scan target --targets " + Quoted(kSamples + "cylinder_targets.trg") + " --output " +
            Quoted((folder_ / "out.csv").string()) + " --results " + Quoted(results),
        "inspect --feature plane --results " + Quoted(results)}) {
    SCOPED_TRACE(args);
    const KenvarRun run = Kenvar(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("not replaced"), std::string::npos) << run.err;
    EXPECT_EQ(Slurp(results), "X,Y,Z\n1,2,3\n");
  }
}

}  // namespace
