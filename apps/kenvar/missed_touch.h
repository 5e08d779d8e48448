#pragma once
// The touch a scan could not make, read from the run's transcript as it is
// recorded: the touches posted are counted, and the first one the machine
// failed is kept with what the machine said. A move or query the machine
// could not carry out (an emergency stop, a machine error, a lost link)
// stops the run the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/transcript.h"

namespace kenvar::app {

class MissedTouchWatch {
 public:
  // The kinds of entry See looks at.
  static constexpr std::array<std::string_view, 3> kKinds = {
      ui::transcript_kind::kMessageBox, ui::transcript_kind::kCommandPosted, "command failed"};

  void See(const ui::TranscriptEntry& entry);

  bool Missed() const { return missed_.has_value(); }
  // How many touches the machine made.
  int TouchesMade() const { return missed_ ? missed_->number - 1 : touches_; }
  // "target 3 (X 200, Y 130, Z 20): the probe found no surface", or
  // "the machine failed after target 2: Emergency stop (...)".
  std::string Description() const;
  // Whether the `index`-th message box of the run (from 0) is the agent's
  // notice of the missed touch, which Description() says for the command line.
  bool IsNoticeOfMiss(std::size_t index) const { return missed_ && index == missed_->notice_index; }
  // How many message boxes the run has shown so far.
  std::size_t MessageBoxes() const { return message_boxes_; }

 private:
  struct Miss {
    int number = 0;
    std::string touch;  // "VT X,Y,Z,I,J,K,..."
    std::string said;
    std::size_t notice_index = 0;  // the message box that followed it
  };
  int touches_ = 0;
  std::size_t message_boxes_ = 0;
  std::int64_t last_touch_id_ = -1;
  std::string last_touch_;
  std::optional<Miss> missed_;
};

}  // namespace kenvar::app
