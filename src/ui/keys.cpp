#include "ui/keys.h"

namespace kenvar::ui {

int KeyCodeOfChar(int ch) {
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

}  // namespace kenvar::ui
