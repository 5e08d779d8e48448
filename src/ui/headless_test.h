#pragma once
// Test support (header only, for GoogleTest suites): a fresh headless loop
// per test, and a failure for every handler error no error hook took.

#include <gtest/gtest.h>

#include "ui/headless_event_loop.h"

namespace kenvar::ui {

class HeadlessLoopTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& error : loop_->UnexpectedErrors()) {
      ADD_FAILURE() << "unexpected error: " << error;
    }
  }

  ScopedHeadlessLoop loop_;
};

}  // namespace kenvar::ui
