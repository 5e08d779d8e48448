#pragma once
// The DME's methods that act on the machine, its tools and properties
// (§6.3.2, §6.3.3, §11.2.4), each a function from the state and the command
// to what it did. The server methods that steer the protocol itself
// (sessions, errors, daemons, AbortE) are the Dme's own.

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ipp/syntax.h"
#include "ippserver/dme_state.h"

namespace kenvar::ippserver {

using CommandHandler = Outcome (*)(DmeState& state, const ipp::Command& command);
using CommandTable = std::unordered_map<std::string_view, CommandHandler>;

// The handler of `method`, or nullptr when the DME does not serve it.
CommandHandler FindDmeCommand(std::string_view method);

void AddMotionCommands(CommandTable& table);
void AddQueryCommands(CommandTable& table);
void AddToolCommands(CommandTable& table);

// --- argument helpers shared by the handlers ---
// The numbers of a call such as X(1) or IJK(0, 0, 1), when it has `count`.
std::optional<std::vector<double>> CallNumbers(const ipp::Value& call, std::size_t count);
// The arguments when all are numbers and there are `count` of them.
std::optional<std::vector<double>> ArgumentNumbers(std::span<const ipp::Value> args,
                                                   std::size_t count);
// The one string argument, as FindTool("T1") has it.
std::optional<std::string_view> SingleString(const ipp::Command& command);
// "1" or "0", for IsHomed(1) and the like.
std::string FlagData(std::string_view name, bool value);

}  // namespace kenvar::ippserver
