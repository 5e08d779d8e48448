// The three results files of small runs: the QIF document validates against
// the QIF 3.0 schemas with two independent readers and reads back; CSV and
// JSON read back to the same characteristics; writes are atomic and leave
// files of another kind alone.
#include "support/results_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>

#include "results/characteristics.h"
#include "results/number_text.h"
#include "results/results_file.h"
#include "results_fixture.h"
#include "support/kenvar_run.h"

namespace kenvar::results {
namespace {

using kenvar::testing::ParseCsv;
using kenvar::testing::QifReadBack;
using kenvar::testing::Slurp;
using namespace kenvar::results::testing;
using namespace std::string_literals;

// Gives each test a folder of its own. Written expects the empty string that WriteResultsFile
// returns on success, and a message otherwise.
class ResultsFilesTest : public kenvar::testing::ProgramFolderTest {
 protected:
  std::string Written(const RunResults& results, const std::string& name) {
    const std::string path = (folder_ / name).string();
    EXPECT_EQ(WriteResultsFile(path, results), "");
    return path;
  }
};

// Parses a number cell so the expectations compare doubles instead of text.
double Number(const std::string& text) {
  return std::stod(text);
}

// NumberText prints plain decimals with no exponent, even for 1e20, and no trailing zeros.
// Negative zero and values as small as ±1e-12 print "0". 0.1 + 0.2 prints "0.3", so the binary
// error is rounded away.
TEST(ResultsNumberText, PlainDecimalsWithAPointAndNoTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {0.05, "0.05"},
      {-12.5, "-12.5"},
      {0, "0"},
      {-0.0, "0"},
      {1e-12, "0"},
      {-1e-12, "0"},
      {-1e-5, "-0.00001"},
      {123456.789, "123456.789"},
      {1e20, "100000000000000000000"},
      {0.1 + 0.2, "0.3"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
}

// Only the final extension decides the format, in any letter case. A path with no extension, a
// dotted folder name, or a double extension such as ".qif.txt" gives no format.
TEST(ResultsFormats, ByExtensionWhateverItsCase) {
  const std::pair<const char*, std::optional<ResultsFormat>> cases[] = {
      {"r.qif", ResultsFormat::kQif},   {"R.QIF", ResultsFormat::kQif},
      {"a/b.csv", ResultsFormat::kCsv}, {"x.Json", ResultsFormat::kJson},
      {"r.xml", std::nullopt},          {"r", std::nullopt},
      {"dir.csv/r", std::nullopt},      {"r.qif.txt", std::nullopt},
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(FormatOfPath(path), format) << path;
}

// Each case writes one file. Each validator runs once over the whole list, and every file must
// appear as valid in both outputs.
TEST_F(ResultsFilesTest, QifOfEveryKindOfRunValidatesWithBothSchemaReaders) {
  RunResults everything = TargetRun();
  // Adds the unknown run's points and a cylinder feature to a target run, so one document carries
  // every section.
  everything.points = UnknownRun().points;
  everything.feature = Feature(FeatureKind::kCylinder, 10);
  RunResults inch = TargetRun();
  inch.run.inch = true;
  const std::pair<const char*, RunResults> cases[] = {
      {"target", TargetRun()},
      {"unknown", UnknownRun()},
      {"circle", InspectionRun(FeatureKind::kCircle, 4)},
      {"plane", InspectionRun(FeatureKind::kPlane, 2)},
      {"sphere", InspectionRun(FeatureKind::kSphere, 7)},
      {"cylinder", InspectionRun(FeatureKind::kCylinder, 10)},
      {"cone", InspectionRun(FeatureKind::kCone, 13)},
      {"line", InspectionRun(FeatureKind::kLine, 3)},
      {"everything", everything},
      {"inch", inch},
  };
  std::vector<std::string> paths;
  for (const auto& [name, results] : cases) paths.push_back(Written(results, name + ".qif"s));
  const auto xmllint = kenvar::testing::XmllintQif(paths);
  const auto xerces = kenvar::testing::XercesQif(paths);
  EXPECT_EQ(xmllint.status, 0) << xmllint.output;
  EXPECT_EQ(xerces.status, 0) << xerces.output;
  for (const std::string& path : paths) {
    EXPECT_NE(xmllint.output.find(path + " validates"), std::string::npos) << xmllint.output;
    EXPECT_NE(xerces.output.find(path + ": valid"), std::string::npos) << xerces.output;
  }
}

TEST_F(ResultsFilesTest, SchemaReadersRefuseADocumentThatBreaksTheSchema) {
  const std::string good = Written(TargetRun(), "good.qif");
  std::string text = Slurp(good);
  // Renames the first Location element, both its opening and closing tag (10 and 11 characters).
  // The document stays well formed but breaks the schema, so both readers must reject it.
  text.replace(text.find("<Location>"), 10, "<Place>");
  text.replace(text.find("</Location>"), 11, "</Place>");
  const std::string bad = (folder_ / "bad.qif").string();
  std::ofstream(bad) << text;
  EXPECT_NE(kenvar::testing::XmllintQif({bad}).status, 0);
  EXPECT_NE(kenvar::testing::XercesQif({bad}).status, 0);
}

TEST_F(ResultsFilesTest, QifReadBackHoldsEveryTargetsDeviationStatusAndTheRun) {
  const RunResults results = TargetRun();
  const QifReadBack qif(Written(results, "r.qif"));
  ASSERT_TRUE(qif.Parsed());
  const std::string measurements =
      "//q:CharacteristicMeasurements/q:PointProfileCharacteristicMeasurement";
  // The i-th value, status, nominal and actual are checked against the i-th pair, so the writer
  // must keep the pairs' order.
  const auto values = qif.Texts(measurements + "/q:Value");
  const auto statuses = qif.Texts(measurements + "/q:Status/q:CharacteristicStatusEnum");
  const auto nominals = qif.Texts("//q:PointFeatureNominal/q:Location");
  const auto actuals = qif.Texts("//q:PointFeatureMeasurement/q:Location");
  ASSERT_EQ(values.size(), results.pairs.size());
  ASSERT_EQ(statuses.size(), results.pairs.size());
  for (std::size_t i = 0; i < results.pairs.size(); ++i) {
    const TargetPair& pair = results.pairs[i];
    EXPECT_DOUBLE_EQ(Number(values[i]), pair.deviation);
    EXPECT_EQ(statuses[i], pair.InTolerance() ? "PASS" : "FAIL");
    EXPECT_EQ(nominals[i], NumberText(pair.nominal[0]) + " " + NumberText(pair.nominal[1]) + " " +
                               NumberText(pair.nominal[2]));
    EXPECT_EQ(actuals[i], NumberText(pair.actual[0]) + " " + NumberText(pair.actual[1]) + " " +
                              NumberText(pair.actual[2]));
  }
  EXPECT_EQ(qif.Text("//q:MeasurementResults/q:InspectionStatus/q:InspectionStatusEnum"), "FAIL");
  EXPECT_EQ(qif.Text("//q:FileUnits/q:PrimaryUnits/q:LinearUnit/q:UnitName"), "mm");
  EXPECT_EQ(qif.Text("//q:MeasurementResults/q:ThisResultsInstanceQPId"), results.run.id);
  EXPECT_EQ(qif.Text("//q:AttributeStr[@name='PartProgram']/@value"), kAwkwardText);
  EXPECT_EQ(qif.Text("//q:AttributeStr[@name='OperatorId']/@value"), results.run.operator_id);
  // idMax must equal the number of elements that carry an id attribute.
  EXPECT_EQ(qif.Text("/q:QIFDocument/@idMax"), std::to_string(qif.Texts("//*[@id]").size()));
}

TEST_F(ResultsFilesTest, QifOfAFeatureHoldsItsSizeAndFormAndOfAScanItsPoints) {
  RunResults results = InspectionRun(FeatureKind::kCircle, 4);
  results.points = UnknownRun().points;
  const QifReadBack qif(Written(results, "feature.qif"));
  // The fixture's circle run as NumberText prints it; for example, the z of 20 appears without
  // decimals.
  EXPECT_EQ(qif.Text("//q:CircleFeatureMeasurement/q:Diameter"), "40.0216");
  EXPECT_EQ(qif.Text("//q:CircleFeatureMeasurement/q:Location"), "200.0003 99.9999 20");
  EXPECT_EQ(qif.Text("//q:CircleFeatureItem/q:FeatureName"), "CIR1");
  EXPECT_EQ(qif.Text("//q:DiameterCharacteristicMeasurement/q:Status/*"), "FAIL");
  EXPECT_EQ(qif.Text("//q:CircularityCharacteristicMeasurement/q:Value"), "0.0012");
  EXPECT_EQ(qif.Text("//q:CircularityCharacteristicMeasurement/q:Status/*"), "PASS");
  EXPECT_EQ(qif.Text("//q:CircularityCharacteristicDefinition/q:ToleranceValue"), "0.005");
  // The unknown run's three points, written as one flat list of x y z triples.
  EXPECT_EQ(qif.Text("//q:MeasuredPointSet/@count"), "3");
  EXPECT_EQ(qif.Text("//q:MeasuredPointSet/q:Points"), "10 20 0.0004 15 20 -0.0002 20 20 0");
}

// A C++ locale whose decimal separator is a comma, as many operators have.
struct CommaDecimals : std::numpunct<char> {
  // Installed below as the global C++ locale to check that the writer still puts a point in its
  // numbers.
  char do_decimal_point() const override { return ','; }
};

TEST_F(ResultsFilesTest, CsvHasOneRowPerCharacteristicWithPointDecimalsWhateverTheLocale) {
  // The old locale is restored right after the write and before parsing, so only the writer runs
  // under the comma locale.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  RunResults results = TargetRun();
  results.feature = Feature(FeatureKind::kCircle, 4);
  results.feature->name = kAwkwardText;
  const std::string text = Slurp(Written(results, "r.csv"));
  std::locale::global(before);
  const auto rows = ParseCsv(text);
  const auto expected = Characteristics(results);
  // One row per characteristic, plus the header row.
  ASSERT_EQ(rows.size(), expected.size() + 1);
  EXPECT_EQ(text.substr(0, kCsvHeader.size()), kCsvHeader);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& row = rows[i + 1];
    const Characteristic& c = expected[i];
    // Twelve columns per row; column 1 is not checked here.
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row[0], results.run.id);
    EXPECT_EQ(row[2], kAwkwardText);
    EXPECT_EQ(row[3], results.run.operator_id);
    EXPECT_EQ(row[4], c.name);
    EXPECT_EQ(row[5], c.nominal ? NumberText(*c.nominal) : "");
    EXPECT_EQ(row[6], c.actual ? NumberText(*c.actual) : "");
    EXPECT_DOUBLE_EQ(Number(row[7]), c.deviation);
    EXPECT_DOUBLE_EQ(Number(row[8]), c.lower_tol);
    EXPECT_DOUBLE_EQ(Number(row[9]), c.upper_tol);
    EXPECT_EQ(row[10], c.pass ? "PASS" : "FAIL");
    EXPECT_EQ(row[11], c.angular ? "degree" : "mm");
  }
  // rows[3] is the third pair's DS row, which fails; rows[4] starts the feature's rows, named
  // after the feature.
  EXPECT_EQ(rows[3][4], "3 DS");
  EXPECT_EQ(rows[3][10], "FAIL");
  EXPECT_EQ(rows[4][4], std::string(kAwkwardText) + " X");
  // Cells carry no padding: no blank ever comes before a comma.
  EXPECT_EQ(text.find(" ,"), std::string::npos);
}

TEST_F(ResultsFilesTest, JsonReadsBackToTheSameRunPairsPointsAndFeature) {
  RunResults results = TargetRun();
  results.points = UnknownRun().points;
  results.feature = Feature(FeatureKind::kCircle, 4);
  const auto json = nlohmann::json::parse(Slurp(Written(results, "r.json")));
  EXPECT_EQ(json["format"], "kenvar results");
  EXPECT_EQ(json["run"]["part"], kAwkwardText);
  EXPECT_EQ(json["run"]["operatorId"], results.run.operator_id);
  EXPECT_EQ(json["run"]["units"], "mm");
  EXPECT_EQ(json["run"]["status"], "FAIL");
  ASSERT_EQ(json["pairs"].size(), results.pairs.size());
  for (std::size_t i = 0; i < results.pairs.size(); ++i) {
    const auto& pair = json["pairs"][i];
    // Doubles are compared exactly, so the JSON numbers read back to the very same values.
    EXPECT_EQ(pair["deviation"].get<double>(), results.pairs[i].deviation);
    EXPECT_EQ(pair["actual"].get<Point3>(), results.pairs[i].actual);
    EXPECT_EQ(pair["status"], results.pairs[i].InTolerance() ? "PASS" : "FAIL");
  }
  EXPECT_EQ(json["points"].get<std::vector<Point3>>(), results.points);
  EXPECT_EQ(json["feature"]["kind"], "circle");
  // Row 6 of the circle feature is its diameter, DI, with the same 40.0216 as in the QIF document.
  EXPECT_EQ(json["feature"]["rows"][6]["row"], "DI");
  EXPECT_EQ(json["feature"]["rows"][6]["actual"].get<double>(), 40.0216);
  EXPECT_EQ(json["characteristics"].size(), Characteristics(results).size());
  // The last characteristic is the form row, which has no nominal, so that field is null.
  EXPECT_TRUE(json["characteristics"].back()["nominal"].is_null());  // the form row
}

TEST_F(ResultsFilesTest, InchRunsCarryInchUnitsInEveryFormat) {
  RunResults results = TargetRun();
  results.run.inch = true;
  EXPECT_EQ(QifReadBack(Written(results, "r.qif"))
                .Text("//q:FileUnits/q:PrimaryUnits/q:LinearUnit/q:UnitName"),
            "inch");
  EXPECT_EQ(ParseCsv(Slurp(Written(results, "r.csv")))[1][11], "inch");
  EXPECT_EQ(nlohmann::json::parse(Slurp(Written(results, "r.json")))["run"]["units"], "inch");
}

TEST_F(ResultsFilesTest, AResultsFileIsReplacedWholeButAFileOfAnotherKindIsLeftAlone) {
  for (const char* name : {"r.qif", "r.csv", "r.json"}) {
    SCOPED_TRACE(name);
    const std::string path = (folder_ / name).string();
    // Writes a file of the same name whose content is not results. Mode 0640 is set so the later
    // check can tell whether the replacement kept it.
    std::ofstream(path) << "1,2,3\nnot results\n";
    ::chmod(path.c_str(), 0640);
    // Without the third argument the write is refused and the content stays as it was; passing
    // true overwrites it.
    EXPECT_NE(WriteResultsFile(path, TargetRun()), "");
    EXPECT_EQ(Slurp(path), "1,2,3\nnot results\n");
    EXPECT_EQ(WriteResultsFile(path, TargetRun(), true), "");  // the operator agreed
    const std::string first = Slurp(path);
    // After the forced write the file is seen as a results file of its own kind, so the next write
    // replaces it without asking.
    EXPECT_EQ(ExistingFileAt(path, *FormatOfPath(path)), ExistingFile::kSameKind);
    EXPECT_EQ(WriteResultsFile(path, UnknownRun()), "");  // the same kind: replaced
    EXPECT_NE(Slurp(path), first);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // the file keeps its mode
  }
  std::size_t entries = 0;
  // Exactly three entries after all the writes means no temporary file was left behind.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 3u);  // no temporary file left beside them
}

TEST_F(ResultsFilesTest, SeveralRunsShareOneCsvHeaderOrOneJsonArrayAndNoQifDocument) {
  const std::vector<RunResults> runs = {TargetRun(), InspectionRun()};
  // Two runs in CSV: one header, then the target run's three rows, then the inspection feature's
  // rows.
  const std::string csv = *ResultsText(runs, ResultsFormat::kCsv);
  const auto rows = ParseCsv(csv);
  ASSERT_EQ(rows.size(), 1 + 3 + InspectionRun().feature->rows.size());
  // Searching from index 1 skips the header at the start, so any second copy would be found.
  EXPECT_EQ(csv.find(kCsvHeader, 1), std::string::npos);  // the header once
  EXPECT_EQ(rows[1][4], "1 DS");
  EXPECT_EQ(rows.back()[4], "CIR1 RO");
  const auto json = nlohmann::json::parse(*ResultsText(runs, ResultsFormat::kJson));
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[1]["run"]["kind"], "inspection");
  // Each element of the array is exactly the single run's own JSON document.
  EXPECT_EQ(json[1], nlohmann::json::parse(JsonText(runs[1])));
  // QIF has no text for several runs, so ResultsText returns an empty optional.
  EXPECT_FALSE(ResultsText(runs, ResultsFormat::kQif));
  // A file of several runs is replaced by the next export; a QIF one is refused.
  const std::string path = (folder_ / "part.json").string();
  EXPECT_EQ(WriteResultsFile(path, runs), "");
  EXPECT_EQ(ExistingFileAt(path, ResultsFormat::kJson), ExistingFile::kSameKind);
  // Writing one run over the two-run file needs no confirmation, since the file is of the same
  // kind.
  EXPECT_EQ(WriteResultsFile(path, std::span(runs).first(1)), "");
  // Several runs written to a .qif path are refused, and no file is created.
  EXPECT_NE(WriteResultsFile((folder_ / "part.qif").string(), runs), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "part.qif"));
}

TEST_F(ResultsFilesTest, AWriteThatCannotHappenSaysWhyAndLeavesNothing) {
  // Both fail with a message and create nothing: a folder that does not exist, and an extension
  // with no format.
  const std::string missing = (folder_ / "no" / "r.csv").string();
  EXPECT_NE(WriteResultsFile(missing, TargetRun()), "");
  EXPECT_NE(WriteResultsFile((folder_ / "r.txt").string(), TargetRun()), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "r.txt"));
}

}  // namespace
}  // namespace kenvar::results
