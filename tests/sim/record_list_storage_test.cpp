// The command list's flat storage: records placed in the middle of the order,
// keys found and turned into text, texts kept in blocks, across chunk and
// block boundaries and after Clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/feature/record_list.h"

namespace kenvar::sim {
namespace {

// The texts (or keys) of the records, walked from the first.
std::vector<std::string> Walk(RecordList& list,
                              std::string host::Record::*field = &host::Record::text) {
  // The cursor is reset first, so a walk always starts from the first record whatever earlier
  // calls did.
  std::vector<std::string> values;
  host::Record record;
  list.Reset();
  while (list.Next(record)) values.push_back(record.*field);
  return values;
}

std::vector<std::string> Keys(RecordList& list) {
  return Walk(list, &host::Record::key);
}

// Each case starts from "a", "b", "c" (keys 1, 2, 3) and inserts "x" before
// a key.
struct InsertCase {
  const char* name;
  long before;
  std::vector<std::string> order;
};

class RecordListInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(RecordListInsert, PlacesTheRecordBeforeItsKeyOrAtTheEnd) {
  RecordList list;
  for (const char* text : {"a", "b", "c"}) list.Append(0, text, host::kRecordSendable);
  // Keys are issued in sequence, so after 1, 2 and 3 the new key is 4 wherever the record lands.
  // The flags 8 are stored as given.
  const long key = list.InsertBefore(GetParam().before, host::kRecordTypeMove, "x", 8);
  EXPECT_EQ(key, 4);
  EXPECT_EQ(Walk(list), GetParam().order);
  ASSERT_NE(list.Find("4"), nullptr);
  EXPECT_EQ(list.Find("4")->type, host::kRecordTypeMove);
  EXPECT_EQ(list.Find("4")->record.flags, 8);
  EXPECT_EQ(list.Find("4")->record.text.View(), "x");
}

// A key of zero, a negative key or an unused key puts the record at the end.
INSTANTIATE_TEST_SUITE_P(Keys, RecordListInsert,
                         ::testing::Values(InsertCase{"BeforeFirst", 1, {"x", "a", "b", "c"}},
                                           InsertCase{"InTheMiddle", 2, {"a", "x", "b", "c"}},
                                           InsertCase{"BeforeLast", 3, {"a", "b", "x", "c"}},
                                           InsertCase{"MissingKey", 99, {"a", "b", "c", "x"}},
                                           InsertCase{"KeyZero", 0, {"a", "b", "c", "x"}},
                                           InsertCase{"NegativeKey", -2, {"a", "b", "c", "x"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordListStorage, KeysAreNumbersAsTextAndOnlyWholeNumbersFindThem) {
  RecordList list;
  list.Append(0, "a", 0);
  list.Append(0, "b", 0);
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"1", "2"}));
  // Only an exact decimal key text finds a record. Zero, an unused number, a sign, a leading
  // space, a trailing letter and a word all miss.
  for (const char* missing : {"", "0", "3", "-1", "1x", " 1", "+1", "one"}) {
    EXPECT_EQ(list.Find(std::string(missing)), nullptr) << missing;
  }
  EXPECT_EQ(list.Find("2")->record.text.View(), "b");
}

TEST(RecordListStorage, ClearNeverGivesAnOldKeyAgain) {
  RecordList list;
  list.Append(0, "a", 0);
  list.Append(0, "b", 0);
  list.Clear();
  EXPECT_EQ(list.Size(), 0U);
  EXPECT_EQ(list.Find("1"), nullptr);
  // Clear keeps the key counter, so the next key is 3. Old key 1 names nothing now, so "c" goes to
  // the end.
  EXPECT_EQ(list.InsertBefore(1, 0, "c", 0), 3);  // an old key: at the end
  // "d" goes before key 3, so the walk reads "d" then "c".
  EXPECT_EQ(list.InsertBefore(3, 0, "d", 0), 4);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"d", "c"}));
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"4", "3"}));
}

