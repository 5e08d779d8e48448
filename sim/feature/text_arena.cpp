/*
 * Copies texts into 64 KiB blocks by moving a free pointer, and gives any text over a quarter
 * block its own block; blocks are freed only by Clear, so each returned view stays valid until
 * then.
 */
#include "sim/feature/text_arena.h"

#include <cstring>

namespace kenvar::sim {

char* TextArena::NewBlock(std::size_t size) {
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
  held_ += size;
  return blocks_.back().get();
}

std::string_view TextArena::Keep(std::string_view text) {
  // An empty text takes no space and returns an empty view.
  if (text.empty()) return {};
  char* copy = nullptr;
  if (text.size() <= left_) {
    copy = free_;
    free_ += text.size();
    left_ -= text.size();
  } else if (text.size() > kBlockSize / 4) {
    copy = NewBlock(text.size());  // the current block keeps its rest
  } else {
    // The old block's unused rest is abandoned; later short texts go into this new block.
    copy = NewBlock(kBlockSize);
    free_ = copy + text.size();
    left_ = kBlockSize - text.size();
  }
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

void TextArena::Clear() {
  blocks_.clear();
  free_ = nullptr;
  left_ = 0;
  held_ = 0;
}

}  // namespace kenvar::sim
