// A run stored and read back is the run the report finished with: every
// export of it is the same text, whatever the engine; names with quotes
// and semicolons are kept as given; the list and lookups find what they should.
#include <gtest/gtest.h>

#include <algorithm>

#include "results/results_file.h"
#include "results/results_fixture.h"
#include "store/row_batch.h"
#include "store_fixture.h"

namespace kenvar::store::testing {
namespace {

using results::RunResults;
namespace fixture = results::testing;

class RunStoreTest : public StoreTest {};
KENVAR_ON_BOTH_ENGINES(RunStoreTest);

// Quotes, semicolons, SQL comments, backslashes, tabs and line breaks.
RunResults Hostile(RunResults run) {
  // Works on a copy and overwrites the text fields that identify the run, so the same fixture can
  // be stored both plain and hostile.
  run.run.id = "id'; DROP TABLE runs; --";
  run.run.part = "Part \"7\"; it's O'Brien's; DELETE FROM runs --";
  run.run.operator_id = "op\\1;\"'";
  run.run.machine = "CMM'; --";
  // Only runs that have a feature get the hostile feature name. The name also holds a literal
  // backslash-N and a newline.
  if (run.feature) run.feature->name = "C'IR;1\"\t\\N\n";
  return run;
}

TEST_P(RunStoreTest, EveryKindOfRunReadsBackAsStored) {
  RunResults inch = fixture::UnknownRun();
  inch.run.id = "inch";
  inch.run.inch = true;
  inch.run.plane = "ZX";
  inch.run.decimals = 5;
  inch.run.angular_decimals = 2;
  const std::vector<RunResults> runs = {fixture::TargetRun(), fixture::UnknownRun(),
                                        fixture::InspectionRun(), inch,
                                        Hostile(fixture::InspectionRun())};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    RunResults run = runs[i];
    // The first three fixtures get their index appended so their ids differ. The inch run and the
    // hostile run already have ids of their own.
    if (i < 3) run.run.id += std::to_string(i);
    // Storing and loading through separate Open calls means the run is read back from the
    // database, not from the object that stored it.
    Open()->Store(run);
    const auto back = Open()->Load(run.run.id);
    ASSERT_TRUE(back.has_value()) << run.run.id;
    // The round trip is judged through all three export texts, so every field that reaches JSON,
    // CSV or QIF must survive it.
    EXPECT_EQ(results::JsonText(*back), results::JsonText(run)) << run.run.id;
    EXPECT_EQ(results::CsvText(*back), results::CsvText(run)) << run.run.id;
    EXPECT_EQ(results::QifText(*back), results::QifText(run)) << run.run.id;
  }
  EXPECT_EQ(Open()->List({}).size(), runs.size());
}

TEST_P(RunStoreTest, HostileNamesAreFoundByThemselvesAndHarmNothing) {
  const RunResults run = Hostile(fixture::InspectionRun());
  auto store = Open();
  store->Store(run);
  store->Store(fixture::TargetRun());
  // The filter is given the hostile part name itself and must match only that run.
  const auto listed = store->List({.part = run.run.part});
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, run.run.id);
  EXPECT_EQ(listed[0].operator_id, run.run.operator_id);
  EXPECT_EQ(listed[0].machine, run.run.machine);
  EXPECT_EQ(store->List({}).size(), 2u);
  // Looks up the trend by the hostile feature name followed by " DI", together with the part. The
  // one stored run gives a deviation of 0.0216.
  const auto trend = store->Trend("C'IR;1\"\t\\N\n DI", run.run.part, std::nullopt);
  ASSERT_EQ(trend.size(), 1u);
  EXPECT_DOUBLE_EQ(trend[0].deviation, 0.0216);
}

TEST_P(RunStoreTest, ListFiltersByPartTimeAndStatus) {
  auto store = Open();
  store->Store(TargetRunOf("a", "2026-12-10T08:00:00", "bracket", 0.01));
  store->Store(TargetRunOf("b", "2026-12-11T09:30:00", "bracket", 0.09));
  store->Store(TargetRunOf("c", "2026-12-12T10:00:00", "flange", -0.02));
  store->Store(TargetRunOf("d", "2026-12-12T11:00:00", "bracket", 0.02));
  // Joins the listed ids into one string, so each expectation reads as the ids in list order, for
  // example abcd for all four.
  const auto ids = [&store](const RunFilter& filter) {
    std::string text;
    for (const auto& run : store->List(filter)) text += run.id;
    return text;
  };
  EXPECT_EQ(ids({}), "abcd");
  EXPECT_EQ(ids({.part = "bracket"}), "abd");
  // since keeps runs at or after the given time. The time may end at the day or at the minute, and
  // with the minute cut only run d, the last of that day, remains.
  EXPECT_EQ(ids({.since = "2026-12-11"}), "bcd");
  EXPECT_EQ(ids({.since = "2026-12-12T10:30"}), "d");
  // Run b, with a deviation of 0.09, is the only failing run, so pass = false lists b alone.
  EXPECT_EQ(ids({.pass = false}), "b");
  EXPECT_EQ(ids({.part = "bracket", .since = "2026-12-11", .pass = true}), "d");
  EXPECT_EQ(ids({.part = "nothing"}), "");
  const auto first = store->List({}).front();
  EXPECT_EQ(first.time, "2026-12-10T08:00:00");
  EXPECT_EQ(first.kind, "target scan");
  EXPECT_TRUE(first.pass);
  EXPECT_EQ(first.characteristics, 1);
}

