/*
 * Maps characters to the legacy toolkit's key codes, and splits UTF-8 text into the code points an
 * operator types.
 */
#include "ui/keys.h"

namespace kenvar::ui {

int KeyCodeOfChar(int ch) {
  // A lower-case letter gives its upper-case code, so 'q' (113) gives 81. Upper-case letters and
  // digits fall through to the default unchanged.
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  switch (ch) {
    case '-':
      return 189;
    case '.':
      return 190;
    case ',':
      return 188;
    case '_':
      return 189;
    case '+':
      return 187;
    default:
      return ch;
  }
}

std::vector<int> CharsOfText(std::string_view text) {
  std::vector<int> chars;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx gives 2,
    // 1110xxxx gives 3 and 11110xxx gives 4. A continuation byte or any other byte gives 0, which
    // is invalid.
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    // 0x3F >> length keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
    // Example: C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    int ch = length == 1 ? lead : lead & (0x3F >> length);
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      ch = (ch << 6) | (next & 0x3F);
    }
    // On invalid input the lead byte stands alone and only one byte is skipped, so the bytes after
    // it are decoded again.
    chars.push_back(valid ? ch : lead);
    i += valid ? length : 1;
  }
  return chars;
}

}  // namespace kenvar::ui
