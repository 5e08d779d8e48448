/*
 * Turns `--fault` specs into a FaultPlan, one spec per AddFault call. AddFault splits the spec at
 * its first colon and passes the value to a parser for that kind. Every number goes through
 * WholeNumber, which accepts only a whole decimal text within the stated bounds. Any bad spec
 * throws error 5001, and its message quotes the spec. A later spec of a single-valued kind
 * overwrites the earlier one, while error specs add up in a list.
 */
#include "ippserver/fault_plan.h"

#include <charconv>
#include <string>

#include "ipp/errors.h"
#include "platform/error.h"

namespace kenvar::ippserver {
namespace {

Error BadFault(std::string_view spec, std::string_view why) {
  return Error(5001, "IppServer.Fault", "fault '" + std::string(spec) + "': " + std::string(why));
}

// A whole number from `low` to `high`, the whole text.
std::optional<long> WholeNumber(std::string_view text, long low, long high) {
  long value = 0;
  // from_chars does not accept a leading sign or spaces, and a value that does not fit a long
  // comes back as an error status. The end check rejects trailing text: "12x" parses 12 but fails.
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

long CommandNumber(std::string_view spec, std::string_view text) {
  const auto number = WholeNumber(text, 1, 1'000'000'000);
  if (!number) throw BadFault(spec, "expects a command or touch number from 1");
  return *number;
}

void AddSlow(FaultPlan& plan, std::string_view spec, std::string_view value) {
  // For "250@7", ms is 250 and the command is 7. For "250", `at` is npos, substr keeps the whole
  // text, and slow_command stays as it was, so every command is slow unless an earlier spec set a
  // command.
  const auto at = value.find('@');
  const auto ms = WholeNumber(value.substr(0, at), 1, 600'000);
  if (!ms) throw BadFault(spec, "expects milliseconds from 1 to 600000");
  plan.slow_ms = static_cast<int>(*ms);
  if (at != std::string_view::npos) plan.slow_command = CommandNumber(spec, value.substr(at + 1));
}

void AddError(FaultPlan& plan, std::string_view spec, std::string_view value) {
  const auto at = value.find('@');
  if (at == std::string_view::npos) throw BadFault(spec, "expects error:NNNN@N");
  // The number must lie between 0 and 9999 and also appear in the error table. Without the '@'
  // part the spec is refused before any number is read.
  const auto number = WholeNumber(value.substr(0, at), 0, 9999);
  if (!number || ipp::FindErrorDefinition(static_cast<int>(*number)) == nullptr) {
    throw BadFault(spec, "expects an error number of the I++ DME error table");
  }
  // Entries for the same command are all kept, but ErrorFor returns only the first one added.
  plan.errors.push_back({static_cast<int>(*number), CommandNumber(spec, value.substr(at + 1))});
}

}  // namespace

std::optional<int> FaultPlan::ErrorFor(long command) const {
  for (const InjectedError& error : errors) {
    if (error.command == command) return error.number;
  }
  return std::nullopt;
}

void AddFault(FaultPlan& plan, std::string_view spec) {
  // "unhomed" is recognised only as the whole spec. "unhomed:1" goes on to the kind branch and
  // throws as an unknown fault.
  if (spec == "unhomed") {
    plan.unhomed = true;
    return;
  }
  // Only the first colon splits, so in "error:1006@3" the kind is "error" and the value is
  // "1006@3".
  const auto colon = spec.find(':');
  if (colon == std::string_view::npos) {
    throw BadFault(spec,
                   "expects miss:N, estop:N, drop:N, mute:N, slow:MS[@N], error:NNNN@N or unhomed");
  }
  const std::string_view kind = spec.substr(0, colon);
  const std::string_view value = spec.substr(colon + 1);
  if (kind == "miss") {
    // The number counts touches (state.touches), not commands.
    plan.miss_touch = CommandNumber(spec, value);
  } else if (kind == "estop") {
    plan.estop_command = CommandNumber(spec, value);
  } else if (kind == "drop") {
    plan.drop_command = CommandNumber(spec, value);
  } else if (kind == "mute") {
    plan.mute_command = CommandNumber(spec, value);
  } else if (kind == "slow") {
    AddSlow(plan, spec, value);
  } else if (kind == "error") {
    AddError(plan, spec, value);
  } else {
    throw BadFault(spec, "unknown fault '" + std::string(kind) + "'");
  }
}

}  // namespace kenvar::ippserver
