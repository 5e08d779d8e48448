/*
 * Stands in for the host's feature library by keeping its records in a sim::RecordList. Tests fill
 * the list through Add with whatever flags they choose. The agent reads and edits it through the
 * FeatureLibrary overrides, which walk the list's cursor, insert before a key, and set or clear
 * the deleted bit. Tolerances live in a map keyed by axis name. Public counters and switches let a
 * test see how often the agent called in, or make a call fail.
 */
#pragma once
// A feature library of the tests' own: the simulated host's record list
// with records of any flags the test asks for, and tolerances by axis.

#include <map>
#include <string>
#include <utility>

#include "host/feature_library.h"
#include "sim/feature/record_list.h"

namespace kenvar::agent::testing {

class FakeFeatureLibrary : public host::FeatureLibrary {
 public:
  void Initialize() override { ++initialized; }
  void NewFeature(int type) override { feature = type; }
  void ResetCommandList() override { records.Reset(); }
  bool GetNextRecord(host::Record& record) override { return records.Next(record); }
  bool GetCurrentRecord(host::Record& record) override { return records.Current(record); }
  bool GetPreviousRecord(host::Record& record) override { return records.Previous(record); }
  long AppendRecord(int type, const std::string& command) override {
    // With refuse_append set, 0 is returned and nothing is added; otherwise records appended by
    // the agent are sendable only, with no editor-item bit.
    if (refuse_append) return 0;
    return records.Append(type, command, host::kRecordSendable);
  }
  // Records the agent inserts carry three bits at once: sendable, editor item and inserted.
  long InsertRecordByKey(int type, const std::string& command, long key) override {
    return records.InsertBefore(
        key, type, command,
        host::kRecordSendable | host::kRecordEditorItem | host::kRecordInserted);
  }
  void DeleteRecordByKey(const std::string& key) override { SetFlag(key, true); }
  void UndeleteRecordByKey(const std::string& key) override { SetFlag(key, false); }
  // A key with no record leaves a default Vector3 in x, y and z instead of failing.
  void GetRecordTarget(const std::string& key, double& x, double& y, double& z) override {
    const auto* entry = records.Find(key);
    Get(entry ? entry->target : host::Vector3{}, x, y, z);
  }
  void SetRecordTarget(const std::string& key, double x, double y, double z) override {
    if (auto* entry = records.Find(key)) entry->target = {x, y, z};
  }
  // Returns 1 when make_fails is set, else 0; no list is built either way.
  int MakeCommandList(int) override { return make_fails ? 1 : 0; }
  void FinishCommandList() override { ++finished; }
  // operator[] creates a zero pair for an axis never set, so reading it gives 0 and 0 and adds the
  // axis to the map, which the tolerance test relies on for the key "".
  void GetBPTolerances(const std::string& axis, double& plus, double& minus) override {
    plus = tolerances[axis].first;
    minus = tolerances[axis].second;
  }
  void SetBPTolerances(const std::string& axis, double plus, double minus) override {
    tolerances[axis] = {plus, minus};
  }

  // Appends a record with exactly `flags`; returns its key as text.
  std::string Add(int flags, const std::string& text) {
    return std::to_string(records.Append(0, text, flags));
  }
  // Returns -1 when no record has the key.
  int Flags(const std::string& key) {
    const auto* entry = records.Find(key);
    return entry ? entry->record.flags : -1;
  }

  sim::RecordList records;
  std::map<std::string, std::pair<double, double>> tolerances;
  int initialized = 0;
  int feature = 0;
  bool make_fails = false;
  bool refuse_append = false;
  int finished = 0;

 private:
  // Only the deleted bit changes; the record's other flags are kept, so undeleting an inserted
  // editor item keeps it inserted.
  void SetFlag(const std::string& key, bool deleted) {
    if (auto* entry = records.Find(key)) {
      entry->record.flags = deleted ? entry->record.flags | host::kRecordDeleted
                                    : entry->record.flags & ~host::kRecordDeleted;
    }
  }
};

}  // namespace kenvar::agent::testing
