#pragma once
// The feature library's command list: records in order, each with its key,
// type and stored probe position, a cursor, and a key index so that the
// motion editor's keyed operations stay fast on lists of many thousand
// records. Inserting or deleting never moves the cursor off its record; a
// cursor past the last record stays before records appended later, so
// walking on reaches them.

#include <list>
#include <string>
#include <unordered_map>

#include "host/feature_library.h"

namespace kenvar::sim {

class RecordList {
 public:
  struct Entry {
    int type = 0;
    host::Record record;
    host::Vector3 target;
  };

  void Clear();
  void Reset();  // cursor before the first record
  // Move the cursor and copy the record under it; false when it is off the list.
  bool Next(host::Record& record);
  bool Current(host::Record& record) const;
  bool Previous(host::Record& record);
  // Returns the new record's key.
  long Append(int type, const std::string& text, int flags);
  // Before the record with `key`; at the end when there is none.
  long InsertBefore(long key, int type, const std::string& text, int flags);
  // nullptr for a key that is not a record's.
  Entry* Find(const std::string& key);
  std::size_t Size() const { return entries_.size(); }

 private:
  using Iterator = std::list<Entry>::iterator;
  long Place(Iterator at, int type, const std::string& text, int flags);

  std::list<Entry> entries_;
  std::unordered_map<long, Iterator> by_key_;
  Iterator cursor_ = entries_.end();
  bool before_first_ = true;  // with cursor_ at end(): before the first, else past the last
  Iterator passed_;           // past the last: the record the cursor left last
  bool passed_valid_ = false;
  long next_key_ = 1;
};

}  // namespace kenvar::sim
