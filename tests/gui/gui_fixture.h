#pragma once
// Test fixture: the desktop installed (Qt loop, presenter, services) and
// helpers to find the real widgets of a form and act on them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "gui/desktop.h"
#include "gui/form_window.h"
#include "gui/presenter.h"
#include "gui/qt_convert.h"
#include "gui/qt_event_loop.h"
#include "ui/event_loop.h"
#include "ui/form.h"

namespace kenvar::gui {

class GuiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Windows torn down with deleteLater go before the next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(desktop_->Loop().UnexpectedErrors().empty())
        << desktop_->Loop().UnexpectedErrors().front();
  }

  FormWindow* WindowOf(const ui::Form& form) const {
    return desktop_->GetPresenter().WindowOf(&form);
  }
  // The widget showing control `name` (index -1 for a plain control).
  static QWidget* WidgetOf(QWidget* window, const ui::Control& control) {
    return window->findChild<QWidget*>(ToQString(control.DisplayName()));
  }
  // Runs `step` on the loop once the form named `name` shows.
  void WhenShown(const std::string& name, std::function<void(FormWindow&)> step);
  // Waits (on the Qt loop) until `pred` holds, at most `milliseconds`.
  bool WaitFor(const std::function<bool()>& pred, int milliseconds = 5000);

  std::unique_ptr<Desktop> desktop_ = std::make_unique<Desktop>();
};

// A test of one form of type F, shown for each test and unloaded after it.
template <class F>
class ShownFormTest : public GuiTest {
 protected:
  void SetUp() override {
    form_ = std::make_shared<F>();
    form_->Show();
    window_ = WindowOf(*form_);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    form_->Unload();
    GuiTest::TearDown();
  }
  // The widget of `control`, as a W (null when it is not one).
  template <class W>
  W* Widget(const ui::Control& control) const {
    return qobject_cast<W*>(WidgetOf(window_, control));
  }

  std::shared_ptr<F> form_;
  FormWindow* window_ = nullptr;
};

}  // namespace kenvar::gui
