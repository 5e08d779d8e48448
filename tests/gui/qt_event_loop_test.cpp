// The Qt pump behind ui::EventLoop: the shared loop behaviour suite, plus
// what only a pump inside Qt's own loop does.
#include <QEventLoop>
#include <QTimer>

#include "gui_fixture.h"
#include "loop_behaviour.h"

namespace kenvar::gui {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<ui::EventLoop> MakeQt(ui::EventLoop::Budget budget) {
  return std::make_shared<QtEventLoop>(budget);
}

using testing::LoopBehaviour;
INSTANTIATE_TEST_SUITE_P(Qt, LoopBehaviour, ::testing::Values(testing::PumpUnderTest{"Qt", MakeQt}),
                         testing::PumpName);

class QtLoopTest : public GuiTest {
 protected:
  QtEventLoop& loop() { return desktop_->Loop(); }
};

TEST_F(QtLoopTest, AnIdleWaitBlocksInsteadOfSpinning) {
  bool done = false;
  loop().StartTimer(100ms, false, [&] { done = true; });
  const std::uint64_t before = loop().Idles();
  loop().WaitUntil([&] { return done; }, "idle");
  // A spinning wait would pass thousands of times in 100 ms.
  EXPECT_LT(loop().Idles() - before, 20U);
}

TEST_F(QtLoopTest, WorkPostedOutsideAnyWaitRunsUnderQtsOwnLoop) {
  // As under QApplication::exec: no wait of ours is on the stack.
  std::vector<std::string> ran;
  QEventLoop qt_loop;
  loop().Post([&] { ran.emplace_back("posted"); });
  loop().StartTimer(5ms, false, [&] {
    ran.emplace_back("tick");
    qt_loop.quit();
  });
  QTimer::singleShot(5000, &qt_loop, &QEventLoop::quit);  // a hang fails instead
  qt_loop.exec();
  EXPECT_EQ(ran, (std::vector<std::string>{"posted", "tick"}));
}

}  // namespace
}  // namespace kenvar::gui
