#pragma once
// A person at kenvar-gui, for tests that walk the desktop: a list of steps,
// each waiting (bounded) until what the person would look for is on the
// screen and then acting with real input events on the real widgets (mouse
// clicks, keys typed, the file dialog's name box). The walk runs on the Qt
// loop and survives the modal loops its own clicks open (a file dialog, a
// wizard's run, a report): every poll is a fresh single-shot timer, so the
// next step runs inside whatever loop the last one left running. A step
// that waits longer than its bound ends the walk with what it waited for:
// open dialogs are rejected and the Kenvar loop is stopped, so nothing
// hangs.

#include <QPoint>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kenvar::gui {
class FormWindow;
}

namespace kenvar::testing {

class DesktopOperator {
 public:
  using Check = std::function<bool()>;
  using Act = std::function<void()>;

  // After the steps before, once `ready` holds, `act` runs; `what` names
  // what the step waits for, for the failure message.
  void Then(std::string what, Check ready, Act act);
  // After the steps before, runs `again` at each look until `done` holds.
  void Until(std::string what, Check done, Act again);
  // Runs the steps; "" once every step ran, else "waited more than N s
  // for WHAT" (or the failure an act reported).
  std::string Walk(std::chrono::seconds bound_per_step);
  // Ends the walk from inside an act (a check that failed).
  void Fail(const std::string& why);
  // Keeps what the steps use alive as long as the walk.
  void Keep(std::shared_ptr<void> used) { kept_.push_back(std::move(used)); }

 private:
  void Poll(std::uint64_t look);
  void Abandon(const std::string& why);

  struct Step {
    std::string what;
    Check ready;
    Act act;
  };
  std::vector<Step> steps_;
  std::vector<std::shared_ptr<void>> kept_;
  std::size_t next_ = 0;
  std::uint64_t looks_ = 0;
  std::chrono::seconds bound_{};
  std::chrono::steady_clock::time_point deadline_;
  std::string failure_;
  bool over_ = false;
  std::function<void()> quit_;
};

// What the person sees and does.
namespace desk {

// The window of the visible Kenvar form `name`, or nullptr.
gui::FormWindow* ShownForm(const char* name);
// The widget of control `name` (as the presenter names it: "cmdNext",
// "optMode(1)") on `window`, or nullptr.
QWidget* Control(QWidget* window, const char* name);
// The widget is on screen and takes input.
bool Usable(const QWidget* widget);
// A left click at `at` (default: the middle) with the window brought to
// the front first, as a person's click would.
void Click(QWidget* widget, QPoint at = {-1, -1});
// A click on a check box's or option button's box, at its left end.
void ClickBox(QWidget* widget);
// Clicks into a text box, selects its text (Ctrl+A) and types `text`.
void TypeInto(QWidget* widget, const QString& text);
// The visible file dialog, or nullptr.
QWidget* FileDialog();
// The steps of answering a file dialog (`what`: the dialog, for the
// failure message): `path` typed into its name box once it shows, then
// Enter (Escape first while the name completer's list shows: it takes the
// key) until the dialog has gone.
void AnswerFileDialog(DesktopOperator& person, const std::string& what, const QString& path);
// The visible message box, or nullptr.
QWidget* MessageBox();
// A message box shows whose text holds `question`.
bool Asks(const QString& question);
// Clicks the message box's button with text `caption` ("&Yes", "&No").
bool AnswerMessageBox(const QString& caption);
// Clicks the menu bar's `menu` and then its item `item` (texts as shown, with "&").
void ChooseMenu(QWidget* main_window, const QString& menu, const QString& item);

}  // namespace desk
}  // namespace kenvar::testing
