#pragma once
// The simulated host's feature library ("Zerlin.Zerlin"): the scan settings
// (kept by the base class), tolerances by axis, the command list (records
// with keys, a cursor and a stored probe position each) and the building of
// the measuring command list from the settings. After a best fit the
// fitted feature's values are what the library reads back.

#include <map>
#include <memory>

#include "host/feature_library.h"
#include "sim/feature/record_list.h"
#include "sim/host/host_core.h"

namespace kenvar::sim {

class FeatureLibraryObject : public host::FeatureLibrary {
 public:
  explicit FeatureLibraryObject(std::shared_ptr<HostCore> core) : core_(std::move(core)) {}

  void Initialize() override {}
  // Starts a new feature of library kind `kind` (16, 17 unknown scans, 18
  // target scan, -1 none) with an empty list. The host's S4 is not touched.
  void NewFeature(int kind) override;
  int FeatureKind() const { return feature_kind_; }

  void ResetCommandList() override { records_.Reset(); }
  bool GetNextRecord(host::Record& record) override { return records_.Next(record); }
  bool GetCurrentRecord(host::Record& record) override { return records_.Current(record); }
  bool GetPreviousRecord(host::Record& record) override { return records_.Previous(record); }
  long AppendRecord(int type, const std::string& command) override;
  long InsertRecordByKey(int type, const std::string& command, long key) override;
  void DeleteRecordByKey(const std::string& key) override { SetDeleted(key, true); }
  void UndeleteRecordByKey(const std::string& key) override { SetDeleted(key, false); }
  void GetRecordTarget(const std::string& key, double& x, double& y, double& z) override;
  void SetRecordTarget(const std::string& key, double x, double y, double z) override;
  int MakeCommandList(int points) override;
  void FinishCommandList() override {}
  std::string CommandListProblem() const override { return command_list_problem_; }

  // The file set for this object, else the file of the run the host logs.
  std::string tmpScanDataFile() const override;
  // Millimetres: the machine's clearance distance.
  double Clearance() const override;
  double Diameter() const override;
  double Diameter2() const override;
  double Offset() const override;
  void GetFirstPosition(double& x, double& y, double& z) const override;
  void GetThirdPosition(double& x, double& y, double& z) const override;
  void GetDirectionVector(double& i, double& j, double& k) const override;

  // A cylinder fit that found two steps.
  bool TypeIsStepCylinder() const override { return core_->step_fit.has_value(); }
  // The part's filter setting (its "filter" item).
  bool FilterModeUnd() const override;
  bool FilterModeRwc() const override;

  void GetBPTolerances(const std::string& axis, double& plus, double& minus) override;
  void SetBPTolerances(const std::string& axis, double plus, double minus) override;

 private:
  void SetDeleted(const std::string& key, bool deleted);
  int Refuse(const std::string& why);

  std::shared_ptr<HostCore> core_;
  int feature_kind_ = -1;
  RecordList records_;
  std::string command_list_problem_;
  std::map<std::string, std::pair<double, double>> tolerances_;
};

}  // namespace kenvar::sim
