#pragma once
// The simulated part: a union of solids bounded by analytic surfaces, with an
// optional form error (a smooth waviness added to every surface) and the
// machine's measurement noise. Lengths in millimetres.
//
// Part specification text (the `--part` option): items separated by ";":
//   plane:PX,PY,PZ,NX,NY,NZ          material below the plane, N outwards
//   sphere:CX,CY,CZ,R
//   cylinder:BX,BY,BZ,AX,AY,AZ,R,L   from base B along axis A for length L
//   cone:PX,PY,PZ,AX,AY,AZ,DEG,L     apex P, opening along A, half angle DEG
//   noise:SIGMA                      standard deviation of each coordinate
//   form:AMPLITUDE                   form error amplitude
//   seed:N                           seed of the noise
//   stepcylinder:BX,BY,BZ,AX,AY,AZ,R1,L1,R2,L2
//                                    radius R1 for L1 from B, then R2 for L2
// and the host's inspection settings for the part:
//   tolerancing:bilateral|limit      LimitTolerancing
//   mmc:0|1                          MMCTolerancing
//   mlb:N                            HostMlbVersion (0: ten-character names)
//   filter:off|und|rwc               the feature library's filter mode

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/machine/surface.h"

namespace kenvar::sim {

// A solid as the part text gave it: its kind and numbers.
struct SolidSpec {
  std::string kind;
  std::vector<double> numbers;
};

// What the host's inspection report finds on its side for this part.
struct InspectionSettings {
  bool limit_tolerancing = false;
  bool mmc_tolerancing = false;
  long mlb_version = 1;
  bool filter_und = false;
  bool filter_rwc = false;
};

class Part {
 public:
  void Add(std::unique_ptr<Surface> solid);
  bool Empty() const { return solids_.empty(); }
  const std::vector<std::shared_ptr<const Surface>>& Solids() const { return solids_; }

  // Signed distance to the part's surface (form error included).
  double Distance(const Vec3& p) const;
  // Outward unit normal at (or near) p.
  Vec3 Normal(const Vec3& p) const;

  // The solids in the order the part text gave them.
  std::vector<SolidSpec> specs;
  InspectionSettings inspection;
  double noise_sigma = 0.0005;
  double form_error = 0.0;
  std::uint32_t seed = 1;

 private:
  std::vector<std::shared_ptr<const Surface>> solids_;
};

// Throws kenvar::Error naming the item that is not understood.
Part ParsePart(std::string_view spec);
// A table top at Z 0 with a sphere, a cylinder and a cone standing on it.
Part DefaultPart();
extern const char* const kDefaultPartSpec;

}  // namespace kenvar::sim
