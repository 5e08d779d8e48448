#pragma once
// The scan plot dialog (frmUnknownPlot): the points of the scan just run,
// drawn by the agent's unknown-scan plot server into a picture. The
// operator picks the view, prints the picture and chooses whether the plot
// also goes to the host's report window or printer; OK then appends the
// "AG Mirvat.PlotUnknown FILE /I|/M,VIEW,CODE" command to the run's list.

#include <memory>
#include <string>

#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/scan_agent.h"
#include "report/plot_views.h"
#include "ui/form.h"

namespace kenvar::report {

inline constexpr const char* kScanPlotName = "frmUnknownPlot";

class FrmUnknownPlot : public ui::Form {
 public:
  FrmUnknownPlot();

  // 1 OK, 2 Cancel (also when the agent cannot serve the dialog).
  int Invoke(std::shared_ptr<host::ScanAgent> objNewAgent);
  int ViewNumber() const { return view_no_; }
  // The scan data file with its units flag, as drawn and as sent.
  std::string PlotFileArgument() const;

 protected:
  void ReleaseReferences() override;

 private:
  void BuildControls();
  void OnLoad();
  void OnActivate();
  void Draw();
  void OnViewClick();
  void OnOk();
  void OnPrint();

  std::shared_ptr<host::ScanAgent> agent_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::shared_ptr<host::Context> context_;
  int result_ = 2;
  int view_no_ = kIsometricView;
  PlotFailureNotice plot_notice_;
};

}  // namespace kenvar::report
