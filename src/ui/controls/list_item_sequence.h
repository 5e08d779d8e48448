#pragma once
// The ordered items of a ListView: a list of chunks of at most a few hundred
// items, with a Fenwick tree over the chunk sizes. Position lookup, the
// position of an item and insertion or removal at a position cost
// O(log chunks + chunk size) instead of O(n), so a long command list can take
// thousands of insertions by key in the middle.

#include <memory>
#include <vector>

#include "ui/controls/list_item.h"

namespace kenvar::ui {

class ListItemSequence {
 public:
  ListItemSequence();
  ~ListItemSequence();
  ListItemSequence(const ListItemSequence&) = delete;
  ListItemSequence& operator=(const ListItemSequence&) = delete;

  int Size() const { return size_; }
  // 0-based.
  ListItem* At(int position) const;
  int PositionOf(const ListItem* item) const;
  void Insert(int position, std::unique_ptr<ListItem> item);
  std::unique_ptr<ListItem> Remove(int position);
  void Clear();
  // Removes every item in order (to re-order them) and takes them back.
  std::vector<std::unique_ptr<ListItem>> TakeAll();
  void Assign(std::vector<std::unique_ptr<ListItem>> items);
  // Adds the items at the end, all at once, in new chunks.
  void Append(std::vector<std::unique_ptr<ListItem>> items);

 private:
  struct Chunk;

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
