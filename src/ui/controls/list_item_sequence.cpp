/*
 * Stores list rows in chunks of at most 512 slots, with a Fenwick tree over chunk sizes, so a
 * position maps to a chunk and an offset in logarithmic steps plus a scan of one chunk. Each item
 * records its chunk through Own, which lets PositionOf work back from an item to its position.
 * Insert and Remove keep the tree in step through AddToTree. Splitting, dropping or appending
 * chunks changes the chunk order, so those paths rebuild the tree and the chunks' ordinals with
 * Reindex.
 */
#include "ui/controls/list_item_sequence.h"

#include <algorithm>
#include <utility>

namespace kenvar::ui {
namespace {

// A chunk that grows past this size after an insertion is split in half.
constexpr std::size_t kChunkMax = 512;

}  // namespace

struct ListItemSequence::Chunk {
  std::vector<ListSlot> items;
  // The chunk's index in chunks_, kept current by Reindex and used by PositionOf to sum the chunks
  // before it.
  int ordinal = 0;
};

// The chunk's items know it, so that an item finds its position.
void ListItemSequence::Own(Chunk& chunk, ListSlot& slot) {
  // A slot that holds no item yet has nothing to point back.
  if (slot.item) slot.item->chunk_ = &chunk;
}

ListItemSequence::ListItemSequence() = default;
ListItemSequence::~ListItemSequence() = default;

void ListItemSequence::AddToTree(int chunk, int delta) {
  // Chunk c is tree index c+1, and i & -i is the lowest set bit, which steps to each node whose
  // range covers the chunk.
  for (int i = chunk + 1; i < static_cast<int>(tree_.size()); i += i & -i) tree_[i] += delta;
}

int ListItemSequence::PrefixSize(int chunk) const {
  int sum = 0;
  // Sums the sizes of chunks 0 to chunk-1, so PrefixSize(0) is 0.
  for (int i = chunk; i > 0; i -= i & -i) sum += tree_[i];
  return sum;
}

void ListItemSequence::Reindex() {
  tree_.assign(chunks_.size() + 1, 0);
  for (std::size_t c = 0; c < chunks_.size(); ++c) {
    chunks_[c]->ordinal = static_cast<int>(c);
    tree_[c + 1] += static_cast<int>(chunks_[c]->items.size());
    // A linear build: each node adds its finished total to its parent c+1 + lowbit(c+1). Node 1
    // feeds 2, and nodes 2 and 3 both feed 4, which is why ascending order completes each node
    // before it is passed on.
    const std::size_t parent = (c + 1) + ((c + 1) & -(c + 1));
    if (parent < tree_.size()) tree_[parent] += tree_[c + 1];
  }
}

std::pair<int, int> ListItemSequence::Locate(int position) const {
  // Past the end, this points one slot beyond the last chunk's items so that an insert there
  // appends; Insert creates a chunk first, so one exists.
  if (position >= size_) {
    const int last = static_cast<int>(chunks_.size()) - 1;
    return {last, static_cast<int>(chunks_[last]->items.size())};
  }
  // Fenwick descent: the last chunk whose prefix is <= position.
  int chunk = 0;
  int remaining = position;
  int step = 1;
  while (step * 2 < static_cast<int>(tree_.size())) step *= 2;
  for (; step > 0; step /= 2) {
    const int next = chunk + step;
    // A jump is taken while the chunks it covers fit in what remains. The <= test puts a position
    // equal to a prefix at the start of the next chunk: with chunk sizes 3 and 2, position 3 gives
    // chunk 1, offset 0.
    if (next < static_cast<int>(tree_.size()) && tree_[next] <= remaining) {
      chunk = next;
      remaining -= tree_[next];
    }
  }
  return {chunk, remaining};
}

const ListSlot* ListItemSequence::At(int position) const {
  if (position < 0 || position >= size_) return nullptr;
  const auto [chunk, offset] = Locate(position);
  return &chunks_[chunk]->items[offset];
}

ListItem& ListItemSequence::SetItem(int position, std::unique_ptr<ListItem> item) {
  // position must name an existing row, since Locate is not bounds-checked here.
  const auto [chunk, offset] = Locate(position);
  ListSlot& slot = chunks_[chunk]->items[offset];
  slot.item = std::move(item);
  Own(*chunks_[chunk], slot);
  return *slot.item;
}

int ListItemSequence::PositionOf(const ListItem* item) const {
  // item must currently be held by this sequence, because Remove sets chunk_ to null.
  const auto* chunk = static_cast<const Chunk*>(item->chunk_);
  const auto it = std::find_if(chunk->items.begin(), chunk->items.end(),
                               [item](const ListSlot& slot) { return slot.item.get() == item; });
  return PrefixSize(chunk->ordinal) + static_cast<int>(it - chunk->items.begin());
}

void ListItemSequence::Insert(int position, ListSlot slot) {
  // Out-of-range positions are clamped: negative positions insert first, and large ones append.
  position = std::clamp(position, 0, size_);
  if (chunks_.empty()) {
    // The first insert creates an empty chunk so that Locate has somewhere to point.
    chunks_.push_back(std::make_unique<Chunk>());
    Reindex();
  }
  const auto [chunk, offset] = Locate(position);
  Chunk& target = *chunks_[chunk];
  Own(target, slot);
  target.items.insert(target.items.begin() + offset, std::move(slot));
  ++size_;
  // Only the target chunk's size changed, so the tree is updated in place without a Reindex.
  AddToTree(chunk, 1);
  if (target.items.size() > kChunkMax) Split(chunk);
}

void ListItemSequence::Split(int chunk) {
  auto upper = std::make_unique<Chunk>();
  auto& items = chunks_[chunk]->items;
  // With 513 items, the lower 256 stay and the upper 257 move to a new chunk placed after this
  // one.
  const auto half = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
  upper->items.assign(std::make_move_iterator(half), std::make_move_iterator(items.end()));
  items.erase(half, items.end());
  // The moved items must point at their new chunk, or PositionOf would search the wrong one.
  for (auto& moved : upper->items) Own(*upper, moved);
  chunks_.insert(chunks_.begin() + chunk + 1, std::move(upper));
  // Inserting a chunk shifts the later ordinals, so the whole tree is rebuilt.
  Reindex();
}

ListSlot ListItemSequence::Remove(int position) {
  // An out-of-range position returns an empty slot.
  if (position < 0 || position >= size_) return {};
  const auto [chunk, offset] = Locate(position);
  auto& items = chunks_[chunk]->items;
  ListSlot slot = std::move(items[offset]);
  items.erase(items.begin() + offset);
  // The removed item no longer belongs to any chunk.
  if (slot.item) slot.item->chunk_ = nullptr;
  --size_;
  AddToTree(chunk, -1);
  // Empty chunks are dropped, so Locate never lands on a zero-sized chunk.
  if (items.empty()) DropChunk(chunk);
  return slot;
}

void ListItemSequence::DropChunk(int chunk) {
  chunks_.erase(chunks_.begin() + chunk);
  Reindex();
}

void ListItemSequence::Clear() {
  chunks_.clear();
  tree_.clear();
  size_ = 0;
}

std::vector<ListSlot> ListItemSequence::TakeAll() {
  std::vector<ListSlot> all;
  // Slots are moved out chunk by chunk in order, and the emptied chunks are then discarded by
  // Clear.
  all.reserve(static_cast<std::size_t>(size_));
  for (auto& chunk : chunks_) {
    for (auto& slot : chunk->items) all.push_back(std::move(slot));
  }
  Clear();
  return all;
}

void ListItemSequence::Assign(std::vector<ListSlot> slots) {
  Clear();
  Append(static_cast<int>(slots.size()),
         [&slots](int i) { return std::move(slots[static_cast<std::size_t>(i)]); });
}

// New chunks, half full so that later insertions seldom split them.
void ListItemSequence::Append(int count, const std::function<ListSlot(int)>& slot) {
  if (count <= 0) return;
  // Each new chunk gets 256 rows, so 600 rows make chunks of 256, 256 and 88.
  constexpr int kFill = static_cast<int>(kChunkMax / 2);
  for (int start = 0; start < count; start += kFill) {
    auto chunk = std::make_unique<Chunk>();
    const int end = std::min(count, start + kFill);
    chunk->items.reserve(static_cast<std::size_t>(end - start));
    for (int i = start; i < end; ++i) {
      chunk->items.push_back(slot(i));
      // Own runs after the push so that the item points at the chunk actually holding it.
      Own(*chunk, chunk->items.back());
    }
    chunks_.push_back(std::move(chunk));
  }
  size_ += count;
  Reindex();
}

}  // namespace kenvar::ui
