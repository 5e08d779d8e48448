// The command list's cursor past the last record: a walk that reached the
// end goes on to records appended since (the finish appends its commands and
// then sends what remains), and never back to the ones it passed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/feature/record_list.h"

namespace kenvar::sim {
namespace {

std::vector<std::string> Walk(RecordList& list) {
  std::vector<std::string> texts;
  host::Record record;
  while (list.Next(record)) texts.push_back(record.text);
  return texts;
}

TEST(RecordListCursor, PastTheLastRecordWalksOnToRecordsAppendedLater) {
  RecordList list;
  list.Append(0, "a", host::kRecordSendable);
  list.Append(0, "b", host::kRecordSendable);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Walk(list), std::vector<std::string>{});
  list.Append(1, "c", host::kRecordSendable);
  list.Append(1, "d", host::kRecordSendable);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"c", "d"}));
  host::Record record;
  ASSERT_TRUE(list.Previous(record));
  EXPECT_EQ(record.text, "d");
  list.Reset();
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(RecordListCursor, AnEmptyListPassedByStaysBeforeItsFirstRecord) {
  RecordList list;
  EXPECT_EQ(Walk(list), std::vector<std::string>{});
  list.Append(0, "a", host::kRecordSendable);
  EXPECT_EQ(Walk(list), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace kenvar::sim
