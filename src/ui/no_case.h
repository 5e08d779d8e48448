#pragma once
// Comparison without regard to case, as the legacy toolkit matched names,
// keys and list entries (ASCII letters only).

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kenvar::ui {

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace kenvar::ui
