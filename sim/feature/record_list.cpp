/*
 * Keeps command-list records in chunks of 1024 slots that never move, linked by index into list
 * order, with each record's text viewed in the list's text arena. Place is the only path that adds
 * a record; Append and InsertBefore only choose where it goes. Next, Previous, Current and Reset
 * share the cursor state: cursor_, before_first_ and passed_. Clear moves first_key_ on by the old
 * size, so no key handed out earlier resolves again.
 */
#include "sim/feature/record_list.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace kenvar::sim {

// The copy is made before Release, so text viewing this record's own owned copy is still readable
// while copied, and a failed allocation leaves the old text in place.
RecordList::Text& RecordList::Text::operator=(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("command list record too long");
  auto copy = std::make_unique_for_overwrite<char[]>(text.size());
  if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
  Release();
  data_ = copy.release();
  size_ = static_cast<std::uint32_t>(text.size());
  owned_ = true;
  return *this;
}

// Release clears owned_, so a shown arena text is never deleted by this record.
void RecordList::Text::Show(std::string_view text) {
  Release();
  data_ = text.data();
  size_ = static_cast<std::uint32_t>(text.size());
}

void RecordList::Text::Release() {
  if (owned_) delete[] data_;
  data_ = nullptr;
  size_ = 0;
  owned_ = false;
}

void RecordList::Clear() {
  chunks_.clear();
  texts_.Clear();
  // Example: after five records (keys 1 to 5), first_key_ becomes 6, so IndexOf rejects key 3 even
  // once new records fill index 2 again.
  first_key_ += size_;
  size_ = 0;
  first_ = last_ = kNone;
  // passed_ and cursor_ index chunks that were just freed, so they must be dropped.
  Reset();
}

void RecordList::Reset() {
  cursor_ = kNone;
  before_first_ = true;
  passed_ = kNone;
}

bool RecordList::Current(host::Record& record) const {
  if (cursor_ == kNone) return false;
  const Entry& entry = At(cursor_).entry;
  record.flags = entry.record.flags;
  const std::string_view text = entry.record.text.View();
  record.text.assign(text.data(), text.size());
  char key[24];
  // Twenty-four characters hold any 64-bit long, sign included.
  const auto written = std::to_chars(key, key + sizeof key, first_key_ + cursor_);
  record.key.assign(key, written.ptr);
  return true;
}

bool RecordList::Next(host::Record& record) {
  if (before_first_) {
    cursor_ = first_;
    // An empty list's cursor stays before the first record to come.
    before_first_ = size_ == 0;
  } else if (cursor_ != kNone) {
    // Remembered so that once cursor_ runs off the end, a later Next can follow this record's next
    // link to a newly appended record.
    passed_ = cursor_;
    cursor_ = At(cursor_).next;
  } else if (passed_ != kNone) {
    // Past the last record: records appended since come next.
    cursor_ = At(passed_).next;
  }
  return Current(record);
}

bool RecordList::Previous(host::Record& record) {
  if (before_first_) return false;
  if (cursor_ == first_) {
    Reset();
    return false;
  }
  // From past the end, stepping back lands on the last record.
  cursor_ = cursor_ == kNone ? last_ : At(cursor_).previous;
  return Current(record);
}

long RecordList::Place(Index before, int type, std::string_view text, int flags) {
  // An index equal to kNone would be read as no record.
  if (size_ == kNone) throw std::length_error("command list full");
  const Index index = size_;
  // Index 0 opens the first chunk and index 1024 the second.
  if (index % kChunkSlots == 0) chunks_.push_back(std::make_unique<Slot[]>(kChunkSlots));
  Slot& slot = At(index);
  slot.entry.type = type;
  slot.entry.record.flags = flags;
  slot.entry.record.text.Show(texts_.Keep(text));
  // Linked in before `before`, or after the last record.
  slot.next = before;
  slot.previous = before == kNone ? last_ : At(before).previous;
  (slot.previous == kNone ? first_ : At(slot.previous).next) = index;
  (before == kNone ? last_ : At(before).previous) = index;
  ++size_;
  return first_key_ + index;
}

long RecordList::Append(int type, std::string_view text, int flags) {
  return Place(kNone, type, text, flags);
}

long RecordList::InsertBefore(long key, int type, std::string_view text, int flags) {
  return Place(IndexOf(key), type, text, flags);
}

RecordList::Index RecordList::IndexOf(long key) const {
  // Example: first_key_ 6 and size 3 accept keys 6 to 8 only.
  if (key < first_key_ || key - first_key_ >= static_cast<long>(size_)) return kNone;
  return static_cast<Index>(key - first_key_);
}

RecordList::Entry* RecordList::Find(long key) {
  const Index index = IndexOf(key);
  return index == kNone ? nullptr : &At(index).entry;
}

RecordList::Entry* RecordList::Find(const std::string& key) {
  long number = 0;
  const char* end = key.data() + key.size();
  const auto [ptr, ec] = std::from_chars(key.data(), end, number);
  // Trailing characters, an empty key or a number outside long's range give no record.
  if (ec != std::errc() || ptr != end) return nullptr;
  return Find(number);
}

std::size_t RecordList::HeldBytes() const {
  // Whole chunks are counted, including unused slots in the last one.
  return chunks_.size() * kChunkSlots * sizeof(Slot) + texts_.HeldBytes();
}

}  // namespace kenvar::sim
