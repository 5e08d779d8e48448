// The operator's report defaults and the identification history in the
// settings store.
#include "report/report_defaults.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/reg_entry.h"
#include "report_fixture.h"

namespace kenvar::report {
namespace {

// KENVAR_REGISTRY points each test at its own settings store, so stored history and headings never
// carry over between tests.
class ReportDefaultsTest : public testing::TempRegistry {};

// Builds "Part 0" to "Part <count-1>" in that order, standing for a history with the newest first.
std::vector<std::string> Numbered(int count, const std::string& prefix = "Part ") {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(prefix + std::to_string(i));
  return entries;
}

// Twenty-one entries already fill the history. A new id goes to the front and the last entry is
// dropped, so the size stays at kIdHistorySize.
TEST_F(ReportDefaultsTest, HistoryKeepsTheNewestTwentyOne) {
  std::vector<std::string> entries = Numbered(21);
  EXPECT_TRUE(AddToIdHistory(entries, "Bracket 7"));
  ASSERT_EQ(entries.size(), kIdHistorySize);
  EXPECT_EQ(entries.front(), "Bracket 7");
  EXPECT_EQ(entries.back(), "Part 19");  // "Part 20", the oldest, made room
}

// An id already present returns false and leaves the order alone. The match is case-sensitive, so
// "part 3" counts as new and goes to the front.
TEST_F(ReportDefaultsTest, KnownIdKeepsItsPlace) {
  std::vector<std::string> entries = Numbered(5);
  EXPECT_FALSE(AddToIdHistory(entries, "Part 3"));
  EXPECT_EQ(entries, Numbered(5));
  EXPECT_TRUE(AddToIdHistory(entries, "part 3"));  // compared exactly
  EXPECT_EQ(entries.front(), "part 3");
}

// Entry i is stored as a two-digit MRU value under Common\ISData, and loading reads the same order
// back.
TEST_F(ReportDefaultsTest, HistoryRoundTripsAsMruValues) {
  std::vector<std::string> entries = Numbered(3);
  StoreIdHistory(entries);
  platform::RegEntry entry;
  entry.OpenKey("Common\\ISData");
  EXPECT_EQ(entry.GetString("MRU00"), "Part 0");
  EXPECT_EQ(entry.GetString("MRU02"), "Part 2");
  EXPECT_EQ(LoadIdHistory(), entries);
}

// The cut counts characters, not bytes: 74 'a's plus two two-byte é's make 76 characters, so one é
// is dropped whole rather than split in half.
TEST_F(ReportDefaultsTest, LoadedEntriesAreCutTo75Characters) {
  platform::RegEntry entry;
  entry.CreateKey("Common\\ISData");
  entry.SetString("MRU00", std::string(80, 'x'));
  entry.SetString("MRU01", std::string(74, 'a') + "\xC3\xA9\xC3\xA9");  // é é
  const auto entries = LoadIdHistory();
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0], std::string(75, 'x'));
  EXPECT_EQ(entries[1], std::string(74, 'a') + "\xC3\xA9");
}

// The third flag reads back only when the second is set: {true,false,true} loads column_titles as
// false, while {false,true,true} loads it as true.
TEST_F(ReportDefaultsTest, HeadingsRoundTripAndColumnTitlesNeedValues) {
  EXPECT_FALSE(LoadHeadingDefaults("Users\\Op").id_data);  // nothing stored yet
  SaveHeadingDefaults("Users\\Op", {true, false, true});
  const HeadingDefaults loaded = LoadHeadingDefaults("Users\\Op");
  EXPECT_TRUE(loaded.id_data);
  EXPECT_FALSE(loaded.display_values);
  EXPECT_FALSE(loaded.column_titles);  // only offered with the values
  SaveHeadingDefaults("Users\\Op", {false, true, true});
  EXPECT_TRUE(LoadHeadingDefaults("Users\\Op").column_titles);
}

}  // namespace
}  // namespace kenvar::report
