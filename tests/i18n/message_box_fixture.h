#pragma once
// Test fixture for message boxes: English strings from the shipped tables, a
// fresh headless loop, an operator script acting on the real forms and a
// transcript being recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "i18n/frm_message_box.h"
#include "i18n/message_box.h"
#include "scoped_strings.h"
#include "support/headless_test.h"
#include "ui/controls/command_button.h"
#include "ui/form.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"
#include "ui/screen.h"
#include "ui/transcript.h"

namespace kenvar::i18n {

inline constexpr const char* kBox = "frmMessageBox";

// The message box the operator sees (the one shown last).
inline ui::Form& Box() {
  ui::Form* box = ui::FormsOperatorTarget::FindForm(kBox);
  if (box == nullptr) throw std::runtime_error("no message box");
  return *box;
}

// Its visible buttons, left to right.
inline std::vector<ui::CommandButton*> Buttons() {
  std::vector<ui::CommandButton*> buttons;
  for (auto* button : Box().ControlsOf<ui::CommandButton>()) {
    if (button->Visible()) buttons.push_back(button);
  }
  std::sort(buttons.begin(), buttons.end(),
            [](const auto* a, const auto* b) { return a->Left() < b->Left(); });
  return buttons;
}

class MessageBoxTest : public ui::HeadlessLoopTest {
 protected:
  void TearDown() override {
    ui::Screen().Reset();
    HeadlessLoopTest::TearDown();
  }

  // Shows the message inside a run and returns its code; fails the test
  // when the run got stuck or the script did not finish.
  int Show(const MessageText& message, int options, const std::string& title = "Kenvar") {
    int code = -1;
    EXPECT_EQ(Run([&] { code = ShowMessage(message, options, title); }), "");
    EXPECT_TRUE(op_.Finished()) << op_.Failure();
    return code;
  }

  // The message box entries of the transcript.
  std::vector<std::string> MessageEntries() const {
    std::vector<std::string> entries;
    for (const auto& entry : transcript_.Entries()) {
      if (entry.kind == ui::transcript_kind::kMessageBox) entries.push_back(entry.Json());
    }
    return entries;
  }

  ScopedStrings strings_{SearchFolders{KENVAR_SOURCE_DIR "/resources"}};
  ui::FormsOperatorTarget target_;
  ui::FormActions act_{target_};
  ui::OperatorScript op_;
  ui::Transcript transcript_;
  ui::ScopedTranscript recording_{transcript_};
};

}  // namespace kenvar::i18n
