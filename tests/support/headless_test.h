#pragma once
// Test support (header only, for GoogleTest suites): a fresh headless loop
// per test, a failure for every handler error no error hook took, and runs
// inside a wait that report how they got stuck.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/event_loop.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {

class HeadlessLoopTest : public ::testing::Test {
 protected:
  explicit HeadlessLoopTest(HeadlessEventLoop::Budget budget = {}) : loop_(budget) {}

  void TearDown() override {
    for (const std::string& error : loop_->UnexpectedErrors()) {
      ADD_FAILURE() << "unexpected error: " << error;
    }
  }

  // Runs `body` inside a wait named "run", as an agent's run does, and
  // returns the stuck-run report ("" when the run was not stuck).
  static std::string Run(const std::function<void()>& body) {
    bool done = false;
    Loop().Post([&] {
      body();
      done = true;
    });
    try {
      Loop().WaitUntil([&] { return done; }, "run");
    } catch (const StuckRun& stuck) {
      return stuck.Report();
    }
    return {};
  }

  ScopedHeadlessLoop loop_;
};

}  // namespace kenvar::ui
