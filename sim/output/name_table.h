#pragma once
// Looking a keyword up in a small fixed table without regard to case.

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kenvar::sim::output {

template <class T, size_t N>
std::optional<T> LookupNoCase(const std::array<std::pair<const char*, T>, N>& table,
                              std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [name, value] : table) {
    if (lower == name) return value;
  }
  return std::nullopt;
}

}  // namespace kenvar::sim::output
