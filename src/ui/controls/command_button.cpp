/*
 * Implements a push button that stores only its caption. Its Default and Cancel roles live on the
 * form: they are read by comparing Parent()'s button with this one and set through OwnerForm().
 * The destructor gives both roles back. Press and the Space key raise Click.
 */
#include "ui/controls/command_button.h"

#include <utility>

#include "ui/form.h"
#include "ui/keys.h"

namespace kenvar::ui {

CommandButton::CommandButton(Form& form, std::string name, int index)
    : Control(form, ControlKind::kCommandButton, std::move(name), index) {
  InitSize(1215, 375);
}

CommandButton::~CommandButton() {
  // When there is no owning form, there is nothing to release.
  if (OwnerForm() != nullptr) {
    // Releases this button's Default and Cancel roles with the form before the button goes away.
    OwnerForm()->SetDefaultButton(this, false);
    OwnerForm()->SetCancelButton(this, false);
  }
}

const std::string& CommandButton::Caption() const {
  Touch();
  return caption_;
}

void CommandButton::SetCaption(std::string caption) {
  Assign(caption_, std::move(caption), "Caption");
}

bool CommandButton::Default() const {
  // No flag is stored; a button is Default only while the form names it.
  return Parent().DefaultButton() == this;
}

void CommandButton::SetDefault(bool on) {
  // An unchanged setting returns early, so no change notification fires.
  if (Default() == on) return;
  OwnerForm()->SetDefaultButton(this, on);
  NotifyChanged("Default");
}

bool CommandButton::Cancel() const {
  return Parent().CancelButton() == this;
}

void CommandButton::SetCancel(bool on) {
  if (Cancel() == on) return;
  OwnerForm()->SetCancelButton(this, on);
  NotifyChanged("Cancel");
}

void CommandButton::Press() {
  Touch();
  RaiseClick();
}

void CommandButton::DefaultKeyPress(int key_ascii) {
  if (key_ascii == key::kSpace) RaiseClick();
}

}  // namespace kenvar::ui
