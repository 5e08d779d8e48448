#include "sim/feature/record_list.h"

#include <charconv>
#include <iterator>

namespace kenvar::sim {

void RecordList::Clear() {
  entries_.clear();
  by_key_.clear();
  Reset();
}

void RecordList::Reset() {
  cursor_ = entries_.end();
  before_first_ = true;
  passed_valid_ = false;
}

bool RecordList::Current(host::Record& record) const {
  if (cursor_ == entries_.end()) return false;
  record = cursor_->record;
  return true;
}

bool RecordList::Next(host::Record& record) {
  if (before_first_) {
    cursor_ = entries_.begin();
    // An empty list's cursor stays before the first record to come.
    before_first_ = entries_.empty();
  } else if (cursor_ != entries_.end()) {
    passed_ = cursor_;
    passed_valid_ = true;
    ++cursor_;
  } else if (passed_valid_) {
    // Past the last record: records appended since come next.
    cursor_ = std::next(passed_);
  }
  return Current(record);
}

bool RecordList::Previous(host::Record& record) {
  if (before_first_) return false;
  if (cursor_ == entries_.begin()) {
    Reset();
    return false;
  }
  --cursor_;
  return Current(record);
}

long RecordList::Place(Iterator at, int type, const std::string& text, int flags) {
  const long key = next_key_++;
  Entry entry;
  entry.type = type;
  entry.record = {flags, text, std::to_string(key)};
  by_key_.emplace(key, entries_.insert(at, std::move(entry)));
  return key;
}

long RecordList::Append(int type, const std::string& text, int flags) {
  return Place(entries_.end(), type, text, flags);
}

long RecordList::InsertBefore(long key, int type, const std::string& text, int flags) {
  const auto found = by_key_.find(key);
  return Place(found == by_key_.end() ? entries_.end() : found->second, type, text, flags);
}

RecordList::Entry* RecordList::Find(const std::string& key) {
  long number = 0;
  const char* end = key.data() + key.size();
  const auto [ptr, ec] = std::from_chars(key.data(), end, number);
  if (ec != std::errc() || ptr != end) return nullptr;
  const auto found = by_key_.find(number);
  return found == by_key_.end() ? nullptr : &*found->second;
}

}  // namespace kenvar::sim
