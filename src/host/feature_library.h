#pragma once
// host::FeatureLibrary: the host's feature measurement library (ProgID
// "Zerlin.Zerlin", the agents' FMC). It keeps the scan settings the wizards
// write, builds the measuring command list from them (MakeCommandList) and
// keeps that list as records the agents walk, edit and append to.
//
// The settings members have working defaults that keep the value in this
// object (a library whose settings have no side effects), so a test double
// only overrides what it observes; the list operations are the library's own.

#include <string>

#include "host/object.h"

namespace kenvar::host {

// Flag bits of a command list record.
inline constexpr int kRecordSendable = 1;
inline constexpr int kRecordEditorItem = 2;
inline constexpr int kRecordDeleted = 4;
inline constexpr int kRecordInserted = 8;
inline constexpr int kRecordPoint = 64;
inline constexpr int kRecordSolve = 256;
// Record types of operator-inserted commands.
inline constexpr int kRecordTypeMove = 11;
inline constexpr int kRecordTypePoint = 75;

// One record as the list operations return it.
struct Record {
  int flags = 0;
  std::string text;
  std::string key;  // text of a number; the motion editor's item key
  bool Live() const { return (flags & kRecordDeleted) == 0; }
  friend bool operator==(const Record&, const Record&) = default;
};

struct Vector3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// The values behind the settings members' defaults.
struct FeatureSettings {
  bool inch_mode = false;
  double altitude = 0;  // millimetres
  bool scan_mode = false;
  bool analog_mode = false;
  bool append_scan_data = false;
  std::string tmp_scan_data_file, old_scan_data_file, target_file;
  bool auto_mode = false;
  bool teach_mode = false;
  std::string probe_comp_type = "off";
  bool probe_comp_state = false;
  std::string active_plane = "XY";
  bool best_fit = false;
  std::string best_fit_type;
  std::string summation_array;
  bool clear_buffer = false;
  bool buffer_move = false;
  bool third_axis_data = false;
  std::string dep_ind_axis = "XY";
  std::string auto_track_direction = "+X";
  long no_targets = 600;
  double dist_touch = 1.0;
  Vector3 first_position, second_position, third_position, surface_normal{0, 0, 1},
      direction_vector{1, 0, 0};
  double clearance = 0, diameter = 0, diameter2 = 0, offset = 0;
  bool type_is_step_cylinder = false;
  bool filter_mode_und = false;
  bool filter_mode_rwc = false;
  int rp_1st_axis_count = 0, rp_2nd_axis_count = 0, rp_order = 1;
};

class FeatureLibrary : public Object {
 public:
  virtual void Initialize() = 0;
  // Starts a new feature of host feature type `type` (-1: none).
  virtual void NewFeature(int type) = 0;

  // --- command list (cursor-based) ---
  virtual void ResetCommandList() = 0;  // cursor before the first record
  // Fill `record` and return true; false (record untouched) when there is none.
  virtual bool GetNextRecord(Record& record) = 0;
  virtual bool GetCurrentRecord(Record& record) = 0;
  virtual bool GetPreviousRecord(Record& record) = 0;
  // Appends after the last record; returns the new key, 0 on failure.
  virtual long AppendRecord(int type, const std::string& command) = 0;
  // Inserts before the record with `key`; returns the new record's key.
  virtual long InsertRecordByKey(int type, const std::string& command, long key) = 0;
  virtual void DeleteRecordByKey(const std::string& key) = 0;
  virtual void UndeleteRecordByKey(const std::string& key) = 0;
  // A stored probe position per record.
  virtual void GetRecordTarget(const std::string& key, double& x, double& y, double& z) = 0;
  virtual void SetRecordTarget(const std::string& key, double x, double y, double z) = 0;
  // Builds the measuring command list from the settings; 1 on failure.
  virtual int MakeCommandList(int points) = 0;
  virtual void FinishCommandList() = 0;

