#pragma once
// host::ScanAgent: what the wizards and the report dialogs call on a scan
// agent. (Provisional: the members the report dialogs use, until the full
// interface lands.)

#include <memory>
#include <string>

#include "host/agent.h"
#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"

namespace kenvar::ui {
class PictureBox;
}

namespace kenvar::host {

class ScanAgent : public Agent {
 public:
  virtual std::shared_ptr<host::Context> Context() const = 0;
  virtual std::shared_ptr<FeatureLibrary> FMC() = 0;
  virtual std::shared_ptr<CommonData> MLB() = 0;
  virtual std::string LinearFormat() = 0;
  virtual void InternalFormClose() = 0;
  virtual bool CreateUnknownPlot(ui::PictureBox& ctl, const std::string& file_name,
                                 int& view_no) = 0;
  virtual void SetsPlusTol(const std::string& value) = 0;
  virtual void SetsMinusTol(const std::string& value) = 0;
  virtual void SetDisplayHeader(bool value) = 0;
  virtual void SetGenerateReport(bool value) = 0;
  virtual void SetGenerateTargetPlot(bool value) = 0;
  virtual void SetViewNo(int value) = 0;
  virtual std::string RunTargetFile() const = 0;
  virtual std::string RunDataFile() const = 0;
};

}  // namespace kenvar::host
