#pragma once
// The feature library's command list: records in order, each with its key,
// type and stored probe position, a cursor, and keyed operations that stay
// fast on lists of many thousand records. Inserting or deleting never moves
// the cursor off its record; a cursor past the last record stays before
// records appended later, so walking on reaches them.
//
// Storage is flat, since a scan's list holds three records a target: the
// records sit in chunks of fixed size in the order they were placed (so a
// record never moves and its key is its place plus the list's first key),
// linked by their indexes into the list's order; their texts sit in the
// list's text arena. Keys are numbers, turned into text only when a record
// is read. Keys are never reused, not even after Clear.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/feature_library.h"
#include "sim/feature/text_arena.h"

namespace kenvar::sim {

class RecordList {
 public:
  // A record's text: a view of the list's text arena, or a copy of its own
  // once it is replaced (`text = "..."`).
  class Text {
   public:
    Text() = default;
    ~Text() { Release(); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    Text& operator=(std::string_view text);
    // Shows `text`, which outlives the record (the list's arena).
    void Show(std::string_view text);
    std::string_view View() const { return {data_, size_}; }

   private:
    void Release();
    const char* data_ = nullptr;
    std::uint32_t size_ = 0;
    bool owned_ = false;
  };

  struct Fields {
    int flags = 0;
    Text text;
  };

  struct Entry {
    int type = 0;
    Fields record;
    host::Vector3 target;
  };

  RecordList() = default;
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  void Clear();
  void Reset();  // cursor before the first record
  // Move the cursor and copy the record under it; false when it is off the list.
  bool Next(host::Record& record);
  bool Current(host::Record& record) const;
  bool Previous(host::Record& record);
  // Returns the new record's key.
  long Append(int type, std::string_view text, int flags);
  // Before the record with `key`; at the end when there is none.
  long InsertBefore(long key, int type, std::string_view text, int flags);
  // nullptr for a key that is not a record's.
  Entry* Find(const std::string& key);
  Entry* Find(long key);
  std::size_t Size() const { return size_; }
  // Bytes the list holds for its records and texts.
  std::size_t HeldBytes() const;

 private:
  using Index = std::uint32_t;
  static constexpr Index kNone = UINT32_MAX;
  static constexpr Index kChunkSlots = 1024;

  struct Slot {
    Entry entry;
    Index previous = kNone;
    Index next = kNone;
  };

  Slot& At(Index index) const { return chunks_[index / kChunkSlots][index % kChunkSlots]; }
  // The record's index, kNone for a key that is not a record's.
  Index IndexOf(long key) const;
  long Place(Index before, int type, std::string_view text, int flags);

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  TextArena texts_;
  Index size_ = 0;
  Index first_ = kNone;
  Index last_ = kNone;
  Index cursor_ = kNone;
  bool before_first_ = true;  // with cursor_ at kNone: before the first, else past the last
  Index passed_ = kNone;      // past the last: the record the cursor left last
  long first_key_ = 1;        // the key of the record at index 0
};

}  // namespace kenvar::sim
