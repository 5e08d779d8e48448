/*
 * Maps the property paths a client writes, such as PtMeasPar.Speed.Max, onto fields of a tool's
 * parameter struct. One table of block, member and pointer-to-member drives resetting, member
 * listing and lookup. A found ToolProperty keeps a pointer into the ToolParameters it was found
 * in, so it is valid only while that object lives. It reads one of the four values and writes only
 * Act.
 */
#include "ippserver/tool_parameters.h"

#include <algorithm>

namespace kenvar::ippserver {
namespace {

struct MemberEntry {
  std::string_view block;
  std::string_view member;
  Parameter ToolParameters::*parameter;
};

// Row order sets the order in which BlockMembers, and so EnumProp, lists each block's members.
constexpr MemberEntry kMembers[] = {
    {"GoToPar", "Speed", &ToolParameters::goto_speed},
    {"GoToPar", "Accel", &ToolParameters::goto_accel},
    {"PtMeasPar", "Speed", &ToolParameters::ptmeas_speed},
    {"PtMeasPar", "Accel", &ToolParameters::ptmeas_accel},
    {"PtMeasPar", "Approach", &ToolParameters::ptmeas_approach},
    {"PtMeasPar", "Search", &ToolParameters::ptmeas_search},
    {"PtMeasPar", "Retract", &ToolParameters::ptmeas_retract},
};

}  // namespace

void ToolParameters::ResetToDefaults() {
  for (const MemberEntry& entry : kMembers) {
    // Applies the member pointer to this tool; only Act changes, and Min, Max and Def stay as they
    // are.
    Parameter& parameter = this->*entry.parameter;
    parameter.act = parameter.def;
  }
}

// This list is fixed and separate from kMembers, so a new block in the table is not enumerated
// until it is named here too.
std::vector<std::string_view> ParameterBlocks() {
  return {"GoToPar", "PtMeasPar"};
}

// An unknown block gives an empty vector, which EnumProp turns into a failure.
std::vector<std::string_view> BlockMembers(std::string_view block) {
  std::vector<std::string_view> members;
  for (const MemberEntry& entry : kMembers) {
    if (entry.block == block) members.push_back(entry.member);
  }
  return members;
}

std::optional<ToolProperty> ToolProperty::Find(ToolParameters& tool, std::string_view path) {
  for (const MemberEntry& entry : kMembers) {
    const std::size_t name_length = entry.block.size() + 1 + entry.member.size();
    // Tests for the prefix Block.Member. For PtMeasPar.Speed.Max, the block is 9 characters, the
    // dot sits at index 9, Speed ends at 15, and the rest is .Max.
    if (path.size() < name_length || path.substr(0, entry.block.size()) != entry.block ||
        path[entry.block.size()] != '.' ||
        path.substr(entry.block.size() + 1, entry.member.size()) != entry.member) {
      continue;
    }
    Parameter& parameter = tool.*entry.parameter;
    const std::string_view part = path.substr(name_length);
    // A bare path selects Act. A longer name such as PtMeasPar.Speedy leaves the rest as y,
    // matches no suffix, and ends in nullopt.
    if (part.empty() || part == ".Act") return ToolProperty(parameter, Part::kAct);
    if (part == ".Min") return ToolProperty(parameter, Part::kMin);
    if (part == ".Max") return ToolProperty(parameter, Part::kMax);
    if (part == ".Def") return ToolProperty(parameter, Part::kDef);
  }
  return std::nullopt;
}

double ToolProperty::Value() const {
  switch (part_) {
    case Part::kMin:
      return parameter_->min;
    case Part::kMax:
      return parameter_->max;
    case Part::kDef:
      return parameter_->def;
    case Part::kAct:
      break;
  }
  return parameter_->act;
}

SetResult ToolProperty::Set(double value) {
  if (part_ != Part::kAct) return SetResult::kNotSettable;
  parameter_->act = std::clamp(value, parameter_->min, parameter_->max);
  // Clamping is detected by comparing the stored value with the requested one. With Min 1 and Max
  // 500, setting 600 stores 500 and returns kClamped; setting 200 returns kSet.
  return parameter_->act == value ? SetResult::kSet : SetResult::kClamped;
}

}  // namespace kenvar::ippserver
