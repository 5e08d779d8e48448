// Command buttons, check boxes and option buttons. A click reaches the model
// as the operator's click (MouseDown, focus, MouseUp, the kind's own action,
// Click); the value the widget shows afterwards is the model's.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "gui/control_view.h"
#include "gui/form_window.h"
#include "gui/qt_convert.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/option_button.h"

namespace kenvar::gui {
namespace {

template <class ModelT, class WidgetT>
class ButtonView : public ControlView {
 public:
  ButtonView(ModelT& model, FormWindow& window) : ControlView(model, window), model_(model) {
    button_ = new WidgetT(&window);
    // The model moves the focus when it handles the click, in its order.
    button_->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button_, &QAbstractButton::clicked, button_,
                     [this] { Act([this] { model_.OperatorClick(); }); });
    Adopt(button_);
  }

 protected:
  void SyncOwn(std::string_view property) override {
    if (Is(property, "Caption")) button_->setText(ToQString(model_.Caption()));
    SyncState(property);
  }
  virtual void SyncState(std::string_view property) = 0;

  ModelT& model_;
  WidgetT* button_;
};

class CommandButtonView : public ButtonView<ui::CommandButton, QPushButton> {
 public:
  using ButtonView::ButtonView;

 private:
  void SyncState(std::string_view property) override {
    if (Is(property, "Default")) button_->setDefault(model_.Default());
  }
};

class CheckBoxView : public ButtonView<ui::CheckBox, QCheckBox> {
 public:
  CheckBoxView(ui::CheckBox& model, FormWindow& window) : ButtonView(model, window) {
    button_->setTristate(true);
  }

 private:
  void SyncState(std::string_view property) override {
    if (!Is(property, "Value")) return;
    static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    button_->setCheckState(kStates[std::clamp(model_.Value(), 0, 2)]);
  }
};

class OptionButtonView : public ButtonView<ui::OptionButton, QRadioButton> {
 public:
  OptionButtonView(ui::OptionButton& model, FormWindow& window) : ButtonView(model, window) {
    button_->setAutoExclusive(false);  // the model keeps one per group
  }

 private:
  void SyncState(std::string_view property) override {
    if (Is(property, "Value")) button_->setChecked(model_.Value());
  }
};

}  // namespace

std::unique_ptr<ControlView> MakeView(ui::CommandButton& model, FormWindow& window) {
  return std::make_unique<CommandButtonView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::CheckBox& model, FormWindow& window) {
  return std::make_unique<CheckBoxView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::OptionButton& model, FormWindow& window) {
  return std::make_unique<OptionButtonView>(model, window);
}

}  // namespace kenvar::gui