TEST_P(RunStoreTest, RunsAreFoundByTheirIdOrAUniqueStartOfIt) {
  auto store = Open();
  store->Store(TargetRunOf("1d6192b9-aaaa", "2026-12-10T08:00:00", "p", 0));
  store->Store(TargetRunOf("1d6192b9-bbbb", "2026-12-10T08:00:01", "p", 0));
  store->Store(TargetRunOf("968bf0a6-cccc", "2026-12-10T08:00:02", "p", 0));
  EXPECT_EQ(store->Load("1d6192b9-bbbb")->run.id, "1d6192b9-bbbb");
  // Load takes a full id or a prefix that fits one run: 968b is unique, 1d61 fits two runs and
  // throws. An empty prefix or % finds nothing, so % does not act as a wildcard.
  EXPECT_EQ(store->Load("968b")->run.id, "968bf0a6-cccc");
  EXPECT_FALSE(store->Load("ffff").has_value());
  EXPECT_FALSE(store->Load("").has_value());
  EXPECT_FALSE(store->Load("%").has_value());
  EXPECT_THROW(store->Load("1d61"), StoreError);
  EXPECT_EQ(store->LoadPart("p").size(), 3u);
}

// "" when the texts are the same, else both around where they first differ
// (a long text whole says little).
std::string FirstDifference(const std::string& a, const std::string& b) {
  // std::mismatch over both ranges stops at the shorter text, so a text that is a prefix of the
  // other still counts as different.
  const auto [in_a, in_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (in_a == a.end() && in_b == b.end()) return {};
  // The window starts 80 characters before the first difference, clamped at 0, and takes 160
  // characters from each text at that offset. A difference at offset 30 shows both texts from 0.
  const auto from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(in_a - a.begin() - 80, 0));
  return a.substr(from, 160) + "\n  against\n" + b.substr(from, 160);
}

// Pairs, points and characteristics over several batches, the last one
// part-filled: each row reads back in its place, numbered without a gap.
TEST_P(RunStoreTest, ARunOfManyBatchesReadsBackInOrderWithItsPositions) {
  RunResults run = fixture::InspectionRun();
  run.run.id = "many";
  // kBatchValues / 16 is the number of pair rows one batch holds, so count is two full batches
  // plus 7 rows, and the last batch is only part-filled.
  const int count = 2 * static_cast<int>(kBatchValues / 16) + 7;  // a pair row has 16 values
  for (int i = 0; i < count; ++i) {
    const double x = 0.5 * i;
    const double deviation = 0.001 * (i % 7) - 0.003;
    run.pairs.push_back({i + 1,
                         {x, 2, 3},
                         {0, 0, 1},
                         {x, 2, 3 + deviation},
                         deviation,
                         0.002,
                         0.002,
                         i % 7 == 6 ? deviation - 0.002 : 0});
    run.points.push_back({x, -1 - x, 0.25 * i});
  }
  Open()->Store(run);
  const auto back = Open()->Load(run.run.id);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(FirstDifference(results::JsonText(*back), results::JsonText(run)), "");
  EXPECT_EQ(FirstDifference(results::CsvText(*back), results::CsvText(run)), "");
  auto store = Open();
  for (const char* table : {"pairs", "points", "characteristics"}) {
    const Value params[] = {run.run.id};
    const auto rows =
        store->Database().Run(std::string("SELECT count(*), min(position), max(position) FROM ") +
                                  table + " WHERE run_id = ?",
                              params);
    // Characteristics hold one row per pair plus the feature's own rows. The positions must then
    // run from 0 to expected - 1.
    const std::int64_t expected = table == std::string_view("characteristics")
                                      ? static_cast<std::int64_t>(count + run.feature->rows.size())
                                      : count;
    EXPECT_EQ(AsInteger(rows.at(0).at(0)), expected) << table;
    EXPECT_EQ(AsInteger(rows.at(0).at(1)), 0) << table;
    EXPECT_EQ(AsInteger(rows.at(0).at(2)), expected - 1) << table;
  }
}

TEST_P(RunStoreTest, ARunIdStoredTwiceIsRefusedAndTheFirstKept) {
  auto store = Open();
  store->Store(TargetRunOf("same", "2026-12-10T08:00:00", "p", 0.01));
  // A second run with the same id throws StoreError. The list still shows the first run's time,
  // and the store stays usable for a new id.
  EXPECT_THROW(store->Store(TargetRunOf("same", "2026-12-10T09:00:00", "p", 0.02)), StoreError);
  const auto runs = store->List({});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].time, "2026-12-10T08:00:00");
  store->Store(TargetRunOf("other", "2026-12-10T10:00:00", "p", 0.01));  // still usable
  EXPECT_EQ(store->List({}).size(), 2u);
}

}  // namespace
}  // namespace kenvar::store::testing
