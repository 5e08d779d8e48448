/*
 * Turns the host's activities into one progress line for the scan agents. A completed command
 * gives the agent, the points counted so far and the command's text; a monitor event only stores
 * that agent's error; the end of a run says how it ended, using the stored error if there is one.
 * Take reports a change only when the new line differs from the one already held.
 */
#include "run_progress.h"

#include <fmt/format.h>

#include "host/prog_ids.h"

namespace kenvar::app {

bool IsScanAgent(const std::string& agent) {
  return agent == host::progid::kVododAzaz || agent == host::progid::kMeasure;
}

std::string RunProgress::Counts(const sim::HostCore& core) const {
  const std::size_t measured = core.scan_data.PointsThisRun();
  // With run_targets zero the line gives only the count, e.g. "37 points measured"; otherwise
  // "target 37 of 240".
  if (core.run_targets == 0) return fmt::format("{} points measured", measured);
  return fmt::format("target {} of {}", measured, core.run_targets);
}

bool RunProgress::Take(const sim::HostActivity& activity, const sim::HostCore& core) {
  if (!IsScanAgent(activity.agent)) return false;
  using Kind = sim::HostActivity::Kind;
  std::string line;
  switch (activity.kind) {
    case Kind::kCommandCompleted:
      line = fmt::format("{}  {}  ·  {}{}", activity.agent, Counts(core), activity.text,
                         activity.status != 0 ? fmt::format(" (failed: {})", activity.status) : "");
      break;
    case Kind::kMonitorEvent:
      // A later error from the same agent replaces an earlier one, and no line is built for it.
      failures_[activity.agent] = activity.text;
      return false;
    case Kind::kAgentComplete: {
      const auto failure = failures_.find(activity.agent);
      std::string how = activity.cancelled ? "cancelled" : "finished";
      if (failure != failures_.end()) {
        how = "failed: " + failure->second;
        // Erased so that the agent's next run does not start with the old error.
        failures_.erase(failure);
      }
      line = fmt::format("{}  the run {}  ({})", activity.agent, how, Counts(core));
      break;
    }
  }
  if (line == line_) return false;
  line_ = std::move(line);
  return true;
}

}  // namespace kenvar::app
