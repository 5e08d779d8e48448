// The desktop walk's main: a private Xvfb display started and this process
// pointed at it before the QApplication, for every test; without one the
// tests skip, saying why. Listing the tests starts nothing.
#include <gtest/gtest.h>

#include <QApplication>

#include "private_display.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  std::string why;
  const auto display = kenvar::testing::PrivateDisplay::Start(why);
  if (display) {
    display->Use();
  } else {
    // The fixtures still build their windows, off screen, before they skip.
    kenvar::testing::WhyNoDisplay() = why;
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int status = 0;
  {
    QApplication app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  return status;
}
