/*
 * Posts commands typed at the console through the host context and, when each completes, reports
 * one line listing the registers it changed, followed by any host messages added in the meantime.
 * Post stores the command text, a snapshot of the registers and the host message count under the
 * command's id. CommandComplete compares against that snapshot and then drops the entry.
 */
#include "console_agent.h"

#include <exception>

namespace kenvar::app {

bool ConsoleAgent::Post(const std::string& command) {
  if (!context_) {
    report_(command + " -> the console is not attached to the host");
    return false;
  }
  Posted posted{command, host_.Core().registers, host_.HostMessages().size()};
  try {
    const std::int32_t id = context_->CommandPost(command, true, true);
    posted_[id] = std::move(posted);
  } catch (const std::exception& e) {
    report_(command + " -> " + e.what());
    return false;
  }
  return true;
}

void ConsoleAgent::CommandComplete(std::int32_t id) {
  const auto it = posted_.find(id);
  // Ids not posted here, or already reported, are ignored.
  if (it == posted_.end()) return;
  std::string line = it->second.text + " ->";
  for (const auto& change : sim::ChangedRegisters(it->second.before, host_.Core().registers)) {
    line += " " + change;
  }
  report_(line);
  for (std::size_t i = it->second.messages; i < host_.HostMessages().size(); ++i) {
    report_("  host: " + host_.HostMessages()[i]);
  }
  posted_.erase(it);
}

}  // namespace kenvar::app
