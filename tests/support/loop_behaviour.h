#pragma once
// The behaviour every event loop pump must show, whatever keeps its clock:
// one suite (loop_behaviour_suite.cpp), instantiated once per pump by the
// suite that can build it:
//
//   INSTANTIATE_TEST_SUITE_P(Headless, LoopBehaviour,
//                            ::testing::Values(PumpUnderTest{"Headless", MakeHeadless}),
//                            PumpName);

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ui/event_loop.h"

namespace kenvar::testing {

struct PumpUnderTest {
  std::string name;
  std::function<std::shared_ptr<ui::EventLoop>(ui::EventLoop::Budget)> make;
};

// Test listings name the pump, not the parameter's bytes.
inline void PrintTo(const PumpUnderTest& pump, std::ostream* out) {
  *out << pump.name;
}

// The report of the StuckRun that `body` throws; fails when none is thrown.
template <class Body>
std::string StuckReport(Body body) {
  try {
    body();
  } catch (const ui::StuckRun& stuck) {
    return stuck.Report();
  }
  ADD_FAILURE() << "the run did not get stuck";
  return {};
}

std::string PumpName(const ::testing::TestParamInfo<PumpUnderTest>& info);

// A fresh loop of the pump under test, installed for the test.
class LoopBehaviour : public ::testing::TestWithParam<PumpUnderTest> {
 protected:
  void SetUp() override { Use({}); }
  void TearDown() override;

  // Replaces the test's loop by one with `budget`.
  void Use(ui::EventLoop::Budget budget);
  ui::EventLoop& loop() const { return *loop_; }
  // Errors the test provokes on purpose are not reported as unexpected.
  void ExpectErrors() { errors_expected_ = true; }

 private:
  std::shared_ptr<ui::EventLoop> loop_;
  std::shared_ptr<ui::EventLoop> previous_;
  bool installed_ = false;
  bool errors_expected_ = false;
};

}  // namespace kenvar::testing
