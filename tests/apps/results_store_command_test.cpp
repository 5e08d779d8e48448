// The results database from the command line: every finished scan and
// inspection is stored (in the default SQLite file, the [Results] Database
// setting's or --db's database), kenvar results lists, shows, trends and
// exports them, on SQLite and on a private PostgreSQL server; a database
// that fails never fails the scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/kenvar_run.h"
#include "support/postgres_server.h"

namespace {

using kenvar::testing::KenvarRun;
using kenvar::testing::PostgresServer;
using kenvar::testing::Quoted;
using kenvar::testing::Slurp;

// The sample target file for every scan here; between scans only the cylinder radius handed to
// ScanTarget changes.
const std::string kTargets =
    std::string(KENVAR_SOURCE_DIR) + "/resources/samples/cylinder_targets.trg";

// Splits at each '\n' with std::getline, so a final newline adds no empty last element and an
// empty text gives an empty vector; a size therefore counts printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Text up to the first space, or the whole line when it has none, because find gives npos and
// substr then takes everything; the tests read a run id from a listed line this way.
std::string FirstWord(const std::string& line) {
  return line.substr(0, line.find(' '));
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Adds a target scan helper to the shared command fixture; each scan writes out.csv into the
// test's folder, so a later scan in the same test overwrites it.
class ResultsCommandTest : public kenvar::testing::KenvarCommandTest {
 protected:
  // A target scan of the sample targets on a cylinder of radius `radius`
  // (the first target's deviation is radius - 20).
  KenvarRun ScanTarget(const std::string& radius, const std::string& more = "") const {
    // `more` goes last so callers can append --db or other options; the band 0.05,0.05 is what the
    // trend's Cp and Cpk are measured against.
    return Kenvar("scan target --targets " + Quoted(kTargets) + " --output " +
                  Quoted((folder_ / "out.csv").string()) +
                  " --tol 0.05,0.05 --part 'plane:0,0,0,0,0,1;cylinder:200,100,0,0,0,1," + radius +
                  ",40' " + more);
  }
};

// Each case runs once on the default SQLite file and once with --db on PostgreSQL.
class StoredRunsTest : public ResultsCommandTest,
                       public ::testing::WithParamInterface<bool /* PostgreSQL */> {
 protected:
  // In the SQLite case db_ stays empty, so every command uses the default database; in the
  // PostgreSQL case each test gets a fresh database on the shared server, and db_ becomes " --db
  // URL", appended to every command.
  void SetUp() override {
    ResultsCommandTest::SetUp();
    if (!GetParam()) return;
    std::string why;
    PostgresServer* server = PostgresServer::Shared(why);
    // A missing server is a skip only when no PostgreSQL programs were found at all; if they exist
    // but no server could be had, the assertion below fails the test with the reason.
    if (server == nullptr && PostgresServer::BinFolder().empty()) GTEST_SKIP() << why;
    ASSERT_NE(server, nullptr) << why;
    db_ = " --db " + Quoted(server->NewDatabase());
  }

  // db_ follows the arguments, so on PostgreSQL every results command reads the same database the
  // scans wrote to.
  KenvarRun Results(const std::string& args) const { return Kenvar("results " + args + db_); }

  std::string db_;
};

// A false parameter runs a case as Sqlite and a true one as Postgres; the lambda gives the
// instances those names.
INSTANTIATE_TEST_SUITE_P(Engines, StoredRunsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Postgres" : "Sqlite"; });

TEST_P(StoredRunsTest, ThreeScansOfOnePartTrendWithStatisticsAndChart) {
  // These radii put the first target's deviation near +0.01, -0.02 and +0.03, all inside the ±0.05
  // band, so each run passes.
  for (const char* radius : {"20.01", "19.98", "20.03"}) {
    const KenvarRun scan = ScanTarget(radius, db_);
    ASSERT_EQ(scan.status, 0) << scan.err;
    // A scan whose store failed still exits 0, so only the absence of "not stored" shows that it
    // was kept.
    EXPECT_FALSE(Contains(scan.err, "not stored")) << scan.err;
  }
  if (db_.empty()) {
    // The default SQLite file appears under the test folder only when no --db is given.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data/kenvar/results.sqlite"));
  }
  const KenvarRun list = Results("list");
  ASSERT_EQ(list.status, 0) << list.err;
  const auto runs = Lines(list.out);
  // The list prints one line per stored run and no header, so there are exactly three lines.
  ASSERT_EQ(runs.size(), 3u) << list.out;
  for (const auto& line : runs) EXPECT_TRUE(Contains(line, "  PASS  target scan  PartProgram"));

  const std::string png = (folder_ / "trend.png").string();
  const KenvarRun trend = Results("trend '1 DS' --plot " + Quoted(png));
  ASSERT_EQ(trend.status, 0) << trend.err;
  const auto lines = Lines(trend.out);
  // The first trend line comes before the runs, the next three are the runs, and the statistics
  // follow, so there are at least four lines.
  ASSERT_GE(lines.size(), 4u) << trend.out;
  // The deviations in the order the runs finished, as the report printed them.
  const char* deviations[] = {"0.0097  PASS", "-0.0203  PASS", "0.0297  PASS"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Trend rows are expected in the list's order: row i + 1 carries the id of the i-th listed run
    // and ends with its rounded deviation and verdict.
    EXPECT_TRUE(Contains(lines[i + 1], FirstWord(runs[i]))) << trend.out;
    EXPECT_TRUE(lines[i + 1].ends_with(deviations[i])) << lines[i + 1];
  }
  // The simulated touches' deviations unrounded give mean 0.006392 and
  // s 0.025166; Cp 0.1 / 6s, Cpk (0.05 - mean) / 3s.
  for (const char* figure : {"runs                         3", "mean                  0.006392",
                             "standard deviation    0.025166", "Cp                        0.66",
                             "Cpk                       0.58"}) {
    // With s = 0.025166, Cp = 0.1 / 0.150996 ≈ 0.66 and Cpk = 0.043608 / 0.075498 ≈ 0.58; each
    // figure is matched with the padding the report prints.
    EXPECT_TRUE(Contains(trend.out, figure)) << figure << "\n" << trend.out;
  }
  // The file must begin with the PNG signature, so --plot picked the format from the .png
  // extension.
  EXPECT_TRUE(Slurp(png).starts_with("\x89PNG\r\n"));
  const std::string pdf = (folder_ / "trend.pdf").string();
  // The same trend, limited to the last two runs of part PartProgram and plotted as PDF because of
  // the .pdf extension.
  ASSERT_EQ(Results("trend '1 DS' --last 2 --part PartProgram --plot " + Quoted(pdf)).status, 0);
  EXPECT_TRUE(Slurp(pdf).starts_with("%PDF-"));
}

TEST_P(StoredRunsTest, EveryKindOfRunExportsAsItsOwnResultsFile) {
  const std::string unknown =
      "scan unknown --start 10,20,0 --normal 0,0,1 --end 60,20,0 --increment 5 --output " +
      Quoted((folder_ / "edge.csv").string());
  const std::string inspect = "inspect --feature circle --nominal DI=40 --tol DI=0.0001";
  const std::string commands[] = {unknown, inspect};
  // The written and exported paths are reused for both commands, so each comparison checks the run
  // just stored.
  for (const std::string extension : {"json", "qif", "csv"}) {
    SCOPED_TRACE(extension);
    const std::string written = (folder_ / ("run." + extension)).string();
    const std::string exported = (folder_ / ("export." + extension)).string();
    for (const std::string& command : {commands[0], commands[1]}) {
      const KenvarRun run = Kenvar(command + " --results " + Quoted(written) + db_);
      ASSERT_EQ(run.status, 0) << run.err;
      // The last listed line is taken as the run just stored, and its first word is the id that
      // export needs.
      const std::string id = FirstWord(Lines(Results("list").out).back());
      const KenvarRun exporting = Results("export " + id + " --to " + Quoted(exported));
      ASSERT_EQ(exporting.status, 0) << exporting.err;
      // The export must match, byte for byte, the results file the command itself wrote with
      // --results.
      EXPECT_EQ(Slurp(exported), Slurp(written)) << command;
    }
  }
  // After the loops, the newest run is the inspection written as csv.
  const KenvarRun shown = Results("show " + FirstWord(Lines(Results("list").out).back()));
  EXPECT_TRUE(Contains(shown.out, "kind         inspection")) << shown.out;
  EXPECT_TRUE(Contains(shown.out, "_CIRC1 DI")) << shown.out;
  // A diameter tolerance of 0.0001 is expected to fail the inspection, so filtering by fail status
  // must list it.
  EXPECT_TRUE(Contains(Results("list --status fail").out, "inspection"));
}

TEST_P(StoredRunsTest, APartsRunsExportToOneFile) {
  ASSERT_EQ(ScanTarget("20.01", db_).status, 0);
  ASSERT_EQ(ScanTarget("20.02", db_).status, 0);
  const std::string csv = (folder_ / "part.csv").string();
  // Without a run id, --part gathers every stored run of that part into one file.
  ASSERT_EQ(Results("export --part PartProgram --to " + Quoted(csv)).status, 0);
  const auto rows = Lines(Slurp(csv));
  EXPECT_EQ(rows.size(), 1 + 2 * 8u);  // a header, then eight targets a run
  const std::string json = (folder_ / "part.json").string();
  ASSERT_EQ(Results("export --part PartProgram --to " + Quoted(json)).status, 0);
  // For JSON the runs go into one array, and its first object starts with the format marker.
  EXPECT_TRUE(Slurp(json).starts_with("[{\"format\":\"kenvar results\""));
  ASSERT_EQ(Results("export --part PartProgram --to " + Quoted(json)).status, 0);  // replaced
}

TEST_F(ResultsCommandTest, AFailedStoreKeepsTheScanAndSaysWhy) {
  const std::string notes = Write("notes.sqlite", "measure twice, cut once\n");
  struct Case {
    std::string db;
    std::vector<std::string> says;
  };
  // Three ways for the store to fail: a text file that is not a database, a path whose folder does
  // not exist, and a PostgreSQL URL whose socket folder has no server; each must report why on
  // standard error while the scan still succeeds.
  const Case cases[] = {
      {"sqlite:" + notes, {"not stored in sqlite:" + notes, "file is not a database"}},
      {"sqlite:" + (folder_ / "no/such/folder/r.sqlite").string(), {"unable to open"}},
      {"postgresql://kenvar:secret@/nowhere?host=" + (folder_ / "no-server").string(),
       {"not stored in postgresql://kenvar:***@/nowhere", "No such file"}},
  };
  for (const auto& [db, says] : cases) {
    SCOPED_TRACE(db);
    // Removing the output first means the exists check proves that this case's scan wrote it.
    std::filesystem::remove(folder_ / "out.csv");
    const KenvarRun scan = ScanTarget("20", "--db " + Quoted(db));
    EXPECT_EQ(scan.status, 0) << scan.err;
    EXPECT_TRUE(std::filesystem::exists(folder_ / "out.csv"));
    EXPECT_TRUE(Contains(scan.out, "instructions:"));
    for (const auto& text : says) EXPECT_TRUE(Contains(scan.err, text)) << scan.err;
    // The password in the URL must appear masked in the message, never as given.
    EXPECT_FALSE(Contains(scan.err, "secret")) << scan.err;
  }
  // The text file that was not a database is left exactly as it was.
  EXPECT_EQ(Slurp(notes), "measure twice, cut once\n");
}

TEST_F(ResultsCommandTest, AServerThatHasGoneKeepsTheScan) {
  std::string why;
  PostgresServer* server = PostgresServer::Shared(why);
  if (server == nullptr && PostgresServer::BinFolder().empty()) GTEST_SKIP() << why;
  ASSERT_NE(server, nullptr) << why;
  const std::string db = server->NewDatabase();
  ASSERT_EQ(ScanTarget("20", "--db " + Quoted(db)).status, 0);
  // Stopping the shared server between two scans makes the second store fail.
  ASSERT_TRUE(server->Stop());
  const KenvarRun scan = ScanTarget("20", "--db " + Quoted(db));
  // The server is restarted before the expectations, so it is running for later tests even when
  // one of them fails.
  ASSERT_TRUE(server->Restart());
  EXPECT_EQ(scan.status, 0) << scan.err;
  const auto said = Lines(scan.err);
  ASSERT_EQ(said.size(), 1u) << scan.err;  // the server's words on one line
  EXPECT_TRUE(said[0].starts_with("kenvar scan target: the results were not stored in postgresql:"))
      << scan.err;
  // Only the first scan reached the database, so the list shows one run.
  EXPECT_EQ(Lines(Kenvar("results list --db " + Quoted(db)).out).size(), 1u);
}

TEST_F(ResultsCommandTest, TheSettingNamesTheDatabase) {
  const std::string shop = (folder_ / "shop.sqlite").string();
  // The setting file in the test folder points the default database at shop.sqlite.
  Write("registry.ini", "[Results]\nDatabase=sqlite:" + shop + "\n");
  ASSERT_EQ(ScanTarget("20").status, 0);
  // The one scan is found both without --db and with the setting's URL given explicitly.
  EXPECT_EQ(Lines(Kenvar("results list").out).size(), 1u);
  EXPECT_EQ(Lines(Kenvar("results list --db " + Quoted("sqlite:" + shop)).out).size(), 1u);
  // While the setting is in force, the default file is never created.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/kenvar/results.sqlite"));
}

TEST_F(ResultsCommandTest, UsageErrorsExitTwoAndAMissingDatabaseOne) {
  // Exit 2 for anything wrong on the command line itself, including an unsupported database scheme
  // and a --db value with no scheme; exit 1 when the database cannot be opened.
  const std::pair<std::string, int> cases[] = {
      {"results", 2},
      {"results tally", 2},
      {"results list --status maybe", 2},
      {"results list --since yesterday", 2},
      {"results list --db mysql://x/y", 2},
      {"results show", 2},
      {"results trend", 2},
      {"results trend '1 DS' --last 0", 2},
      {"results trend '1 DS' --plot t.svg", 2},
      {"results export --to e.csv", 2},
      {"results export R --part P --to e.csv", 2},
      {"results export R", 2},
      {"results export R --to e.txt", 2},
      {"results export --part P --to e.qif", 2},
      {"scan target --targets t --output o --db nowhere", 2},
      {"inspect --feature circle --db nowhere", 2},
      {"results list --db sqlite:" + (folder_ / "none.sqlite").string(), 1},
      {"results list", 1},  // no run stored yet: no default database either
  };
  for (const auto& [args, status] : cases) {
    SCOPED_TRACE(args);
    const KenvarRun run = Kenvar(args);
    EXPECT_EQ(run.status, status) << run.err;
    const char* says = status == 2 ? "usage: kenvar" : "cannot open the results database";
    EXPECT_TRUE(Contains(run.err, says)) << run.err;
  }
  // Listing a SQLite file that is not there must not create it.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "none.sqlite"));
  // This first scan creates the default database, so the lookups below reach it.
  ASSERT_EQ(ScanTarget("20").status, 0);
  const KenvarRun missing = Kenvar("results show ffffffff");
  // An unknown id opens the database but finds no run, which exits 1.
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Contains(missing.err, "no stored run ffffffff")) << missing.err;
  const KenvarRun none = Kenvar("results trend 'X DI'");
  // A characteristic that no run has is not an error: exit 0, with the message on standard output.
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(Contains(none.out, "no stored run has the characteristic \"X DI\"")) << none.out;
}

}  // namespace
