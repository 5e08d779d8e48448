#pragma once
// FormTargetReport: the target report agent's only window. It is shown
// modelessly but placed off screen (left of the screen by its own width);
// its hidden cmdPost is clicked by a click the form posts to itself when it
// loads, so posting begins after the form shows and after Initialize has
// returned to the host. cmdAbort ("Abort Scan") ends the agent, also in the
// middle of posting.

#include <memory>
#include <string>

#include "host/common_data.h"
#include "ui/form.h"

namespace kenvar::ui {
class CommandButton;
}

namespace kenvar::agent {

class TargetReport;

inline constexpr const char* kFormTargetReportName = "FormTargetReport";

class FormTargetReport : public ui::Form {
 public:
  FormTargetReport();

  // Keeps the agent, its common data and the command line, then shows.
  void Start(std::weak_ptr<TargetReport> agent, std::shared_ptr<host::CommonData> common,
             std::string command_line);

  const std::string& CommandLine() const { return command_line_; }

 protected:
  void ReleaseReferences() override;

 private:
  void OnLoad();
  void OnPost();
  void OnAbort();

  std::weak_ptr<TargetReport> agent_;
  std::shared_ptr<host::CommonData> common_;
  std::string command_line_;
  bool load_done_ = false;
};

}  // namespace kenvar::agent
