/*
 * Installs a fresh loop of the pump under test for each test, and at tear-down reports unexpected
 * errors and reinstalls the loop it displaced first.
 */
#include "loop_behaviour.h"

#include <utility>

namespace kenvar::testing {

std::string PumpName(const ::testing::TestParamInfo<PumpUnderTest>& info) {
  return info.param.name;
}

void LoopBehaviour::Use(ui::EventLoop::Budget budget) {
  loop_ = GetParam().make(budget);
  std::shared_ptr<ui::EventLoop> replaced = ui::InstallLoop(loop_);
  // Only the first install's displaced loop is kept for TearDown.
  if (!installed_) previous_ = std::move(replaced);
  installed_ = true;
}

void LoopBehaviour::TearDown() {
  if (!errors_expected_) {
    for (const std::string& error : loop_->UnexpectedErrors()) {
      ADD_FAILURE() << "unexpected error: " << error;
    }
  }
  ui::InstallLoop(std::move(previous_));
}

}  // namespace kenvar::testing
