#pragma once
// The simulated machine works in the machine interface's coordinates.

#include "cmm/vec3.h"

namespace kenvar::sim {

using cmm::Vec3;

}  // namespace kenvar::sim
