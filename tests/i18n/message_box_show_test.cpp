// ShowMessage and its helpers: the string number the operator's script
// waits for, the transcript entry of each message, error messages, titles,
// and closing the box from code, also with one box opened inside another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "i18n/string_numbers.h"
#include "message_box_fixture.h"
#include "platform/error.h"
#include "ui/forms_registry.h"
#include "ui/operator_events.h"

namespace kenvar::i18n {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

TEST_F(MessageBoxTest, NumberedMessageIsAnnouncedAndRecorded) {
  // The first step fires only when the message with this string number is shown; the answer 1
  // follows in script order.
  op_.Add(act_.ExpectMessage(op_, kStrSequenceNotSaved))
      .When(ui::MessageShown(kStrSequenceNotSaved));
  op_.Add(act_.AnswerMessage(1));
  int code = 0;
  EXPECT_EQ(Run([&] { code = ShowMessage(kStrSequenceNotSaved, 48, "Inspection Report"); }), "");
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
  // Each shown message leaves one JSON record holding its string number, text, options, title and
  // the answer given.
  EXPECT_THAT(MessageEntries(),
              ElementsAre("{\"kind\":\"message box\",\"number\":121061,\"text\":\"The feature "
                          "sequence number could not be saved in the program information "
                          "file.\",\"options\":48,\"title\":\"Inspection Report\",\"answer\":1}"));
}

TEST_F(MessageBoxTest, FormattedMessageKeepsItsNumber) {
  // Waiting for 113092 works because the message built by ResMessage keeps that number.
  op_.Add(act_.AnswerMessage(1)).When(ui::MessageShown(113092));
  // ResMessage fills the text's placeholders with the given arguments, here the error text and the
  // step 4.
  const MessageText message = ResMessage(113092, "the probe broke", 4);
  EXPECT_EQ(message.number, 113092);
  EXPECT_EQ(message.text,
            "An unexpected error occurred in step 4 of the scan:\nthe probe broke\nThe scan is "
            "cancelled.");
  EXPECT_EQ(Show(message, 16), 1);
}

TEST_F(MessageBoxTest, PlainTextHasNoNumberAndTheProgramAsDefaultTitle) {
  // A plain string has no string number, so it is announced as number 0.
  op_.Add(act_.AnswerMessage(1)).When(ui::MessageShown(0));
  int code = 0;
  EXPECT_EQ(Run([&] { code = ShowMessage("Scan finished."); }), "");
  EXPECT_EQ(code, 1);
  // With no title given, the box uses DefaultMessageTitle(), which in this test binary is
  // "test_i18n".
  EXPECT_EQ(DefaultMessageTitle(), "test_i18n");
  EXPECT_THAT(MessageEntries(),
              ElementsAre("{\"kind\":\"message box\",\"number\":0,\"text\":\"Scan "
                          "finished.\",\"options\":0,\"title\":\"test_i18n\",\"answer\":1}"));
}

TEST_F(MessageBoxTest, ErrorMessagesShowTheErrorsTextWithTheInformationIcon) {
  // An error built from a string number with one argument: ShowErrorMessage shows its filled text
  // with options 64 and the title "Error", and the record keeps the error's string number.
  const Error settings = Error::FromString(5001, "RegEntry.OpenInternal", kStrSettingsKeyNotOpened,
                                           {"SOFTWARE\\Norvale\\Common"});
  // An error with plain text has no string number, so its record has number 0 and the second
  // argument becomes the title.
  const Error plain(53, "ReadTARGET", "File not found");
  op_.Add(act_.AnswerMessage(1)).When(ui::MessageShown(kStrSettingsKeyNotOpened));
  // The second box has no string number to wait for, so this step waits for the form by name.
  op_.Add(act_.AnswerMessage(1)).When(ui::FormShown(kBox));
  EXPECT_EQ(Run([&] {
              ShowErrorMessage(settings);
              ShowErrorMessage(plain, "ReadTARGET");
            }),
            "");
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
  EXPECT_THAT(MessageEntries(),
              ElementsAre("{\"kind\":\"message box\",\"number\":110001,\"text\":\"The settings key "
                          "\\\"SOFTWARE\\\\Norvale\\\\Common\\\" could not be "
                          "opened.\",\"options\":64,\"title\":\"Error\",\"answer\":1}",
                          "{\"kind\":\"message box\",\"number\":0,\"text\":\"File not "
                          "found\",\"options\":64,\"title\":\"ReadTARGET\",\"answer\":1}"));
}

TEST_F(MessageBoxTest, CloseMessageEndsTheWaitWithoutAnAnswer) {
  // A step calls CloseMessage from code after 1 s; Show then returns 0, and the record keeps 0 as
  // the answer.
  op_.Add(ui::Do("close from code", [] { CloseMessage(); })).When(ui::AfterDelay(1s));
  EXPECT_EQ(Show("Waiting for the machine...", 1), 0);
  EXPECT_THAT(MessageEntries(), ElementsAre(testing::HasSubstr("\"answer\":0")));
  // With no box open, CloseMessage must return without effect.
  CloseMessage();  // none open: nothing to do
}

TEST_F(MessageBoxTest, BoxOpenedInsideAnotherIsAnsweredFirstAndClosedFirst) {
  // The outer box's timer lets a posted message open a second box on top.
  int inner = -1;
  // The posted task runs from inside the outer box's event loop, so ShowMessage opens a second
  // modal box on top of the first.
  ui::Loop().StartTimer(500ms, false, [&] {
    ui::Loop().Post([&] { inner = ShowMessage(ResMessage(kStrCommandNotAppended), 4, "Inner"); });
  });
  op_.Add(ui::Do("the outer box no longer takes input",
                 [] {
                   // Box() finds the box shown last, here the inner one.
                   EXPECT_EQ(Box().Caption(), "Inner");
                   for (const ui::Form* form : ui::Forms().All()) {
                     if (form->Caption() == "Outer") {
                       // Every form captioned "Outer" must be blocked while the inner box is
                       // modal.
                       EXPECT_TRUE(form->IsBlockedByModal());
                     }
                   }
                   EXPECT_EQ(Box().ActiveControl(), Box().DefaultButton());
                 }))
      .When(ui::MessageShown(kStrCommandNotAppended));
  // CloseMessage closes the inner box only, so inner becomes 0 and the outer box stays open.
  op_.Add(ui::Do("close the inner one", [] { CloseMessage(); }));
  // This step waits until kBox is activated again, when the outer box must be the active form with
  // its default button focused.
  op_.Add(ui::Do("the outer one is active again",
                 [] {
                   EXPECT_EQ(Box().Caption(), "Outer");
                   EXPECT_EQ(ui::Forms().ActiveForm(), &Box());
                   EXPECT_EQ(Box().ActiveControl(), Box().DefaultButton());
                 }))
      .When(ui::FormActivated(kBox));
  // Answering the outer box with Cancel makes Show return 2.
  op_.Add(act_.AnswerMessage(2));
  EXPECT_EQ(Show("Outer message", 1, "Outer"), 2);
  EXPECT_EQ(inner, 0);
  // The inner box closes first, so its record comes first.
  EXPECT_THAT(MessageEntries(),
              ElementsAre(testing::HasSubstr("\"title\":\"Inner\",\"answer\":0"),
                          testing::HasSubstr("\"title\":\"Outer\",\"answer\":2")));
}

}  // namespace
}  // namespace kenvar::i18n
