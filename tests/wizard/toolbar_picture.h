#pragma once
// The motion editor's toolbar as a short picture for tests: one letter per
// button in toolbar order (Restart, StepBack, Start, Step, Pause, Stop,
// Record, Insert, Delete, Undelete, "RBSTPXCIDU"): the letter when the
// button is enabled, "." when disabled, "-" when the states leave it out.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/toolbar_rules.h"

namespace kenvar::wizard::testing {

inline std::string ToolbarPicture(const std::vector<ButtonState>& states) {
  std::map<std::string_view, bool> by_key;
  for (const ButtonState& state : states) by_key[state.key] = state.enabled;
  constexpr char kLetters[] = "RBSTPXCIDU";
  std::string out;
  for (std::size_t i = 0; i < kToolbarKeys.size(); ++i) {
    const auto found = by_key.find(kToolbarKeys[i]);
    out += found == by_key.end() ? '-' : (found->second ? kLetters[i] : '.');
  }
  return out;
}

}  // namespace kenvar::wizard::testing
