#pragma once
// The interpreter's table of command keywords; each group of commands adds
// its handlers from its own file.

#include <string>
#include <unordered_map>

#include "sim/host/command_text.h"
#include "sim/host/interpreter.h"

namespace kenvar::sim {

using CommandHandler = CommandOutcome (*)(HostCore& core, const CommandText& command);
using CommandTable = std::unordered_map<std::string, CommandHandler>;

void AddQueryCommands(CommandTable& table);
void AddMotionCommands(CommandTable& table);
void AddOperatorCommands(CommandTable& table);
void AddReportCommands(CommandTable& table);
void AddFitCommands(CommandTable& table);  // after the operator commands: takes over "BF"

// Shared by the handlers.
CommandOutcome Malformed(const CommandText& command, const std::string& why);
// Host units of the machine to millimetres and back.
Vec3 ToMachine(const HostCore& core, const Vec3& host_units);
Vec3 ToHost(const HostCore& core, const Vec3& millimetres);
void SetPointRegisters(HostCore& core, const Vec3& millimetres);     // s8, s10, s11
void SetPositionRegisters(HostCore& core, const Vec3& millimetres);  // s(2..4, 0)
// A request other than a touch answered: success, or the machine's error
// (its text the message).
CommandOutcome MachineAnswer(const cmm::Answer& answer);
// "QP Q": the jog-box wait (operator_commands.cpp).
CommandOutcome QueryJogBox(HostCore& core);

}  // namespace kenvar::sim
