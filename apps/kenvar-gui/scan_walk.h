#pragma once
// The operator of kenvar-gui's pictures of a running scan: walks a
// target-file wizard run through its pages (automatic mode, the target file,
// an output file chosen in the save dialog and the finish: the target scan
// report, or the scan plot instead), presses Play on the command list and,
// for a finished run, Next once the list has played to its end. One act per
// call, from a timer, so the run goes on between acts.

#include <functional>
#include <memory>
#include <string>

namespace kenvar::ui {
class Form;
class FileChooser;
}  // namespace kenvar::ui

namespace kenvar::app {

// Where the walk ends.
enum class ScanEnd {
  kPlaying,  // Play pressed, the list still playing
  kReport,   // Next at the end of the list: the target scan report
  kPlot,     // the same with the scan plot chosen instead of the report
};

class ScanWalk {
 public:
  // `targets` and `output` are full paths; `host_busy`: whether the agent
  // waits for a host command (Play is pressed once it waits for the
  // operator instead).
  ScanWalk(std::string targets, std::string output, ScanEnd end, std::function<bool()> host_busy);

  // One act on the wizard; true once Play runs (or, to the finish, once
  // Next has been pressed at the end of the list).
  bool Step(ui::Form& wizard);
  // The save dialog's answer for the output page.
  std::shared_ptr<ui::FileChooser> FileChooser() const;

 private:
  std::string targets_;
  std::string output_;
  ScanEnd end_;
  std::function<bool()> host_busy_;
  bool played_ = false;
  bool finished_ = false;
};

}  // namespace kenvar::app
