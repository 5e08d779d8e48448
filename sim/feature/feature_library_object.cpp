#include "sim/feature/feature_library_object.h"

#include <algorithm>

namespace kenvar::sim {

FeatureLibraryObject::Entry FeatureLibraryObject::MakeEntry(int type, const std::string& command,
                                                            int extra_flags) {
  Entry entry;
  entry.type = type;
  entry.record.flags = host::kRecordSendable | extra_flags |
                       (type == host::kRecordTypePoint ? host::kRecordPoint : 0);
  entry.record.text = command;
  entry.record.key = std::to_string(next_key_++);
  return entry;
}

bool FeatureLibraryObject::Fill(host::Record& record) const {
  if (cursor_ < 0 || cursor_ >= static_cast<long>(entries_.size())) return false;
  record = entries_[cursor_].record;
  return true;
}

bool FeatureLibraryObject::GetNextRecord(host::Record& record) {
  cursor_ = std::min(cursor_ + 1, static_cast<long>(entries_.size()));
  return Fill(record);
}

bool FeatureLibraryObject::GetCurrentRecord(host::Record& record) {
  return Fill(record);
}

bool FeatureLibraryObject::GetPreviousRecord(host::Record& record) {
  cursor_ = std::max(cursor_ - 1, -1L);
  return Fill(record);
}

long FeatureLibraryObject::AppendRecord(int type, const std::string& command) {
  if (core_->faults.refuse_next_append_record) {
    core_->faults.refuse_next_append_record = false;
    return 0;
  }
  entries_.push_back(MakeEntry(type, command, 0));
  return std::stol(entries_.back().record.key);
}

// Before the record with `key`; at the end when there is none.
long FeatureLibraryObject::InsertRecordByKey(int type, const std::string& command, long key) {
  const auto at = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) {
    return e.record.key == std::to_string(key);
  });
  const long index = at - entries_.begin();
  entries_.insert(at, MakeEntry(type, command, host::kRecordInserted));
  if (cursor_ >= index) ++cursor_;  // the cursor stays on its record
  return next_key_ - 1;
}

FeatureLibraryObject::Entry* FeatureLibraryObject::Find(const std::string& key) {
  for (auto& entry : entries_) {
    if (entry.record.key == key) return &entry;
  }
  return nullptr;
}

void FeatureLibraryObject::SetDeleted(const std::string& key, bool deleted) {
  if (Entry* entry = Find(key)) {
    entry->record.flags = deleted ? entry->record.flags | host::kRecordDeleted
                                  : entry->record.flags & ~host::kRecordDeleted;
  }
}

void FeatureLibraryObject::GetRecordTarget(const std::string& key, double& x, double& y,
                                           double& z) {
  const Entry* entry = Find(key);
  Get(entry ? entry->target : host::Vector3{}, x, y, z);
}

void FeatureLibraryObject::SetRecordTarget(const std::string& key, double x, double y, double z) {
  if (Entry* entry = Find(key)) entry->target = {x, y, z};
}

int FeatureLibraryObject::MakeCommandList(int) {
  if (core_->note) core_->note("the feature library cannot build command lists yet");
  return 1;
}

void FeatureLibraryObject::GetBPTolerances(const std::string& axis, double& plus, double& minus) {
  const auto found = tolerances_.find(axis);
  plus = found == tolerances_.end() ? 0 : found->second.first;
  minus = found == tolerances_.end() ? 0 : found->second.second;
}

void FeatureLibraryObject::SetBPTolerances(const std::string& axis, double plus, double minus) {
  tolerances_[axis] = {plus, minus};
}

}  // namespace kenvar::sim
