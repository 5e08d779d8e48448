#pragma once
// Automatic nominals: with the feature library in automatic mode (and not
// teaching), the report takes the nominals of a fitted feature from what
// the library was told to measure — its position, direction, diameters and
// offset — instead of leaving them to the operator.

#include <vector>

#include "host/feature_library.h"

namespace kenvar::inspection {

struct NominalValue {
  int da_index;
  double value;
  friend bool operator==(const NominalValue&, const NominalValue&) = default;
};

// The nominals of a feature of host type `type`, in the order they are
// entered; empty when the library is not in automatic mode or teaches.
std::vector<NominalValue> AutomaticNominals(const host::FeatureLibrary& fmc, long type);

}  // namespace kenvar::inspection
