#pragma once
// Texts kept together for as long as their owner lives: each text is copied
// once into large blocks and handed out as a view that stays valid until
// Clear. Long texts get a block of their own.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace kenvar::sim {

class TextArena {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

  // A view of the kept copy of `text`.
  std::string_view Keep(std::string_view text);
  void Clear();
  std::size_t HeldBytes() const { return held_; }

 private:
  char* NewBlock(std::size_t size);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  // the rest of the current block
  std::size_t left_ = 0;
  std::size_t held_ = 0;
};

}  // namespace kenvar::sim
