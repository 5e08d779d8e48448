// CommonDialog answered by the operator (headless chooser), and pictures.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/error.h"
#include "support/headless_test.h"
#include "ui/controls/command_button.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/file_chooser.h"
#include "ui/controls/image_list.h"
#include "ui/controls/picture_box.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

namespace fs = std::filesystem;

// Each test gets its own shown form holding the dialog, and a temporary folder holding one
// existing file, exists.trg. Answers are posted to the loop before ShowOpen or ShowSave is called,
// because those calls only return once the chooser has been answered.
class CommonDialogTest : public HeadlessLoopTest {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("kenvar_forms_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The tests for must-exist and overwrite need one file that really exists.
    std::ofstream(dir_ / "exists.trg") << "1\n";
    // Bare names given as answers resolve in this folder, so the answer "exists.trg" becomes
    // dir_/exists.trg.
    dialog_.SetInitDir(dir_.string());
    form_->Show();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    HeadlessLoopTest::TearDown();
  }

  // The operator's steps, one per pass of the loop (each posts the next),
  // so each dialog or question is answered after it shows.
  static void Steps(std::vector<std::function<void()>> steps, std::size_t next = 0) {
    // Each step runs in its own loop pass and then posts the next one. With three steps, step 0
    // runs in the first pass and step 1 in the second, so each answer meets the dialog or question
    // the step before it caused.
    if (next >= steps.size()) return;
    // The steps and the index are captured by value because Steps returns before the loop runs the
    // task.
    Loop().Post([steps, next] {
      steps[next]();
      Steps(steps, next + 1);
    });
  }
  static void Answer(const std::vector<std::optional<std::string>>& answers) {
    std::vector<std::function<void()>> steps;
    for (const auto& answer : answers) {
      // An empty string back from AnswerFileDialog means the answer was taken. Anything else fails
      // the test inside the loop pass that gave the answer.
      steps.push_back([answer] { EXPECT_EQ(AnswerFileDialog(answer), ""); });
    }
    Steps(steps);
  }

  fs::path dir_;
  // form_ is declared before dialog_, so the form exists when dialog_ is bound to the control it
  // adds. Swapping the two members would bind to a form not yet made.
  std::shared_ptr<Form> form_ = std::make_shared<Form>("frmFiles");
  CommonDialog& dialog_ = form_->Add<CommonDialog>("CommonDialog1");
};

TEST_F(CommonDialogTest, OpenKeepsTheChosenFileAndItsTitle) {
  Answer({"exists.trg"});
  dialog_.ShowOpen();
  // FileName is InitDir joined with the answered name; FileTitle keeps the name alone.
  EXPECT_EQ(dialog_.FileName(), (dir_ / "exists.trg").string());
  EXPECT_EQ(dialog_.FileTitle(), "exists.trg");
  EXPECT_FALSE(FileDialogShowing());
}

TEST_F(CommonDialogTest, CancelWithoutCancelErrorKeepsTheFileName) {
  // On Cancel, FileTitle is taken from this FileName, which gives "old.trg".
  dialog_.SetFileName("/data/old.trg");
  Answer({std::nullopt});
  dialog_.ShowOpen();
  EXPECT_EQ(dialog_.FileName(), "/data/old.trg");
  EXPECT_EQ(dialog_.FileTitle(), "old.trg");
}

TEST_F(CommonDialogTest, CancelWithCancelErrorRaises32755) {
  dialog_.SetCancelError(true);
  Answer({std::nullopt});
  try {
    dialog_.ShowSave();
    // This line runs only if ShowSave returns instead of raising.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 32755);
  }
}

TEST_F(CommonDialogTest, FileMustExistRefusesAMissingFileAndAsksAgain) {
  dialog_.SetFlags(file_dialog_flag::kFileMustExist | file_dialog_flag::kHideReadOnly);
  // The refused name leaves the dialog pending, holding its refusal text. The second step, in the
  // next pass, reads that text and then answers with a file that exists.
  Steps({[] { AnswerFileDialog("missing.trg"); },
         [] {
           ASSERT_NE(PendingFileDialog(), nullptr);
           EXPECT_NE(PendingFileDialog()->refusal.find("File not found"), std::string::npos);
           AnswerFileDialog("exists.trg");
         }});
  dialog_.ShowOpen();
  EXPECT_EQ(dialog_.FileTitle(), "exists.trg");
}

