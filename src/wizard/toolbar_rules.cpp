/*
 * Computes the motion editor's toolbar states as plain lists of key and flag, without touching any
 * control. ToolbarForPosition returns all ten buttons for the current item from its position, the
 * last command and the remote unit's state. ToolbarForCommand returns only the buttons that a
 * command switches at once.
 */
#include "wizard/toolbar_rules.h"

#include <string>

#include "platform/text_util.h"

namespace kenvar::wizard {

std::vector<ButtonState> ToolbarForPosition(int position, int count, std::string_view last_key,
                                            bool rcu_on_line) {
  const bool started = last_key == "Start";
  const bool stepped = last_key == "Step";
  if (position == count) {
    // At the last item Start, Step, Pause and Stop are off; Restart and StepBack need more than
    // one item, so a count of 3 turns them on and a count of 1 leaves them off.
    const bool back = count > 1;
    return {{"Restart", back}, {"StepBack", back}, {"Start", false},        {"Step", false},
            {"Pause", false},  {"Stop", false},    {"Record", rcu_on_line}, {"Insert", !started},
            {"Delete", false}, {"Undelete", false}};
  }
  const bool first = position == 1;
  return {{"Restart", !first && !started},
          {"StepBack", !first && !started},
          {"Start", !started},
          {"Step", !started},
          {"Pause", started},
          {"Stop", first ? started || stepped : started},
          {"Record", rcu_on_line && !started},
          {"Insert", !started},
          {"Delete", false},
          {"Undelete", false}};
}

std::vector<ButtonState> ToolbarForCommand(std::string_view key, bool rcu_on_line) {
  const std::string upper = platform::ToUpperAscii(key);
  if (upper == "RESTART") {
    return {{"Restart", false}, {"StepBack", false}, {"Start", true},         {"Step", true},
            {"Stop", false},    {"Pause", false},    {"Record", rcu_on_line}, {"Insert", false},
            {"Delete", false},  {"Undelete", false}};
  }
  // Play is treated as Start; Step alone leaves Pause disabled.
  if (upper == "START" || upper == "PLAY" || upper == "STEP") {
    return {{"Restart", false}, {"StepBack", false},        {"Start", false},  {"Step", false},
            {"Stop", true},     {"Pause", upper != "STEP"}, {"Record", false}, {"Insert", false},
            {"Delete", false},  {"Undelete", false}};
  }
  if (upper == "RECORD") {
    return {{"Restart", false}, {"StepBack", false}, {"Start", false},  {"Step", false},
            {"Pause", false},   {"Stop", true},      {"Record", false}, {"Insert", false},
            {"Delete", false},  {"Undelete", false}};
  }
  // From here on, the lists name only the buttons turned off; a key matching nothing returns an
  // empty list.
  if (upper == "PAUSE") return {{"Pause", false}};
  if (upper == "STOP") return {{"Stop", false}};
  if (upper == "INSERT") return {{"Delete", false}, {"Undelete", false}};
  if (upper == "DELETE") return {{"Delete", false}};
  if (upper == "UNDELETE") return {{"Undelete", false}};
  return {};
}

}  // namespace kenvar::wizard
