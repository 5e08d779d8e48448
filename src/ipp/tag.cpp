/*
 * Writes a tag as five characters: the number's lowest five digits, zero-padded on the left, with
 * the first replaced by 'E' for an event tag, so Event(553) gives "E0553".
 */
#include "ipp/tag.h"

namespace kenvar::ipp {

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
