#pragma once
// Small helpers the wizard pages use to lay out their controls on a page
// panel (or a frame inside it) and to set texts by string number.

#include <string>

#include "i18n/string_resources.h"
#include "ui/form.h"

namespace kenvar::wizard {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

template <class T>
T& Place(ui::Form& form, ui::Control& container, const char* name, int index, Box box) {
  auto& control = form.Add<T>(name, index);
  control.SetContainer(&container);
  control.Move(box.left, box.top, box.width, box.height);
  return control;
}

template <class T>
T& Place(ui::Form& form, ui::Control& container, const char* name, Box box) {
  return Place<T>(form, container, name, -1, box);
}

// Sets the caption of a control that has one (label, button, check box,
// option, frame) to string `number`.
template <class T>
void SetText(ui::Form& form, const char* name, int index, long number) {
  form.Get<T>(name, index).SetCaption(i18n::LoadResText(number));
}

}  // namespace kenvar::wizard
