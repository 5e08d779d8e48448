#include "desktop_operator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "gui/form_window.h"
#include "gui/presenter.h"
#include "gui/qt_event_loop.h"

namespace kenvar::testing {
namespace {

// How often the person looks at the screen again.
constexpr std::chrono::milliseconds kLookAgain{10};

template <class W>
W* VisibleTopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<W*>(widget); found != nullptr && found->isVisible()) {
      return found;
    }
  }
  return nullptr;
}

QAction* ActionNamed(const QList<QAction*>& actions, const QString& text) {
  for (QAction* action : actions) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// What is on the screen, for a failure message: each window's name and title.
std::string OnScreen() {
  std::string shown;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    shown += std::string(shown.empty() ? "" : ", ") + widget->metaObject()->className() + " " +
             widget->objectName().toStdString() + " \"" + widget->windowTitle().toStdString() +
             "\"";
  }
  return shown;
}

}  // namespace

void DesktopOperator::Then(std::string what, Check ready, Act act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
}

std::string DesktopOperator::Walk(std::chrono::seconds bound_per_step) {
  bound_ = bound_per_step;
  deadline_ = std::chrono::steady_clock::now() + bound_;
  QEventLoop outer;
  quit_ = [&outer] { outer.quit(); };
  QTimer::singleShot(0, [this, look = looks_] { Poll(look); });
  outer.exec();
  quit_ = nullptr;
  return failure_;
}

void DesktopOperator::Until(std::string what, Check done, Act again) {
  Then(
      std::move(what),
      [done = std::move(done), again = std::move(again)] {
        if (done()) return true;
        again();
        return false;
      },
      [] {});
}

void DesktopOperator::Fail(const std::string& why) {
  if (!over_) Abandon(why);
}

void DesktopOperator::Poll(std::uint64_t look) {
  // One chain of looks: only the newest scheduled look runs, and the next
  // is scheduled before anything acts, so a check or an act that opens a
  // modal loop (a dialog, the run) has the walk go on inside it.
  if (over_ || look != looks_) return;
  if (next_ == steps_.size()) {
    over_ = true;
    quit_();
    return;
  }
  QTimer::singleShot(kLookAgain, [this, later = ++looks_] { Poll(later); });
  const std::size_t index = next_;
  const bool ready = steps_[index].ready();
  if (over_ || next_ != index) return;  // the walk went on meanwhile
  if (!ready) {
    if (std::chrono::steady_clock::now() > deadline_) {
      Abandon("waited more than " + std::to_string(bound_.count()) + " s for " +
              steps_[index].what);
    }
    return;
  }
  ++next_;
  deadline_ = std::chrono::steady_clock::now() + bound_;
  steps_[index].act();
}

void DesktopOperator::Abandon(const std::string& why) {
  over_ = true;
  failure_ = why + "; on screen: " + OnScreen();
  // Unwinds every modal loop the walk left open: Qt's dialogs, then the
  // Kenvar waits (the run, its forms).
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
      dialog->reject();
    }
  }
  if (gui::QtEventLoop* loop = gui::CurrentQtLoop()) loop->Stop("the desktop walk failed: " + why);
  quit_();
}

namespace desk {

gui::FormWindow* ShownForm(const char* name) {
  gui::Presenter* presenter = gui::Presenter::Current();
  gui::FormWindow* window = presenter != nullptr ? presenter->WindowNamed(name) : nullptr;
  return window != nullptr && window->isVisible() ? window : nullptr;
}

QWidget* Control(QWidget* window, const char* name) {
  return window != nullptr ? window->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

bool Usable(const QWidget* widget) {
  return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

void Click(QWidget* widget, QPoint at) {
  QWidget* window = widget->window();
  if (!window->isActiveWindow()) {
    window->raise();
    window->activateWindow();
  }
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                    at.x() < 0 ? widget->rect().center() : at);
}

void ClickBox(QWidget* widget) {
  Click(widget, QPoint(6, widget->height() / 2));
}

void TypeInto(QWidget* widget, const QString& text) {
  Click(widget);
  QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(widget, text);
}

QWidget* FileDialog() {
  return VisibleTopLevel<QFileDialog>();
}

void AnswerFileDialog(DesktopOperator& person, const std::string& what, const QString& path) {
  const auto name_box = [] {
    QWidget* dialog = FileDialog();
    return dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                             : nullptr;
  };
  // Typed while the box has the focus, the name replaces the dialog's
  // selection as it grows (else every folder on the way stays selected).
  person.Then(
      what, [name_box] { return Usable(name_box()); }, [name_box] { Click(name_box()); });
  person.Then(
      what + "'s name box in focus", [name_box] { return name_box()->hasFocus(); },
      [name_box, path] { TypeInto(name_box(), path); });
  // Replacing a file, the dialog asks first: a question ends the step too.
  person.Until(
      what + " accepted", [] { return FileDialog() == nullptr || MessageBox() != nullptr; },
      [name_box] {
        QLineEdit* name = name_box();
        QCompleter* completer = name->completer();
        if (completer != nullptr && completer->popup()->isVisible()) {
          QTest::keyClick(completer->popup(), Qt::Key_Escape);
        } else {
          QTest::keyClick(name, Qt::Key_Return);
        }
      });
}

QWidget* MessageBox() {
  return VisibleTopLevel<QMessageBox>();
}

bool Asks(const QString& question) {
  auto* box = qobject_cast<QMessageBox*>(MessageBox());
  return box != nullptr && box->text().contains(question);
}

bool AnswerMessageBox(const QString& caption) {
  QWidget* box = MessageBox();
  if (box == nullptr) return false;
  for (auto* button : box->findChildren<QAbstractButton*>()) {
    if (button->text() == caption && button->isVisible()) {
      Click(button);
      return true;
    }
  }
  return false;
}

void ChooseMenu(QWidget* main_window, const QString& menu, const QString& item) {
  QMenuBar* bar = static_cast<QMainWindow*>(main_window)->menuBar();
  QAction* title = ActionNamed(bar->actions(), menu);
  Click(bar, bar->actionGeometry(title).center());
  QMenu* popup = title->menu();
  Click(popup, popup->actionGeometry(ActionNamed(popup->actions(), item)).center());
}

}  // namespace desk
}  // namespace kenvar::testing
