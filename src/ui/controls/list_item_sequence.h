#pragma once
// The ordered rows of a ListView: a list of chunks of at most a few hundred
// rows, with a Fenwick tree over the chunk sizes. Position lookup, the
// position of an item and insertion or removal at a position cost
// O(log chunks + chunk size) instead of O(n), so a long command list can take
// thousands of insertions by key in the middle.
//
// A row holds its item, or, until code asks for the item, the number of a
// source row (ListRowSource) that gives its texts: 16 bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/list_item.h"

namespace kenvar::ui {

struct ListSlot {
  std::unique_ptr<ListItem> item;  // null while the row is only in its source
  std::int32_t source = 0;         // which of the list's sources
  std::int32_t row = 0;            // the row in that source
};

class ListItemSequence {
 public:
  ListItemSequence();
  ~ListItemSequence();
  ListItemSequence(const ListItemSequence&) = delete;
  ListItemSequence& operator=(const ListItemSequence&) = delete;

  int Size() const { return size_; }
  // 0-based; nullptr outside the rows.
  const ListSlot* At(int position) const;
  int PositionOf(const ListItem* item) const;
  void Insert(int position, ListSlot slot);
  ListSlot Remove(int position);
  // Gives the row at `position` its item (made from its source row).
  ListItem& SetItem(int position, std::unique_ptr<ListItem> item);
  void Clear();
  // Removes every row in order (to re-order them) and takes them back.
  std::vector<ListSlot> TakeAll();
  void Assign(std::vector<ListSlot> slots);
  // Adds `count` rows at the end, all at once, in new chunks: slot(i) gives
  // row i of them.
  void Append(int count, const std::function<ListSlot(int)>& slot);

 private:
  struct Chunk;

  static void Own(Chunk& chunk, ListSlot& slot);

  // The chunk holding `position` (size_ means the end) and the offset in it.
  std::pair<int, int> Locate(int position) const;
  void Split(int chunk);
  void DropChunk(int chunk);
  void Reindex();
  void AddToTree(int chunk, int delta);
  int PrefixSize(int chunk) const;

  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<int> tree_;  // Fenwick tree over chunk sizes, 1-based
  int size_ = 0;
};

}  // namespace kenvar::ui