  // --- settings written by the wizards ---
  virtual bool InchMode() const { return settings_.inch_mode; }
  virtual void SetInchMode(bool value) { settings_.inch_mode = value; }
  virtual double Altitude() const { return settings_.altitude; }
  virtual void SetAltitude(double millimetres) { settings_.altitude = millimetres; }
  virtual bool ScanMode() const { return settings_.scan_mode; }
  virtual void SetScanMode(bool value) { settings_.scan_mode = value; }
  virtual bool AnalogMode() const { return settings_.analog_mode; }
  virtual void SetAnalogMode(bool value) { settings_.analog_mode = value; }
  virtual bool AppendScanData() const { return settings_.append_scan_data; }
  virtual void SetAppendScanData(bool value) { settings_.append_scan_data = value; }
  virtual std::string tmpScanDataFile() const { return settings_.tmp_scan_data_file; }
  virtual void SettmpScanDataFile(const std::string& path) { settings_.tmp_scan_data_file = path; }
  virtual std::string OldScanDataFile() const { return settings_.old_scan_data_file; }
  virtual void SetOldScanDataFile(const std::string& path) { settings_.old_scan_data_file = path; }
  virtual std::string TargetFile() const { return settings_.target_file; }
  virtual void SetTargetFile(const std::string& path) { settings_.target_file = path; }
  virtual bool AutoMode() const { return settings_.auto_mode; }
  virtual void SetAutoMode(bool value) { settings_.auto_mode = value; }
  virtual bool TeachMode() const { return settings_.teach_mode; }
  virtual void SetTeachMode(bool value) { settings_.teach_mode = value; }
  virtual std::string ProbeCompType() const { return settings_.probe_comp_type; }
  virtual void SetProbeCompType(const std::string& value) { settings_.probe_comp_type = value; }
  virtual bool ProbeCompState() const { return settings_.probe_comp_state; }
  virtual void SetProbeCompState(bool value) { settings_.probe_comp_state = value; }
  virtual std::string ActivePlane() const { return settings_.active_plane; }
  virtual void SetActivePlane(const std::string& plane) { settings_.active_plane = plane; }
  virtual bool BestFit() const { return settings_.best_fit; }
  virtual void SetBestFit(bool value) { settings_.best_fit = value; }
  // A feature code as text ("5", "8" ...) or "b2" (line), "bp" (plane).
  virtual std::string BestFitType() const { return settings_.best_fit_type; }
  virtual void SetBestFitType(const std::string& value) { settings_.best_fit_type = value; }
  virtual std::string SummationArray() const { return settings_.summation_array; }
  virtual void SetSummationArray(const std::string& value) { settings_.summation_array = value; }
  virtual bool ClearBuffer() const { return settings_.clear_buffer; }
  virtual void SetClearBuffer(bool value) { settings_.clear_buffer = value; }
  virtual bool BufferMove() const { return settings_.buffer_move; }
  virtual void SetBufferMove(bool value) { settings_.buffer_move = value; }
  virtual bool ThirdAxisData() const { return settings_.third_axis_data; }
  virtual void SetThirdAxisData(bool value) { settings_.third_axis_data = value; }
  virtual std::string DepIndAxis() const { return settings_.dep_ind_axis; }
  virtual void SetDepIndAxis(const std::string& pair) { settings_.dep_ind_axis = pair; }
  virtual std::string AutoTrackDirection() const { return settings_.auto_track_direction; }
  virtual void SetAutoTrackDirection(const std::string& value) {
    settings_.auto_track_direction = value;
  }
  virtual long NoTargets() const { return settings_.no_targets; }
  virtual void SetNoTargets(long value) { settings_.no_targets = value; }
  virtual double DistTouch() const { return settings_.dist_touch; }
  virtual void SetDistTouch(double value) { settings_.dist_touch = value; }
  virtual void SetFirstPosition(double x, double y, double z) {
    settings_.first_position = {x, y, z};
  }
  virtual void SetSecondPosition(double x, double y, double z) {
    settings_.second_position = {x, y, z};
  }
  virtual void SetSurfaceNormal(double i, double j, double k) {
    settings_.surface_normal = {i, j, k};
  }
  virtual void SetDirectionVector(double i, double j, double k) {
    settings_.direction_vector = {i, j, k};
  }

  // --- values the agents read back ---
  virtual double Clearance() const { return settings_.clearance; }
  virtual double Diameter() const { return settings_.diameter; }
  virtual double Diameter2() const { return settings_.diameter2; }
  virtual double Offset() const { return settings_.offset; }
  virtual bool TypeIsStepCylinder() const { return settings_.type_is_step_cylinder; }
  virtual bool FilterModeUnd() const { return settings_.filter_mode_und; }
  virtual bool FilterModeRwc() const { return settings_.filter_mode_rwc; }
  virtual void GetFirstPosition(double& x, double& y, double& z) const {
    Get(settings_.first_position, x, y, z);
  }
  virtual void GetThirdPosition(double& x, double& y, double& z) const {
    Get(settings_.third_position, x, y, z);
  }
  virtual void GetDirectionVector(double& i, double& j, double& k) const {
    Get(settings_.direction_vector, i, j, k);
  }
  // Why the last MakeCommandList built no list, in the library's words
  // ("target 3: ..."); empty after a list was built or when it does not say.
  virtual std::string CommandListProblem() const { return {}; }

  // --- report ordering switches ---
  virtual int RP1stAxisCount() const { return settings_.rp_1st_axis_count; }
  virtual void SetRP1stAxisCount(int value) { settings_.rp_1st_axis_count = value; }
  virtual int RP2ndAxisCount() const { return settings_.rp_2nd_axis_count; }
  virtual void SetRP2ndAxisCount(int value) { settings_.rp_2nd_axis_count = value; }
  virtual int RPOrder() const { return settings_.rp_order; }
  virtual void SetRPOrder(int value) { settings_.rp_order = value; }

  // --- tolerances by axis letter ("X", "Y", "Z", "D", "A", "R", "P", "F") ---
  virtual void GetBPTolerances(const std::string& axis, double& plus, double& minus) = 0;
  virtual void SetBPTolerances(const std::string& axis, double plus, double minus) = 0;

 protected:
  static void Get(const Vector3& v, double& x, double& y, double& z) {
    x = v.x;
    y = v.y;
    z = v.z;
  }
  FeatureSettings settings_;
};

}  // namespace kenvar::host
