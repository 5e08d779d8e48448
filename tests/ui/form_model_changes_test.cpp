// The model-change notifications a presenter mirrors a form by.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/headless_test.h"
#include "ui/controls/list_view.h"
#include "ui/controls/text_box.h"
#include "ui/form.h"
#include "ui/forms_registry.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

class FormModelChangesTest : public HeadlessLoopTest {};

TEST_F(FormModelChangesTest, ObserversHearEachActualChangeOnce) {
  auto form = std::make_shared<Form>("frmMirror");
  auto& text = form->Add<TextBox>("txtA");
  auto& list = form->Add<ListView>("lvwCommands");
  std::vector<std::string> heard;
  // A change on the form itself has a null control, so only the property name is recorded
  // (Caption, Visible).
  const int id = form->AddObserver([&](const ModelChange& change) {
    heard.push_back((change.control != nullptr ? change.control->Name() + "." : "") +
                    std::string(change.property));
  });
  text.SetText("1");
  // Setting the same value again is not a change, so txtA.Text is heard once.
  text.SetText("1");
  text.SetEnabled(false);
  // Adding an item and changing that item's icon each report the list's ListItems property, so it
  // is heard twice.
  list.Add(0, "_1", "MOVE");
  list.Item("_1").SetSmallIcon("Current");
  form->SetCaption("Mirror");
  form->Show();
  // Once removed, the observer hears nothing, so the SetText("2") below adds no entry.
  form->RemoveObserver(id);
  text.SetText("2");
  EXPECT_EQ(heard, (std::vector<std::string>{"txtA.Text", "txtA.Enabled", "lvwCommands.ListItems",
                                             "lvwCommands.ListItems", "Caption", "Visible"}));
}

TEST_F(FormModelChangesTest, RegistryListenersHearTheFormLifecycle) {
  std::vector<std::string> heard;
  const int id = Forms().AddListener([&](Form& form, FormEvent event) {
    heard.push_back(form.Name() + " " + std::string(FormEventName(event)));
  });
  {
    auto form = std::make_shared<Form>("frmA");
    form->Show();
    form->Unload();
  }
  // Removed before the check so that the listener's captured vector cannot be reached after the
  // test.
  Forms().RemoveListener(id);
  EXPECT_EQ(heard, (std::vector<std::string>{"frmA created", "frmA loaded", "frmA shown",
                                             "frmA activated", "frmA hidden", "frmA deactivated",
                                             "frmA unloaded", "frmA destroyed"}));
}

}  // namespace
}  // namespace kenvar::ui
