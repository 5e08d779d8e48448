/*
 * Builds a Part from specification text and answers its signed distance and normal. ParsePart
 * splits the text at ";", trims spaces and hands each item to AddItem. AddItem splits at the first
 * ":" and tries the inspection kinds first, then the solid and scalar kinds. Each item that adds a
 * solid also records its kind and numbers in `specs`. Distance is the union (minimum) over all
 * solids plus a waviness term, and Normal differentiates Distance numerically.
 */
#include "sim/machine/part.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/error.h"
#include "platform/number_text.h"

namespace kenvar::sim {
namespace {

// The period of the form error's sine waves along each axis.
constexpr double kFormWavelength = 17.0;  // mm, well above any probe radius

Error BadPart(std::string_view item, const std::string& why) {
  return Error(5000, "Sim.Part", "part item '" + std::string(item) + "': " + why);
}

// Splits at every comma and parses each piece with "." as the decimal point. Because the loop runs
// while start <= size, a trailing comma leaves an empty last piece to parse. The list must hold
// exactly `count` numbers, so "1,2,3" passes for a count of 3 and fails for 4.
std::vector<double> Numbers(std::string_view item, std::string_view text, std::size_t count) {
  std::vector<double> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = std::min(text.find(',', start), text.size());
    const auto number = platform::ParseNumber(text.substr(start, comma - start), '.');
    if (!number) throw BadPart(item, "not a number list");
    numbers.push_back(*number);
    start = comma + 1;
  }
  if (numbers.size() != count) {
    throw BadPart(item, "expects " + std::to_string(count) + " numbers");
  }
  return numbers;
}

// One more than the number of commas, so "1,2" gives 2. AddItem uses this to re-read a solid's
// numbers at their own length.
std::size_t CountNumbers(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

Vec3 At(const std::vector<double>& n, std::size_t i) {
  return {n[i], n[i + 1], n[i + 2]};
}

void CheckAxis(std::string_view item, const Vec3& axis) {
  if (axis.Length() == 0) throw BadPart(item, "direction is zero");
}

void CheckPositive(std::string_view item, double value) {
  if (!(value > 0)) throw BadPart(item, "size must be positive");
}

// The second cylinder starts where the first ends, shifted by L1 along the unit axis. For example,
// B (0,0,0), A (0,0,2) and L1 10 put its base at (0,0,10). All four radii and lengths must be
// positive.
void AddStepCylinder(Part& part, std::string_view item, const std::vector<double>& n) {
  const Vec3 axis = At(n, 3);
  CheckAxis(item, axis);
  CheckPositive(item, std::min({n[6], n[7], n[8], n[9]}));
  part.Add(MakeCylinder(At(n, 0), axis, n[6], n[7]));
  part.Add(MakeCylinder(At(n, 0) + axis.Unit() * n[7], axis, n[8], n[9]));
}

// Items that set the host's inspection settings rather than a solid; false
// for any other kind.
bool SetInspectionItem(Part& part, std::string_view item, std::string_view kind,
                       std::string_view text) {
  InspectionSettings& settings = part.inspection;
  if (kind == "tolerancing") {
    if (text != "limit" && text != "bilateral") throw BadPart(item, "expects bilateral or limit");
    settings.limit_tolerancing = text == "limit";
  } else if (kind == "mmc") {
    if (text != "0" && text != "1") throw BadPart(item, "expects 0 or 1");
    settings.mmc_tolerancing = text == "1";
  } else if (kind == "mlb") {
    const double value = Numbers(item, text, 1)[0];
    // The check rejects fractions as well as values outside 0..1000, so 2.5 fails.
    if (value < 0 || value > 1000 || value != std::floor(value)) {
      throw BadPart(item, "must be a whole number from 0 to 1000");
    }
    settings.mlb_version = static_cast<long>(value);
  } else if (kind == "filter") {
    if (text != "off" && text != "und" && text != "rwc") {
      throw BadPart(item, "expects off, und or rwc");
    }
    settings.filter_und = text == "und";
    settings.filter_rwc = text == "rwc";
  } else {
    return false;
  }
  return true;
}

void AddSolid(Part& part, std::string_view item, std::string_view kind, std::string_view text);

// Everything before the first colon is the kind. A spec is stored only when the solid count grew,
// so noise, form and seed items leave `specs` alone. A stepcylinder adds two solids but only one
// spec.
void AddItem(Part& part, std::string_view item) {
  const auto colon = item.find(':');
  if (colon == std::string_view::npos) throw BadPart(item, "expects KIND:NUMBERS");
  const std::string_view kind = item.substr(0, colon);
  const std::string_view text = item.substr(colon + 1);
  if (SetInspectionItem(part, item, kind, text)) return;
  const std::size_t solids = part.Solids().size();
  AddSolid(part, item, kind, text);
  if (part.Solids().size() != solids) {
    part.specs.push_back({std::string(kind), Numbers(item, text, CountNumbers(text))});
  }
}

void AddSolid(Part& part, std::string_view item, std::string_view kind, std::string_view text) {
  if (kind == "plane") {
    const auto n = Numbers(item, text, 6);
    CheckAxis(item, At(n, 3));
    part.Add(MakePlane(At(n, 0), At(n, 3)));
  } else if (kind == "sphere") {
    const auto n = Numbers(item, text, 4);
    CheckPositive(item, n[3]);
    part.Add(MakeSphere(At(n, 0), n[3]));
  } else if (kind == "cylinder") {
    const auto n = Numbers(item, text, 8);
    CheckAxis(item, At(n, 3));
    CheckPositive(item, std::min(n[6], n[7]));
    part.Add(MakeCylinder(At(n, 0), At(n, 3), n[6], n[7]));
  } else if (kind == "cone") {
    const auto n = Numbers(item, text, 8);
    CheckAxis(item, At(n, 3));
    CheckPositive(item, n[7]);
    if (!(n[6] > 0 && n[6] < 90)) throw BadPart(item, "half angle must be between 0 and 90");
    part.Add(MakeCone(At(n, 0), At(n, 3), n[6], n[7]));
  } else if (kind == "stepcylinder") {
    AddStepCylinder(part, item, Numbers(item, text, 10));
  } else if (kind == "noise" || kind == "form") {
    const double value = Numbers(item, text, 1)[0];
    if (value < 0) throw BadPart(item, "must not be negative");
    (kind == "noise" ? part.noise_sigma : part.form_error) = value;
  } else if (kind == "seed") {
    const double value = Numbers(item, text, 1)[0];
    // The value must be a whole number that fits a 32-bit seed before it is cast.
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max() ||
        value != std::floor(value)) {
      throw BadPart(item, "must be a whole number");
    }
    part.seed = static_cast<std::uint32_t>(value);
  } else {
    throw BadPart(item,
                  "unknown kind (plane, sphere, cylinder, cone, stepcylinder, noise, form, seed, "
                  "tolerancing, mmc, mlb, filter)");
  }
}

}  // namespace