TEST_F(CommonDialogTest, OverwritePromptIsAnsweredByTheOperator) {
  dialog_.SetFlags(file_dialog_flag::kOverwritePrompt);
  const std::string existing = (dir_ / "exists.trg").string();
  // No to the question, then another file that needs no question.
  Answer({"exists.trg", std::nullopt, "new.trg"});
  dialog_.ShowSave();
  EXPECT_EQ(dialog_.FileTitle(), "new.trg");
  Answer({"exists.trg", existing});  // Yes: the same path again
  dialog_.ShowSave();
  EXPECT_EQ(dialog_.FileName(), existing);
}

TEST_F(CommonDialogTest, OtherFormsRefuseInputWhileTheDialogWaits) {
  auto& button = form_->Add<CommandButton>("cmdBrowse");
  bool refused = false;
  // This task runs while ShowOpen waits. The click must raise Error because the form refuses
  // input. Cancelling afterwards lets ShowOpen return.
  Loop().Post([&] {
    try {
      button.OperatorClick();
    } catch (const Error&) {
      refused = true;
    }
    AnswerFileDialog(std::nullopt);
  });
  dialog_.ShowOpen();
  EXPECT_TRUE(refused);
  // Once the dialog has closed, the form takes input again.
  EXPECT_TRUE(form_->AcceptsInput());
}

TEST_F(CommonDialogTest, PicturesAreRecognisedByContent) {
  // A PNG written under another extension, as the plot servers do.
  const auto plot = dir_ / "tmpEmfFile.emf";
  // A 4 by 3 picture painted red all over.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, plot.c_str());
  cairo_surface_destroy(surface);
  std::ofstream(dir_ / "fake.png") << "not a picture";

  auto& box = form_->Add<PictureBox>("picFormPlot");
  box.SetBackColor(Rgb(255, 255, 255));
  // The box is larger than the picture. Pixel (1,1) lies inside the 4 by 3 picture; pixel (10,10)
  // lies outside it.
  box.LoadPictureFile(plot.string());
  ASSERT_NE(box.GetPicture(), nullptr);
  EXPECT_EQ(box.GetPicture()->WidthPixels(), 4);
  EXPECT_EQ(box.Image()->PixelAt(1, 1), 0xFFFF0000U);
  EXPECT_EQ(box.Image()->PixelAt(10, 10), 0xFFFFFFFFU) << "the rest shows BackColor";

  // The lambda returns the error's number, or 0 when the load succeeds. 0L matches the type of
  // Number(), as the deduced return type requires both returns to agree.
  auto number_of = [&](const fs::path& path) {
    try {
      box.LoadPictureFile(path.string());
    } catch (const Error& e) {
      return e.Number();
    }
    return 0L;
  };
  // Content that is not a picture and a file that does not exist raise different numbers, whatever
  // the extension says.
  EXPECT_EQ(number_of(dir_ / "fake.png"), 481);
  EXPECT_EQ(number_of(dir_ / "none.png"), 53);
  // An empty path clears the picture, and Cls then repaints the whole box with BackColor.
  box.LoadPictureFile("");
  EXPECT_EQ(box.GetPicture(), nullptr);
  box.Cls();
  EXPECT_EQ(box.Image()->PixelAt(1, 1), 0xFFFFFFFFU);

  auto& icons = form_->Add<ImageList>("imlIcons");
  // The picture is added under "Critical" and drawn by "critical", so keys match regardless of
  // case. Drawn at 150,150, it covers pixel (10,10).
  icons.Add("Critical", Picture::Load(plot.string()));
  icons.Draw("critical", box, 150, 150);
  EXPECT_EQ(box.Image()->PixelAt(10, 10), 0xFFFF0000U);
  EXPECT_THROW(icons.Draw("Question", box, 0, 0), Error);
}

}  // namespace
}  // namespace kenvar::ui
