#pragma once
// The label prefix of a feature type code ("_CIRC" for 4 to 6); empty for a
// type without one.

#include <string>

namespace kenvar::inspection {

std::string FeaturePrefix(long type);

}  // namespace kenvar::inspection