// A table plane at Z 0 with its normal up, and a 25 mm sphere centred 25 mm up so that it rests on
// the table. It also holds a cylinder of radius 20 and length 40 standing on the table, and a cone
// with its apex 60 mm up opening downward at 30 degrees. The cone is 60 long, so its base sits on
// the table with a radius of about 34.6.
const char* const kDefaultPartSpec =
    "plane:0,0,0,0,0,1;sphere:100,100,25,25;cylinder:200,100,0,0,0,1,20,40;"
    "cone:300,100,60,0,0,-1,30,60";

void Part::Add(std::unique_ptr<Surface> solid) {
  solids_.push_back(std::move(solid));
}

// A part with no solids gives infinity everywhere. The minimum over the solids makes their union.
double Part::Distance(const Vec3& p) const {
  double distance = std::numeric_limits<double>::infinity();
  for (const auto& solid : solids_) distance = std::min(distance, solid->Distance(p));
  if (form_error > 0) {
    const double k = 2 * std::numbers::pi / kFormWavelength;
    // The waviness is a product of sines and a cosine, so it never exceeds `form_error` in either
    // direction.
    distance += form_error * std::sin(k * p.x) * std::sin(k * p.y + 1.0) * std::cos(k * p.z);
  }
  return distance;
}

// Central differences at 1e-6 mm on each axis. The missing division by 2h does not matter, because
// Unit rescales the gradient.
Vec3 Part::Normal(const Vec3& p) const {
  constexpr double h = 1e-6;
  const Vec3 gradient{Distance(p + Vec3{h, 0, 0}) - Distance(p - Vec3{h, 0, 0}),
                      Distance(p + Vec3{0, h, 0}) - Distance(p - Vec3{0, h, 0}),
                      Distance(p + Vec3{0, 0, h}) - Distance(p - Vec3{0, 0, h})};
  return gradient.Unit();
}

// Empty items are skipped, so ";;" and a trailing ";" are accepted.
Part ParsePart(std::string_view spec) {
  Part part;
  part.noise_sigma = 0.0005;
  std::size_t start = 0;
  while (start < spec.size()) {
    const auto end = std::min(spec.find(';', start), spec.size());
    std::string_view item = spec.substr(start, end - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) AddItem(part, item);
    start = end + 1;
  }
  return part;
}

Part DefaultPart() {
  return ParsePart(kDefaultPartSpec);
}

}  // namespace kenvar::sim
