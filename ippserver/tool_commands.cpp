// The tool commands: EnumTools, FindTool, ChangeTool, SetTool,
// GetChangeToolAction, and the properties of the active tool ("Tool.") and
// of the one FindTool found ("FoundTool."): GetProp, GetPropE, SetProp,
// EnumProp. The tools are the machine's probe set; a change switches tips
// without moving (every tip has its centre where the probe is).
#include <string>

#include "ipp/writer.h"
#include "ippserver/dme_commands.h"

namespace kenvar::ippserver {
namespace {

namespace error = ipp::error;

// The tool a property name starts with and the rest of the name after its
// dot: "Tool.PtMeasPar.Speed" is the active tool and "PtMeasPar.Speed".
struct ToolReference {
  Tool* tool = nullptr;
  std::string_view rest;
  int error = 0;
};

ToolReference ResolveTool(DmeState& state, std::string_view name) {
  const auto dot = name.find('.');
  const std::string_view head = name.substr(0, dot);
  const std::string_view rest = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (head == "Tool") return {&state.ActiveTool(), rest};
  if (head == "FoundTool") {
    if (!state.found_tool) return {nullptr, rest, error::kToolNotDefined};
    return {&state.tools[*state.found_tool], rest};
  }
  return {nullptr, rest, error::kBadProperty};
}

Outcome EnumTools(DmeState& state, const ipp::Command& command) {
  if (!command.args.empty()) return Outcome::Failed(error::kIncorrectArguments, command.method);
  Outcome outcome;
  for (const Tool& tool : state.tools) {
    std::string data;
    ipp::AppendString(data, tool.name);
    outcome.AddData(std::move(data));
  }
  return outcome;
}

// The tool the one string argument names, or the outcome that refuses it.
Tool* NamedTool(DmeState& state, const ipp::Command& command, Outcome& refusal) {
  const auto name = SingleString(command);
  if (!name) {
    refusal = Outcome::Failed(error::kIncorrectArguments, command.method);
    return nullptr;
  }
  Tool* tool = state.FindTool(*name);
  if (tool == nullptr) refusal = Outcome::Failed(error::kToolNotFound, command.method);
  return tool;
}

Outcome FindTool(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  Tool* tool = NamedTool(state, command, outcome);
  state.found_tool.reset();
  if (tool != nullptr) state.found_tool = static_cast<std::size_t>(tool - state.tools.data());
  return outcome;
}

Outcome ChangeTool(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (Tool* tool = NamedTool(state, command, outcome)) {
    state.user_enabled = false;
    state.ActivateTool(*tool);
  }
  return outcome;
}

Outcome SetTool(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (Tool* tool = NamedTool(state, command, outcome)) state.ActivateTool(*tool);
  return outcome;
}

Outcome GetChangeToolAction(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (NamedTool(state, command, outcome) != nullptr) {
    outcome.AddData("ChangeToolAction(Switch, X(0), Y(0), Z(0))");
  }
  return outcome;
}

// GetProp(Tool.PtMeasPar.Speed(), FoundTool.Name(), ...): one data line.
Outcome GetProp(DmeState& state, const ipp::Command& command) {
  if (command.args.empty()) return Outcome::Failed(error::kIncorrectArguments, command.method);
  std::string data;
  for (const ipp::Value& arg : command.args) {
    if (arg.kind != ipp::ValueKind::kCall || !arg.args.empty()) {
      return Outcome::Failed(error::kBadProperty, command.method);
    }
    const ToolReference ref = ResolveTool(state, arg.text);
    if (ref.tool == nullptr) return Outcome::Failed(ref.error, command.method);
    ipp::AppendSeparator(data);
    if (ref.rest == "Name") {
      data += arg.text;
      data += '(';
      ipp::AppendString(data, ref.tool->name);
      data += ')';
      continue;
    }
    const auto property = ToolProperty::Find(ref.tool->parameters, ref.rest);
    if (!property) return Outcome::Failed(error::kBadProperty, command.method);
    ipp::AppendCall(data, arg.text, {property->Value()});
  }
  Outcome outcome;
  outcome.AddData(std::move(data));
  return outcome;
}

// SetProp(Tool.PtMeasPar.Speed(100), ...): a value outside Min..Max is set
// to the nearer limit with the warning 0504.
Outcome SetProp(DmeState& state, const ipp::Command& command) {
  if (command.args.empty()) return Outcome::Failed(error::kIncorrectArguments, command.method);
  Outcome outcome;
  for (const ipp::Value& arg : command.args) {
    const auto value = CallNumbers(arg, 1);
    const ToolReference ref = ResolveTool(state, arg.text);
    if (ref.tool == nullptr) return Outcome::Failed(ref.error, command.method);
    auto property = ToolProperty::Find(ref.tool->parameters, ref.rest);
    if (!value || !property) return Outcome::Failed(error::kBadProperty, command.method);
    const SetResult result = property->Set((*value)[0]);
    if (result == SetResult::kNotSettable) {
      return Outcome::Failed(error::kBadProperty, command.method);
    }
    if (result == SetResult::kClamped) {
      outcome.errors.push_back(ipp::MakeError(error::kArgumentOutOfRange, command.method));
    }
  }
  return outcome;
}

void AddNameAndType(Outcome& outcome, std::string_view name, std::string_view type) {
  std::string data;
  ipp::AppendString(data, name);
  data += ipp::kItemSeparator;
  ipp::AppendString(data, type);
  outcome.AddData(std::move(data));
}

// EnumProp(Tool()) lists the blocks; EnumProp(Tool.PtMeasPar()) a block's
// members, first as values ("Number") then as properties with their
// Min/Max/Act/Def ("Property"), as §7.7 shows.
Outcome EnumProp(DmeState& state, const ipp::Command& command) {
  if (command.args.size() != 1 || command.args[0].kind != ipp::ValueKind::kCall ||
      !command.args[0].args.empty()) {
    return Outcome::Failed(error::kIncorrectArguments, command.method);
  }
  const ToolReference ref = ResolveTool(state, command.args[0].text);
  if (ref.tool == nullptr) return Outcome::Failed(ref.error, command.method);
  Outcome outcome;
  if (ref.rest.empty()) {
    for (const std::string_view block : ParameterBlocks())
      AddNameAndType(outcome, block, "Property");
    AddNameAndType(outcome, "Name", "String");
    return outcome;
  }
  const auto members = BlockMembers(ref.rest);
  if (members.empty()) return Outcome::Failed(error::kBadProperty, command.method);
  for (const std::string_view member : members) AddNameAndType(outcome, member, "Number");
  for (const std::string_view member : members) AddNameAndType(outcome, member, "Property");
  return outcome;
}

}  // namespace

void AddToolCommands(CommandTable& table) {
  table["EnumTools"] = EnumTools;
  table["FindTool"] = FindTool;
  table["ChangeTool"] = ChangeTool;
  table["SetTool"] = SetTool;
  table["GetChangeToolAction"] = GetChangeToolAction;
  table["GetProp"] = GetProp;
  table["GetPropE"] = GetProp;
  table["SetProp"] = SetProp;
  table["EnumProp"] = EnumProp;
}

}  // namespace kenvar::ippserver
