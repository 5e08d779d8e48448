#pragma once
// The simulated host's feature library ("Zerlin.Zerlin"), first cut: the
// scan settings (kept by the base class), tolerances by axis, and the command
// list as records with keys, a cursor and a stored probe position per
// record. Building the measuring command list is still to come:
// MakeCommandList reports failure.

#include <map>
#include <memory>
#include <vector>

#include "host/feature_library.h"
#include "sim/host/host_core.h"

namespace kenvar::sim {

class FeatureLibraryObject : public host::FeatureLibrary {
 public:
  explicit FeatureLibraryObject(std::shared_ptr<HostCore> core) : core_(std::move(core)) {}

  void Initialize() override {}
  void NewFeature(int type) override { feature_type_ = type; }
  int FeatureType() const { return feature_type_; }

  void ResetCommandList() override { cursor_ = -1; }
  bool GetNextRecord(host::Record& record) override;
  bool GetCurrentRecord(host::Record& record) override;
  bool GetPreviousRecord(host::Record& record) override;
  long AppendRecord(int type, const std::string& command) override;
  long InsertRecordByKey(int type, const std::string& command, long key) override;
  void DeleteRecordByKey(const std::string& key) override { SetDeleted(key, true); }
  void UndeleteRecordByKey(const std::string& key) override { SetDeleted(key, false); }
  void GetRecordTarget(const std::string& key, double& x, double& y, double& z) override;
  void SetRecordTarget(const std::string& key, double x, double y, double z) override;
  int MakeCommandList(int points) override;
  void FinishCommandList() override {}

  void GetBPTolerances(const std::string& axis, double& plus, double& minus) override;
  void SetBPTolerances(const std::string& axis, double plus, double minus) override;

 private:
  struct Entry {
    int type = 0;
    host::Record record;
    host::Vector3 target;
  };
  Entry MakeEntry(int type, const std::string& command, int extra_flags);
  Entry* Find(const std::string& key);
  bool Fill(host::Record& record) const;
  void SetDeleted(const std::string& key, bool deleted);

  std::shared_ptr<HostCore> core_;
  int feature_type_ = -1;
  std::vector<Entry> entries_;
  long cursor_ = -1;  // -1 before the first record, size() past the last
  long next_key_ = 1;
  std::map<std::string, std::pair<double, double>> tolerances_;
};

}  // namespace kenvar::sim
