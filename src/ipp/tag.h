#pragma once
// The tag in the first five columns of every I++ DME line (§6.2.1): a
// command tag 00001..99999 for the standard queue, an event tag
// E0001..E9999 for the fast queue, and E0000, the server's own event tag for
// unsolicited lines.

#include <optional>
#include <string>
#include <string_view>

namespace kenvar::ipp {

inline constexpr std::size_t kTagLength = 5;

struct Tag {
  bool event = false;
  int number = 0;

  static constexpr Tag Command(int number) { return {false, number}; }
  static constexpr Tag Event(int number) { return {true, number}; }
  friend bool operator==(const Tag&, const Tag&) = default;
};

// The tag of the server's unsolicited lines.
inline constexpr Tag kServerEventTag = Tag::Event(0);

// Reads the five characters of a tag: "NNNNN" (00000 excluded) or "ENNNN"
// (E0000 included; a command may not use it, a response may); false when
// `text` is not exactly such a tag. Every line is read by it, so it is inline.
inline bool ReadTag(std::string_view text, Tag& tag) {
  if (text.size() != kTagLength) return false;
  const bool event = text[0] == 'E';
  int number = 0;
  for (std::size_t i = event ? 1 : 0; i < kTagLength; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  if (!event && number == 0) return false;
  tag = Tag{event, number};
  return true;
}
// The same as an optional.
inline std::optional<Tag> ParseTag(std::string_view text) {
  Tag tag;
  if (!ReadTag(text, tag)) return std::nullopt;
  return tag;
}
// Whether a client may send a command with this tag.
inline bool IsClientTag(const Tag& tag) {
  return tag.number > 0 && tag.number <= (tag.event ? 9999 : 99999);
}

// The tag's five characters.
void AppendTag(std::string& out, const Tag& tag);
std::string TagText(const Tag& tag);

}  // namespace kenvar::ipp
