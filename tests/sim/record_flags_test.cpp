// Flags the feature library gives records by how they were added, and the
// keyed operations on keys that name no record.
#include <gtest/gtest.h>

#include "sim/feature/feature_library_object.h"

namespace kenvar::sim {
namespace {

// The library object works over a HostCore with default settings and an empty part.
class RecordFlagsTest : public ::testing::Test {
 protected:
  // The lookup walks from the start and returns the first record with that key. If none matches,
  // it records a test failure and returns an empty Record.
  host::Record At(const std::string& key) {
    host::Record record;
    fmc_.ResetCommandList();
    while (fmc_.GetNextRecord(record)) {
      if (record.key == key) return record;
    }
    ADD_FAILURE() << "no record " << key;
    return {};
  }

  std::shared_ptr<HostCore> core_ = std::make_shared<HostCore>(MachineSettings{}, Part{});
  FeatureLibraryObject fmc_{core_};
};

TEST_F(RecordFlagsTest, FlagsByTypeAndWayOfAdding) {
  using namespace host;
  const long first = fmc_.AppendRecord(1, "AM X1");
  struct Case {
    bool insert;
    int type;
    int flags;
  };
  // Appending always gives kRecordSendable, and the point type adds kRecordPoint. Inserting also
  // adds kRecordEditorItem and kRecordInserted.
  const Case cases[] = {
      {false, 1, kRecordSendable},
      {false, kRecordTypePoint, kRecordSendable | kRecordPoint},
      {true, kRecordTypeMove, kRecordSendable | kRecordEditorItem | kRecordInserted},
      {true, kRecordTypePoint,
       kRecordSendable | kRecordEditorItem | kRecordInserted | kRecordPoint},
  };
  for (const Case& c : cases) {
    const long key =
        c.insert ? fmc_.InsertRecordByKey(c.type, "T", first) : fmc_.AppendRecord(c.type, "T");
    EXPECT_EQ(c.flags, At(std::to_string(key)).flags) << c.type << " " << c.insert;
  }
}

TEST_F(RecordFlagsTest, KeysThatNameNoRecord) {
  const long first = fmc_.AppendRecord(1, "AM X1");
  // An insert before a missing key goes to the end.
  const long last = fmc_.InsertRecordByKey(11, "AM X2", 9999);
  host::Record record;
  fmc_.ResetCommandList();
  fmc_.GetNextRecord(record);
  EXPECT_EQ(std::to_string(first), record.key);
  fmc_.GetNextRecord(record);
  EXPECT_EQ(std::to_string(last), record.key);
  // The keys are empty, not numbers, unused or negative. Each operation must ignore them, yet
  // GetRecordTarget still overwrites the 7s so they sum to 0.
  for (const char* key : {"", "abc", "12x", "9999", "-1"}) {
    fmc_.DeleteRecordByKey(key);
    fmc_.SetRecordTarget(key, 1, 2, 3);
    double x = 7, y = 7, z = 7;
    fmc_.GetRecordTarget(key, x, y, z);
    EXPECT_EQ(0, x + y + z) << key;
  }
  // The first record survives every delete on a key that names nothing.
  EXPECT_TRUE(At(std::to_string(first)).Live());
}

TEST_F(RecordFlagsTest, DeletedRecordsStayInTheWalkAndNewFeatureEmptiesTheList) {
  const std::string key = std::to_string(fmc_.AppendRecord(1, "AM X1"));
  fmc_.AppendRecord(1, "AM X2");
  fmc_.DeleteRecordByKey(key);
  // A second delete of the same key changes nothing, and the record stays in the walk with only
  // kRecordDeleted added.
  fmc_.DeleteRecordByKey(key);
  EXPECT_EQ(host::kRecordSendable | host::kRecordDeleted, At(key).flags);
  fmc_.UndeleteRecordByKey(key);
  EXPECT_EQ(host::kRecordSendable, At(key).flags);
  // NewFeature empties the list, sets the feature kind to 18 and sets register S4 to 0.
  fmc_.NewFeature(18);
  host::Record record;
  fmc_.ResetCommandList();
  EXPECT_FALSE(fmc_.GetNextRecord(record));
  EXPECT_EQ(18, fmc_.FeatureKind());
  EXPECT_EQ(0, core_->registers.S4);
}

TEST_F(RecordFlagsTest, KeyedOperationsOnALongListFindTheirRecord) {
  long middle = 0;
  for (int n = 0; n < 50000; ++n) {
    const long key = fmc_.AppendRecord(75, "VT");
    // The record appended at n = 25000 is the 25001st, with 25000 records before it.
    if (n == 25000) middle = key;
  }
  const long inserted = fmc_.InsertRecordByKey(11, "AM X5", middle);
  fmc_.SetRecordTarget(std::to_string(inserted), 4, 5, 6);
  double x = 0, y = 0, z = 0;
  fmc_.GetRecordTarget(std::to_string(inserted), x, y, z);
  EXPECT_EQ(15, x + y + z);
  host::Record record;
  fmc_.ResetCommandList();
  long index = 0;
  while (fmc_.GetNextRecord(record) && record.key != std::to_string(middle)) ++index;
  // The cursor stands on middle, so stepping back yields the record inserted just before it.
  ASSERT_TRUE(fmc_.GetPreviousRecord(record));
  EXPECT_EQ(std::to_string(inserted), record.key);
  EXPECT_EQ(25001, index);
}

}  // namespace
}  // namespace kenvar::sim
