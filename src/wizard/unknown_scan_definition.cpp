/*
 * Holds the unknown-contour scan's field rules without touching any control: which field shows
 * which format, how a tagged text value lands in both the ScanDefinition and the feature library,
 * and what a working plane or axis pair implies for normals and touch directions. SetValueByTag is
 * the entry point for edited values. Vector components pass through kVectorTags, which pairs each
 * ScanDefinition member with the library setter that receives the whole updated vector.
 */
#include "wizard/unknown_scan_definition.h"

#include <cmath>

#include "host/feature_library.h"
#include "platform/length_units.h"
#include "platform/number_text.h"
#include "platform/text_util.h"

namespace kenvar::wizard {
namespace {

constexpr const char* kVectorFormat = "0.000000";
constexpr const char* kCountFormat = "0";

// The axis index (0 X, 1 Y, 2 Z) of a letter, -1 for another.
int AxisOf(char letter) {
  switch (letter) {
    case 'X':
      return 0;
    case 'Y':
      return 1;
    case 'Z':
      return 2;
    default:
      return -1;
  }
}

// The two axes of a pair naming a plane ("ZY" gives Z, Y), else nothing.
std::optional<std::array<int, 2>> PairAxes(std::string_view axis_pair) {
  const std::string pair = platform::ToUpperAscii(axis_pair);
  if (pair.size() != 2) return std::nullopt;
  const int first = AxisOf(pair[0]);
  const int second = AxisOf(pair[1]);
  // Both letters must be axes and must differ, so "XX" and "XQ" give nothing.
  if (first < 0 || second < 0 || first == second) return std::nullopt;
  return std::array<int, 2>{first, second};
}

// "FIRSTPOSITION.X" -> the vector and component it names.
struct VectorTag {
  const char* name;
  Vec3 ScanDefinition::*member;
  void (host::FeatureLibrary::*pass)(double, double, double);
};
constexpr VectorTag kVectorTags[] = {
    {"FIRSTPOSITION", &ScanDefinition::first, &host::FeatureLibrary::SetFirstPosition},
    {"SECONDPOSITION", &ScanDefinition::second, &host::FeatureLibrary::SetSecondPosition},
    {"SURFACENORMAL", &ScanDefinition::normal, &host::FeatureLibrary::SetSurfaceNormal},
    {"DIRECTIONVECTOR", &ScanDefinition::direction, &host::FeatureLibrary::SetDirectionVector},
};

bool SetVectorComponent(ScanDefinition& scan, host::FeatureLibrary& fmc, const std::string& tag,
                        double value) {
  const auto dot = tag.find('.');
  // The name must be followed by exactly one character after the first dot: "FIRSTPOSITION.X"
  // passes, "FIRSTPOSITION.XY" does not.
  if (dot == std::string::npos || dot + 2 != tag.size()) return false;
  const std::string_view name(tag.data(), dot);
  const char letter = tag[dot + 1];
  // X and I, Y and J, Z and K give the same component, so point tags and vector tags share this
  // parse; the caller has already upper-cased the tag.
  const int component = letter == 'X' || letter == 'I'   ? 0
                        : letter == 'Y' || letter == 'J' ? 1
                        : letter == 'Z' || letter == 'K' ? 2
                                                         : -1;
  if (component < 0) return false;
  for (const VectorTag& vector : kVectorTags) {
    if (name != vector.name) continue;
    Vec3& values = scan.*vector.member;
    values[component] = value;
    (fmc.*vector.pass)(values[0], values[1], values[2]);
    return true;
  }
  return false;
}

}  // namespace

bool IsVectorField(int field) {
  // Fields 3 to 5 and 9 to 11.
  return (field >= kNormalI && field < kSecondX) ||
         (field >= kDirectionI && field < kIncrementField);
}

bool IsPointField(int field) {
  // Fields 0 to 2 and 6 to 8.
  return (field >= kFirstX && field < kNormalI) || (field >= kSecondX && field < kDirectionI);
}

std::string ScanFieldFormat(int field, const std::string& length_format) {
  if (IsVectorField(field)) return kVectorFormat;
  if (field == kTargetsField) return kCountFormat;
  return length_format;
}

std::string ClampedTargetsText(std::string_view text) {
  const auto value = platform::ParseRegionalNumber(text);
  // Non-numbers, zero, negatives and counts above 600 all become "600": "0" gives "600", while
  // "250" stays "250".
  if (!value || *value <= 0 || *value > kMaxTargets) return std::to_string(kMaxTargets);
  return std::string(text);
}

bool SetValueByTag(ScanDefinition& scan, host::FeatureLibrary& fmc, std::string_view tag,
                   std::string_view text) {
  const auto value = platform::ParseRegionalNumber(text);
  if (!value) return false;
  const std::string name = platform::ToUpperAscii(tag);
  if (name == "DISTTOUCH") {
    scan.increment = *value;
    fmc.SetDistTouch(scan.increment);
    return true;
  }
  if (name == "NOTARGETS") {
    // Rounded to the nearest whole number, so 2.5 stores 3.
    scan.targets = std::lround(*value);
    fmc.SetNoTargets(scan.targets);
    return true;
  }
  if (name == "ALTITUDE") {
    scan.altitude = *value;
    // The scan keeps the host unit: an altitude of 2 in inch mode stays 2 here, while the library
    // gets 50.8.
    fmc.SetAltitude(fmc.InchMode() ? scan.altitude * platform::kMillimetresPerInch : scan.altitude);
    return true;
  }
  // Any other tag is tried as a vector component.
  return SetVectorComponent(scan, fmc, name, *value);
}

PlaneDefaults DefaultsForPlane(long first_axis_register) {
  switch (first_axis_register) {
    case 3:
      return {"YZ", {1, 0, 0}, {0, 0, 1}};
    case 4:
      return {"ZX", {0, 1, 0}, {1, 0, 0}};
    default:
      return {"XY", {0, 0, 1}, {0, 1, 0}};
  }
}

std::optional<Vec3> ResetNormalFor(std::string_view axis_pair) {
  const auto axes = PairAxes(axis_pair);
  if (!axes) return std::nullopt;
  Vec3 normal{};
  // The axis indices sum to 3, so the missing axis is 3 minus the pair: "ZX" gives 3 − 2 − 0 = 1,
  // a Y normal.
  normal[3 - (*axes)[0] - (*axes)[1]] = 1;
  return normal;
}

std::string TwoCharacterPair(std::string_view chosen) {
  std::string pair = platform::ToUpperAscii(chosen);
  // Pads or truncates to exactly two characters: "s" becomes "S " and "xyz" becomes "XY".
  pair.resize(2, ' ');
  return pair;
}

std::optional<TouchDirections> TouchDirectionsFor(std::string_view axis_pair) {
  const auto axes = PairAxes(axis_pair);
  if (!axes) return std::nullopt;
  TouchDirections directions;
  for (const int axis : *axes) {
    // The options run +x, −x, +y and so on, so axis a's two options sit at 2a and 2a + 1.
    const auto plus = static_cast<std::size_t>(2 * axis);  // "+x", then "-x"
    directions.enabled[plus] = true;
    directions.enabled[plus + 1] = true;
  }
  // The "other" option is enabled for every pair.
  directions.enabled[kOtherDirection] = true;
  // For example, "XY" enables options 0 to 3 and 6, with a default of 2 (+y).
  directions.default_option = 2 * (*axes)[1];
  return directions;
}

}  // namespace kenvar::wizard
