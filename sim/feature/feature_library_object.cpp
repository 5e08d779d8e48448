/*
 * Serves the feature library on the host core it shares with the other objects. MakeCommandList
 * clears the old list, problem and fit, then builds the records from the settings, the machine's
 * clearance, tip radius and travel. It then starts the run's scan data file and stores each record
 * with its start position, counting the point records into the core's run targets. After a best
 * fit, the getters read the core's step fit first, then its fit, and otherwise fall back to the
 * base class values. Tolerances are kept per axis name.
 */
#include "sim/feature/feature_library_object.h"

#include <cmath>

#include "platform/error.h"
#include "sim/feature/command_list_builder.h"

namespace kenvar::sim {
namespace {

// Flags of a record by its type: every record is sendable, a point command
// is counted as a point.
int FlagsOf(int type) {
  // For example, a move gets only the sendable flag, while a point command also gets the point
  // flag.
  return host::kRecordSendable | (type == host::kRecordTypePoint ? host::kRecordPoint : 0);
}

host::Vector3 Of(const fit::Vec3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

void FeatureLibraryObject::NewFeature(int kind) {
  // MakeCommandList reads this kind: 16 and 17 build an unknown-contour scan, and any other value,
  // -1 included, builds a target-file scan.
  feature_kind_ = kind;
  records_.Clear();
}

long FeatureLibraryObject::AppendRecord(int type, const std::string& command) {
  // The core's fault switch refuses exactly one append: the switch is cleared and 0 is returned
  // instead of a key.
  if (core_->faults.refuse_next_append_record) {
    core_->faults.refuse_next_append_record = false;
    return 0;
  }
  return records_.Append(type, command, FlagsOf(type));
}

// Operator-inserted records are editor items, marked as inserted.
long FeatureLibraryObject::InsertRecordByKey(int type, const std::string& command, long key) {
  const int flags = FlagsOf(type) | host::kRecordEditorItem | host::kRecordInserted;
  return records_.InsertBefore(key, type, command, flags);
}

void FeatureLibraryObject::SetDeleted(const std::string& key, bool deleted) {
  // An unknown key is ignored; only the deleted bit changes and the other flags are kept.
  if (auto* entry = records_.Find(key)) {
    entry->record.flags = deleted ? entry->record.flags | host::kRecordDeleted
                                  : entry->record.flags & ~host::kRecordDeleted;
  }
}

void FeatureLibraryObject::GetRecordTarget(const std::string& key, double& x, double& y,
                                           double& z) {
  const auto* entry = records_.Find(key);
  // An unknown key reads as the zero vector.
  Get(entry ? entry->target : host::Vector3{}, x, y, z);
}

void FeatureLibraryObject::SetRecordTarget(const std::string& key, double x, double y, double z) {
  if (auto* entry = records_.Find(key)) entry->target = {x, y, z};
}

int FeatureLibraryObject::Refuse(const std::string& why) {
  // The reason is kept for CommandListProblem and passed to the core's note callback when one is
  // set; 1 is the failure result of MakeCommandList.
  command_list_problem_ = why;
  if (core_->note) core_->note("no command list: " + why);
  return 1;
}

// `points` (the agent's points needed) does not limit the list: the targets
// or the contour settings decide how many touches it has.
int FeatureLibraryObject::MakeCommandList(int /*points*/) {
  // The old list, problem and fit are cleared first, so a refused build leaves no stale records or
  // fitted values behind.
  records_.Clear();
  command_list_problem_.clear();
  core_->fit.reset();
  // Touches start clearance plus tip radius from the surface. For example, 2 mm clearance and a 1
  // mm tip give a 3 mm approach.
  const ListGeometry geometry{
      core_->machine.Settings().dcc.clearance + core_->machine.TipRadius(),
      feature_kind_ != kFeatureUnknownScan && feature_kind_ != kFeatureUnknownSoftScan,
      core_->machine.Settings().travel, core_->machine.TipRadius()};
  BuiltList list = BuildCommandList(settings_, geometry);
  // A builder problem refuses before any scan data file is started.
  if (!list.problem.empty()) return Refuse(list.problem);
  try {
    // The run starts a fresh scan data file, or one that continues the old file.
    core_->scan_data.Start(settings_.tmp_scan_data_file,
                           settings_.append_scan_data ? settings_.old_scan_data_file : "");
  } catch (const Error& error) {
    return Refuse(error.Description());
  }
  // Only records flagged as points count as the run's targets.
  core_->run_targets = 0;
  for (BuiltRecord& built : list.records) {
    const long key = records_.Append(built.type, built.text, built.flags);
    // The builder's start position is stored on the record under the key Append returned.
    records_.Find(key)->target = built.target;
    if ((built.flags & host::kRecordPoint) != 0) ++core_->run_targets;
  }
  // The cursor is left as ResetCommandList leaves it, so the host reads the new list as after an
  // explicit reset.
  records_.Reset();
  return 0;
}

std::string FeatureLibraryObject::tmpScanDataFile() const {
  const std::string own = FeatureLibrary::tmpScanDataFile();
  return own.empty() ? core_->scan_data.Path().string() : own;
}

double FeatureLibraryObject::Clearance() const {
  return core_->machine.Settings().dcc.clearance;
}

// A stepped cylinder: Diameter is the first step's, Diameter2 the other's.
double FeatureLibraryObject::Diameter() const {
  // A step fit takes precedence over a plain fit; with neither, the base class value is returned.
  if (core_->step_fit) return core_->step_fit->first.diameter;
  return core_->fit ? core_->fit->diameter : FeatureLibrary::Diameter();
}

double FeatureLibraryObject::Diameter2() const {
  if (core_->step_fit) return core_->step_fit->second.diameter;
  return core_->fit ? core_->fit->diameter2 : FeatureLibrary::Diameter2();
}

bool FeatureLibraryObject::FilterModeUnd() const {
  return core_->machine.GetPart().inspection.filter_und || FeatureLibrary::FilterModeUnd();
}

bool FeatureLibraryObject::FilterModeRwc() const {
  return core_->machine.GetPart().inspection.filter_rwc || FeatureLibrary::FilterModeRwc();
}

// A cone's included angle (the report's angle row); the length of a fitted
// cylinder's axis between its end points.
double FeatureLibraryObject::Offset() const {
  if (!core_->fit) return FeatureLibrary::Offset();
  const auto& f = *core_->fit;
  if (f.kind == fit::FitKind::Cone) return f.angle;
  // Fit kinds other than cone and cylinder give 0.
  if (f.kind != fit::FitKind::Cylinder) return 0;
  const double dx = f.position2.x - f.position.x, dy = f.position2.y - f.position.y,
               dz = f.position2.z - f.position.z;
  // For example, end points (0,0,0) and (0,0,30) give 30.
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void FeatureLibraryObject::GetFirstPosition(double& x, double& y, double& z) const {
  if (core_->step_fit) return Get(Of(core_->step_fit->first.position), x, y, z);
  if (!core_->fit) return FeatureLibrary::GetFirstPosition(x, y, z);
  Get(Of(core_->fit->position), x, y, z);
}

// A stepped cylinder's third position is where its other step starts.
void FeatureLibraryObject::GetThirdPosition(double& x, double& y, double& z) const {
  if (core_->step_fit) return Get(Of(core_->step_fit->second.position), x, y, z);
  if (!core_->fit) return FeatureLibrary::GetThirdPosition(x, y, z);
  Get(Of(core_->fit->position2), x, y, z);
}

void FeatureLibraryObject::GetDirectionVector(double& i, double& j, double& k) const {
  if (core_->step_fit) return Get(Of(core_->step_fit->first.direction), i, j, k);
  if (!core_->fit) return FeatureLibrary::GetDirectionVector(i, j, k);
  Get(Of(core_->fit->direction), i, j, k);
}

void FeatureLibraryObject::GetBPTolerances(const std::string& axis, double& plus, double& minus) {
  const auto found = tolerances_.find(axis);
  // An axis never set reads as 0 plus and 0 minus.
  plus = found == tolerances_.end() ? 0 : found->second.first;
  minus = found == tolerances_.end() ? 0 : found->second.second;
}

void FeatureLibraryObject::SetBPTolerances(const std::string& axis, double plus, double minus) {
  // Setting an axis again overwrites both of its values.
  tolerances_[axis] = {plus, minus};
}

}  // namespace kenvar::sim
