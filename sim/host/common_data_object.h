#pragma once
// The simulated host's common-data object ("Ombrel.Ombrel"): a view of the
// host's registers. It stays usable after the host has gone (it shares the
// host's state) and attaches only with the host's process and handle.

#include <memory>

#include "host/common_data.h"
#include "sim/host/host_core.h"

namespace kenvar::sim {

class CommonDataObject final : public host::CommonData {
 public:
  CommonDataObject(std::shared_ptr<HostCore> core, long process, long handle)
      : core_(std::move(core)), process_(process), handle_(handle) {}

  bool Initialize(long process, long handle) override;

  bool Inches() const override { return r().inches; }
  double Altitude() const override { return r().altitude; }
  double Clearance() const override { return r().clearance; }
  bool MpOnLine() const override { return r().mp_on_line; }
  long S0() const override { return r().S0; }
  std::string S0D() const override { return r().S0D; }
  long S4() const override { return r().S4; }
  long S6A(int index) const override;
  void SetS6A(int index, long value) override;
  double S7() const override { return r().S7; }
  double s8() const override { return r().s8; }
  double s10() const override { return r().s10; }
  double s11() const override { return r().s11; }
  long s1() const override { return r().s1; }
  long s2() const override { return r().s2; }
  long s3() const override { return r().s3; }
  double s(int row, int column) const override;
  void SetS(int row, int column, double value) override;
  bool LimitTolerancing() const override { return r().limit_tolerancing; }
  bool MMCTolerancing() const override { return r().mmc_tolerancing; }
  long DataAddress() const override { return r().data_address; }

 private:
  const Registers& r() const { return core_->registers; }

  std::shared_ptr<HostCore> core_;
  long process_;
  long handle_;
};

}  // namespace kenvar::sim
