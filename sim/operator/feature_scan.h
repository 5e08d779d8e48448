#pragma once
// Measuring one feature of the simulated part the way a target-file scan
// with a best fit does: nominal touch points around the part's solid of the
// feature's kind, written as a target file, turned into the measuring
// command list by the feature library, and run command by command.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/command.h"
#include "host/feature_library.h"
#include "sim/machine/part.h"
#include "sim/output/scan_point.h"

namespace kenvar::sim {

// The features a part can be measured as.
inline constexpr std::string_view kScanFeatures[] = {"plane", "circle", "sphere", "cylinder",
                                                     "cone"};

struct FeatureScan {
  std::string fit_code;                    // the library's best-fit code ("bc", "bi" ...)
  std::vector<output::ScanPoint> targets;  // nominal points with outward directions
};

// Touch points on the part's first solid of the feature's kind (a circle is
// the section of the first cylinder at half its height; a stepped cylinder
// serves as a cylinder). Throws kenvar::Error for an unknown feature or a
// part without such a solid.
FeatureScan PlanFeatureScan(const Part& part, std::string_view feature);

// One target a line, "x,y,z,i,j,k", millimetres. Throws kenvar::Error when
// the file cannot be written.
void WriteTargetFile(const std::string& path, const std::vector<output::ScanPoint>& targets);

// Sets the library up for the scan (target file, scan data file, best fit),
// builds the command list and sends every sendable command in order.
// Throws kenvar::Error when the list cannot be built.
void RunFeatureScan(host::FeatureLibrary& fmc, const FeatureScan& scan,
                    const std::string& directory,
                    const std::function<void(const host::Command&)>& send);

}  // namespace kenvar::sim
