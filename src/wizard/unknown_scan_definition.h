#pragma once
// The unknown-contour scan's definition as the wizard holds it: the fifteen
// fields of the scan parameters page and the tags that name what each one
// feeds, the values kept as numbers, how one field's text reaches the
// feature library (SetValueByTag), the defaults of each working plane, and
// the rules of the direction options for a touch or a soft probe. No
// controls here: unknown_scan_page.h puts these rules on the page.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kenvar::host {
class FeatureLibrary;
}

namespace kenvar::wizard {

// txtData(0..14).
inline constexpr int kScanFieldCount = 15;
enum ScanField : int {
  kFirstX = 0,
  kNormalI = 3,
  kSecondX = 6,
  kDirectionI = 9,
  kIncrementField = 12,
  kTargetsField = 13,
  kAltitudeField = 14,
};
inline constexpr std::array<const char*, kScanFieldCount> kScanFieldTags = {
    "FirstPosition.x",  "FirstPosition.y",   "FirstPosition.z",   "SurfaceNormal.i",
    "SurfaceNormal.j",  "SurfaceNormal.k",   "SecondPosition.x",  "SecondPosition.y",
    "SecondPosition.z", "DirectionVector.i", "DirectionVector.j", "DirectionVector.k",
    "DistTouch",        "NoTargets",         "Altitude"};

// The fields that show a vector component ("0.000000"); the number of
// targets shows a whole number ("0"); the others are lengths.
bool IsVectorField(int field);
bool IsPointField(int field);
// The display format of a field, lengths in `length_format`.
std::string ScanFieldFormat(int field, const std::string& length_format);

using Vec3 = std::array<double, 3>;

struct ScanDefinition {
  Vec3 first{};
  Vec3 normal{};
  Vec3 second{};
  Vec3 direction{};
  double increment = 0;
  double altitude = 0;  // host unit
  long targets = 0;
};

// The number of targets of a soft-probe scan: 1 to kMaxTargets.
inline constexpr long kMaxTargets = 600;
// The text the number of targets field keeps: `text` itself when it is a
// count from 1 to 600, else "600".
std::string ClampedTargetsText(std::string_view text);

// Reads `text` as a regional number and passes it to the library as the
// value `tag` names (case-insensitive); the altitude goes in millimetres
// (times 25.4 when the library works in inches). False, with nothing
// changed, when the text is not a number or the tag names nothing.
bool SetValueByTag(ScanDefinition& scan, host::FeatureLibrary& fmc, std::string_view tag,
                   std::string_view text);

// What a working plane (its first axis register: 2 X, 3 Y, 4 Z) starts
// with; any other register is taken as the XY plane.
struct PlaneDefaults {
  const char* axis_pair;
  Vec3 normal;
  Vec3 direction;
};
PlaneDefaults DefaultsForPlane(long first_axis_register);

// The start point's normal after Reset: the axis the pair leaves out;
// nothing for a pair that names no plane.
std::optional<Vec3> ResetNormalFor(std::string_view axis_pair);

// ScanSettings.DepIndAxis: upper case in exactly two characters ("S ").
std::string TwoCharacterPair(std::string_view chosen);

// optScanDirection(0..6).
inline constexpr int kDirectionOptions = 7;
inline constexpr int kOtherDirection = 6;
struct DirectionOption {
  const char* caption;
  Vec3 vector;             // touch probe
  const char* track_text;  // soft probe
};
inline constexpr std::array<DirectionOption, kOtherDirection> kAxisDirections = {{
    {"+x", {1, 0, 0}, "+X"},
    {"-x", {-1, 0, 0}, "-X"},
    {"+y", {0, 1, 0}, "+Y"},
    {"-y", {0, -1, 0}, "-Y"},
    {"+z", {0, 0, 1}, "+Z"},
    {"-z", {0, 0, -1}, "-Z"},
}};

// The touch probe's options for an axis pair: which of the seven are
// enabled, and the one selected when none of those is (the positive
// direction of the pair's second axis). Nothing for a pair naming no plane.
struct TouchDirections {
  std::array<bool, kDirectionOptions> enabled{};
  int default_option = 0;
};
std::optional<TouchDirections> TouchDirectionsFor(std::string_view axis_pair);

}  // namespace kenvar::wizard
