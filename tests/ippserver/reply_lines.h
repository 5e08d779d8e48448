#pragma once
// The answer lines a server gives a command with tag `tag`: acknowledged and
// done, with data lines between, or with an error between.
#include <string>
#include <vector>

namespace kenvar::ippserver {

using Lines = std::vector<std::string>;

inline Lines Ok(const std::string& tag) {
  return {tag + " &", tag + " %"};
}

inline Lines Data(const std::string& tag, const Lines& data) {
  Lines lines{tag + " &"};
  for (const auto& item : data) lines.push_back(tag + " # " + item);
  lines.push_back(tag + " %");
  return lines;
}

inline Lines Error(const std::string& tag, const std::string& error) {
  return {tag + " &", tag + " ! " + error, tag + " %"};
}

}  // namespace kenvar::ippserver
