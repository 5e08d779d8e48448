// The Qt loop behind ui::EventLoop: order, timers, nesting, errors, stop.
#include <QElapsedTimer>
#include <stdexcept>

#include "gui_fixture.h"

namespace kenvar::gui {
namespace {

using namespace std::chrono_literals;

class QtLoopTest : public GuiTest {
 protected:
  QtEventLoop& loop() { return desktop_->Loop(); }
};

TEST_F(QtLoopTest, PostedWorkRunsInOrderInsideAWait) {
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) loop().Post([&order, i] { order.push_back(i); });
  loop().WaitUntil([&] { return order.size() == 3; }, "posts");
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(QtLoopTest, TimersTickAndStopThemselves) {
  int ticks = 0;
  ui::TimerId id = 0;
  id = loop().StartTimer(2ms, true, [&] {
    if (++ticks == 3) loop().StopTimer(id);
  });
  loop().WaitUntil([&] { return ticks == 3; }, "ticks");
  bool later = false;
  loop().StartTimer(15ms, false, [&] { later = true; });
  loop().WaitUntil([&] { return later; }, "one shot");
  EXPECT_EQ(ticks, 3);
}

TEST_F(QtLoopTest, NestedWaitsAndNoOverlappingTicks) {
  int depth = 0;
  int deepest = 0;
  int ticks = 0;
  bool released = false;
  const ui::TimerId id = loop().StartTimer(1ms, true, [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    if (ticks == 1) loop().WaitUntil([&] { return released; }, "inner");
    --depth;
  });
  loop().StartTimer(20ms, false, [&] { released = true; });
  loop().WaitUntil([&] { return released && ticks >= 2; }, "outer");
  loop().StopTimer(id);
  EXPECT_EQ(deepest, 1);  // the tick inside its own wait never fired again
}

TEST_F(QtLoopTest, HandlerErrorsGoToTheHook) {
  std::vector<std::string> errors;
  loop().SetErrorHook([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
  });
  bool after = false;
  loop().Post([] { throw std::runtime_error("handler failed"); });
  loop().Post([&] { after = true; });
  loop().WaitUntil([&] { return after; }, "errors");
  EXPECT_EQ(errors, std::vector<std::string>{"handler failed"});
  loop().SetErrorHook(nullptr);
}

TEST_F(QtLoopTest, StopEndsEveryWait) {
  loop().StartTimer(5ms, false, [&] { loop().Stop("closing"); });
  EXPECT_THROW(loop().WaitUntil([] { return false; }, "forever"), ui::StuckRun);
}

TEST_F(QtLoopTest, AnIdleWaitBlocksInsteadOfSpinning) {
  bool done = false;
  loop().StartTimer(100ms, false, [&] { done = true; });
  const std::uint64_t before = loop().Blocks();
  loop().WaitUntil([&] { return done; }, "idle");
  // A spinning wait would pass thousands of times in 100 ms.
  EXPECT_LT(loop().Blocks() - before, 20U);
}

}  // namespace
}  // namespace kenvar::gui
