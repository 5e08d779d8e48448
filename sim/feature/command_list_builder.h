#pragma once
// Builds the measuring command list of a scan from the feature library's
// settings: for a target-file scan one touch per target of the file, for an
// unknown-contour scan the touches stepping along the contour to its end
// point; each touch with the approach and retract moves a host adds, then
// the solve marker and, with a best fit, the solve command. Lengths of the
// commands are in the host's unit (inches in inch mode). Every place the
// list sends the probe is checked against the machine's travel and the
// table before the list is handed out: a list that would leave them is not
// built, so nothing moves.

#include <string>
#include <vector>

#include "host/feature_library.h"
#include "sim/machine/machine.h"

namespace kenvar::sim {

struct BuiltRecord {
  int type = 0;
  int flags = 0;
  std::string text;
  host::Vector3 target;  // the probe position the record starts from
};

struct ListGeometry {
  double approach_mm = 0;  // clearance plus tip radius: where a touch starts
  bool target_scan = true;
  Travel travel;             // where the probe centre may go (millimetres)
  double tip_radius_mm = 0;  // how far above the table top the centre stays
};

struct BuiltList {
  std::vector<BuiltRecord> records;
  std::string problem;  // why nothing could be built; empty on success
};

// Library kinds of NewFeature: the target-file scan and the unknown scans.
inline constexpr int kFeatureUnknownScan = 16;
inline constexpr int kFeatureUnknownSoftScan = 17;
inline constexpr int kFeatureTargetScan = 18;

BuiltList BuildCommandList(const host::FeatureSettings& settings, const ListGeometry& geometry);

// The solve command of the settings' best fit ("BF bc,int"); empty when the
// best-fit type is not a fitted feature.
std::string SolveCommand(const host::FeatureSettings& settings);

}  // namespace kenvar::sim