TEST(RecordListStorage, FlagsAndTextsChangedInPlaceAreWhatTheCursorReads) {
  RecordList list;
  list.Append(0, "a", host::kRecordSendable);
  list.Append(0, "b", host::kRecordSendable);
  host::Record record;
  // The cursor now stands on "a". Changes made through Find, including a longer replacement text,
  // must show in Current.
  ASSERT_TRUE(list.Next(record));
  list.Find("1")->record.flags |= host::kRecordDeleted;
  list.Find("1")->record.text = std::string("a replaced, longer than it was");
  list.Find("2")->target = {1, 2, 3};
  ASSERT_TRUE(list.Current(record));
  EXPECT_EQ(record, (host::Record{host::kRecordSendable | host::kRecordDeleted,
                                  "a replaced, longer than it was", "1"}));
  ASSERT_TRUE(list.Next(record));
  EXPECT_EQ(record.text, "b");
  EXPECT_EQ(list.Find("2")->target, (host::Vector3{1, 2, 3}));
}

// Once Next has failed, the cursor stands past the last record.
TEST(RecordListStorage, ACursorPastTheLastRecordMeetsRecordsInsertedBeforeNone) {
  RecordList list;
  list.Append(0, "a", 0);
  host::Record record;
  ASSERT_TRUE(list.Next(record));
  EXPECT_FALSE(list.Next(record));
  // A record inserted before key 1 lands behind the cursor, so Next never visits it. The missing
  // key 77 appends, which is the next record ahead.
  list.InsertBefore(1, 0, "before a", 0);  // behind the cursor
  list.InsertBefore(77, 0, "appended", 0);
  ASSERT_TRUE(list.Next(record));
  EXPECT_EQ(record.text, "appended");
  ASSERT_TRUE(list.Previous(record));
  EXPECT_EQ(record.text, "a");
  ASSERT_TRUE(list.Previous(record));
  EXPECT_EQ(record.text, "before a");
  // Previous on the first record returns false, and the following Next returns that first record
  // again.
  EXPECT_FALSE(list.Previous(record));
  ASSERT_TRUE(list.Next(record));
  EXPECT_EQ(record.text, "before a");
}

// Many chunks of records and blocks of text, with records placed between
// them and texts longer than a block.
TEST(RecordListStorage, AHugeListKeepsItsOrderKeysAndTexts) {
  RecordList list;
  constexpr long kRecords = 100'000;
  for (long n = 1; n <= kRecords; ++n) {
    // Append returns keys 1 to 100000 in order.
    ASSERT_EQ(list.Append(0, "VT " + std::to_string(n) + ",0,0,0,0,1,NV", 0), n);
  }
  // The text is three blocks long, so it cannot fit in a single block.
  const std::string long_text(3 * TextArena::kBlockSize, 'L');
  // Inserting before key 50000 places the record after key 49999. Once "after 1" also lands at
  // index 1, the long text sits at index 50000 and key 50000 at index 50001.
  const long inserted = list.InsertBefore(kRecords / 2, 1, long_text, 0);
  const long after = list.InsertBefore(2, 1, "after 1", 0);
  EXPECT_EQ(list.Size(), static_cast<std::size_t>(kRecords + 2));
  const auto texts = Walk(list);
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(kRecords + 2));
  EXPECT_EQ(texts[1], "after 1");
  EXPECT_EQ(texts[kRecords / 2], long_text);
  EXPECT_EQ(texts[kRecords / 2 + 1], "VT " + std::to_string(kRecords / 2) + ",0,0,0,0,1,NV");
  EXPECT_EQ(texts.back(), "VT " + std::to_string(kRecords) + ",0,0,0,0,1,NV");
  // Keys next to each other around 1024, plus 65537 and the first and last key, must each find
  // their own text.
  for (const long key : {1L, 1023L, 1024L, 1025L, 65'537L, kRecords}) {
    ASSERT_NE(list.Find(std::to_string(key)), nullptr) << key;
    EXPECT_EQ(list.Find(std::to_string(key))->record.text.View(),
              "VT " + std::to_string(key) + ",0,0,0,0,1,NV");
  }
  // Find also accepts the numeric key returned by InsertBefore, not only its text.
  EXPECT_EQ(list.Find(inserted)->record.text.View(), long_text);
  EXPECT_EQ(list.Find(after)->record.text.View(), "after 1");
}

}  // namespace
}  // namespace kenvar::sim
