#pragma once
// A tool's parameter blocks (§6.3.6, §6.3.7): GoToPar (Speed, Accel) and
// PtMeasPar (Speed, Accel, Approach, Search, Retract), each value with its
// Min, Max, Act and Def. Only Act can be set; a value outside Min..Max is set
// to the nearer limit (and the client warned, 0504). A tool change sets the
// new tool's Act values to its defaults.
//
// Properties are named as a client writes them after "Tool." or
// "FoundTool.": "PtMeasPar.Speed" (the Act value), "PtMeasPar.Speed.Max".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::ippserver {

struct Parameter {
  double min = 0;
  double max = 0;
  double act = 0;
  double def = 0;
};

struct ToolParameters {
  Parameter goto_speed;       // mm/s
  Parameter goto_accel;       // mm/s2
  Parameter ptmeas_speed;     // mm/s
  Parameter ptmeas_accel;     // mm/s2
  Parameter ptmeas_approach;  // mm
  Parameter ptmeas_search;    // mm
  Parameter ptmeas_retract;   // mm; below 0: back to the approach point

  void ResetToDefaults();
};

// The parameter blocks and their members, in the order EnumProp lists them.
std::vector<std::string_view> ParameterBlocks();
std::vector<std::string_view> BlockMembers(std::string_view block);

enum class SetResult { kSet, kClamped, kNotSettable };

// A property of a tool, "Block.Member" or "Block.Member.Min|Max|Act|Def".
class ToolProperty {
 public:
  // Nothing when `path` names no property.
  static std::optional<ToolProperty> Find(ToolParameters& tool, std::string_view path);
  double Value() const;
  // Sets the Act value within Min..Max; Min, Max and Def cannot be set.
  SetResult Set(double value);

 private:
  enum class Part { kMin, kMax, kAct, kDef };
  ToolProperty(Parameter& parameter, Part part) : parameter_(&parameter), part_(part) {}
  Parameter* parameter_;
  Part part_;
};

}  // namespace kenvar::ippserver
