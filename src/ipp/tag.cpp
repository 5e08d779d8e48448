#include "ipp/tag.h"

namespace kenvar::ipp {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Tag> ParseTag(std::string_view text) {
  if (text.size() != kTagLength) return std::nullopt;
  const bool event = text[0] == 'E';
  int number = 0;
  for (std::size_t i = event ? 1 : 0; i < kTagLength; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  if (!event && number == 0) return std::nullopt;
  return Tag{event, number};
}

void AppendTag(std::string& out, const Tag& tag) {
  char digits[kTagLength];
  int number = tag.number;
  for (int i = static_cast<int>(kTagLength) - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
  if (tag.event) digits[0] = 'E';
  out.append(digits, kTagLength);
}

std::string TagText(const Tag& tag) {
  std::string text;
  AppendTag(text, tag);
  return text;
}

}  // namespace kenvar::ipp
