/*
 * Tests the record list of FeatureLibraryObject built over a default HostCore. Appending returns
 * distinct nonzero keys. A cursor set by ResetCommandList and moved by the Get*Record calls walks
 * the records in list order. Keyed calls mark records deleted or live, and store targets and
 * per-axis tolerances. Walk resets the cursor and collects every record's text, so tests use it to
 * check order and count.
 */
#include <gtest/gtest.h>

#include "sim/feature/feature_library_object.h"

namespace kenvar::sim {
namespace {

class FeatureLibraryTest : public ::testing::Test {
 protected:
  std::shared_ptr<HostCore> core_ = std::make_shared<HostCore>(MachineSettings{}, Part{});
  FeatureLibraryObject fmc_{core_};

  std::vector<std::string> Walk() {
    std::vector<std::string> texts;
    host::Record record;
    // Resetting first puts the cursor before the first record, so the loop reads the whole list
    // wherever earlier calls left the cursor.
    fmc_.ResetCommandList();
    while (fmc_.GetNextRecord(record)) texts.push_back(record.text);
    return texts;
  }
};

TEST_F(FeatureLibraryTest, RecordsKeepTheirOrderKeysAndCursor) {
  const long a = fmc_.AppendRecord(1, "AM X1");
  const long b = fmc_.AppendRecord(75, "VT 1,2,3,0,0,1,NV");
  EXPECT_NE(0, a);
  EXPECT_NE(a, b);
  host::Record record;
  fmc_.ResetCommandList();
  // Right after a reset the cursor sits before the first record, so neither a current nor a
  // previous record exists.
  EXPECT_FALSE(fmc_.GetCurrentRecord(record));
  EXPECT_FALSE(fmc_.GetPreviousRecord(record));
  ASSERT_TRUE(fmc_.GetNextRecord(record));
  ASSERT_TRUE(fmc_.GetNextRecord(record));
  // After two steps the cursor is on the VT record, which carries both the sendable and the point
  // flags.
  EXPECT_EQ(host::kRecordSendable | host::kRecordPoint, record.flags);
  // Inserting before the current record leaves the cursor on it.
  const long inserted = fmc_.InsertRecordByKey(11, "AM Z5", b);
  ASSERT_TRUE(fmc_.GetCurrentRecord(record));
  EXPECT_EQ(std::to_string(b), record.key);
  ASSERT_TRUE(fmc_.GetPreviousRecord(record));
  EXPECT_EQ(std::to_string(inserted), record.key);
  EXPECT_TRUE(record.flags & host::kRecordInserted);
  // Only one step can succeed here: the first moves back onto the VT record and the second runs
  // past the end.
  EXPECT_FALSE(fmc_.GetNextRecord(record) && fmc_.GetNextRecord(record));
  EXPECT_FALSE(fmc_.GetNextRecord(record));  // stays past the last
  // Stepping back from past the end lands on the last record again.
  EXPECT_TRUE(fmc_.GetPreviousRecord(record));
  EXPECT_EQ((std::vector<std::string>{"AM X1", "AM Z5", "VT 1,2,3,0,0,1,NV"}), Walk());
}

TEST_F(FeatureLibraryTest, DeleteUndeleteTargetsAndTolerances) {
  const std::string key = std::to_string(fmc_.AppendRecord(1, "AM X1"));
  fmc_.DeleteRecordByKey(key);
  host::Record record;
  fmc_.ResetCommandList();
  ASSERT_TRUE(fmc_.GetNextRecord(record));
  // Deleting keeps the record in the list and only marks it not live; undeleting it also leaves
  // the cursor on it.
  EXPECT_FALSE(record.Live());
  fmc_.UndeleteRecordByKey(key);
  ASSERT_TRUE(fmc_.GetCurrentRecord(record));
  EXPECT_TRUE(record.Live());
  fmc_.SetRecordTarget(key, 1, 2, 3);
  double x = 0, y = 0, z = 0;
  fmc_.GetRecordTarget(key, x, y, z);
  EXPECT_EQ((std::array<double, 3>{1, 2, 3}), (std::array<double, 3>{x, y, z}));
  fmc_.SetBPTolerances("X", 0.1, -0.2);
  double plus = 0, minus = 0;
  fmc_.GetBPTolerances("X", plus, minus);
  EXPECT_DOUBLE_EQ(-0.2, minus);
  // An axis never given tolerances reads back as zero.
  fmc_.GetBPTolerances("Y", plus, minus);
  EXPECT_DOUBLE_EQ(0, plus);
}

TEST_F(FeatureLibraryTest, ARefusedAppendReturnsZeroOnce) {
  // The injected refusal is used up by the first append, which returns 0 and adds nothing, so only
  // the second record is in the list.
  core_->faults.refuse_next_append_record = true;
  EXPECT_EQ(0, fmc_.AppendRecord(1, "SF A,1"));
  EXPECT_NE(0, fmc_.AppendRecord(1, "SF A,1"));
  EXPECT_EQ(1u, Walk().size());
}

}  // namespace
}  // namespace kenvar::sim
