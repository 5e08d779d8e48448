#pragma once
// The motion editor's toolbar rules as data: which buttons the current
// item's position leaves enabled, and what a toolbar command disables at once
// while it runs. The editor applies them to its toolbar.

#include <array>
#include <string_view>
#include <vector>

namespace kenvar::wizard {

// The toolbar's buttons, left to right.
inline constexpr std::array<std::string_view, 10> kToolbarKeys = {
    "Restart", "StepBack", "Start",  "Step",   "Pause",
    "Stop",    "Record",   "Insert", "Delete", "Undelete"};

struct ButtonState {
  std::string_view key;
  bool enabled = false;
  friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// Every button, for the current item at 1-based `position` of `count` items.
// `last_key` is the last toolbar command as passed (compared exactly),
// `rcu_on_line` the remote control unit's state.
std::vector<ButtonState> ToolbarForPosition(int position, int count, std::string_view last_key,
                                            bool rcu_on_line);

// The buttons a toolbar command changes at once (the key compared without
// regard to case); none for a key that changes nothing.
std::vector<ButtonState> ToolbarForCommand(std::string_view key, bool rcu_on_line);

}  // namespace kenvar::wizard
