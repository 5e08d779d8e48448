// The report model's messages reach the operator in the message box when no
// handler takes them.
#include "inspection/report_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../i18n/scoped_strings.h"
#include "i18n/string_numbers.h"
#include "inspection/mod_rpt_results.h"
#include "ui/forms_operator_target.h"
#include "support/headless_test.h"
#include "ui/operator_actions.h"
#include "ui/operator_events.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"

namespace kenvar::inspection {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The transcript entry the box must leave: its kind, message number, text, options 0, the report
// title and the scripted answer 1.
constexpr const char* kSequenceNotSavedEntry =
    "{\"kind\":\"message box\",\"number\":121061,\"text\":\"The feature sequence number could "
    "not be saved in the program information file.\",\"options\":0,\"title\":\"Inspection "
    "Report\",\"answer\":1}";

class ReportMessageBox : public ui::HeadlessLoopTest {
 protected:
  void SetUp() override {
    // The script answers the sequence message with 1 once it shows, so any box a test raises gets
    // answered during Run.
    op_.Add(act_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrSequenceNotSaved));
  }

  // Only message-box entries are kept, as JSON, so other transcript entries cannot upset the
  // ElementsAre checks.
  std::vector<std::string> MessageEntries() const {
    std::vector<std::string> entries;
    for (const auto& entry : transcript_.Entries()) {
      if (entry.kind == ui::transcript_kind::kMessageBox) entries.push_back(entry.Json());
    }
    return entries;
  }

  i18n::ScopedStrings strings_{i18n::SearchFolders{KENVAR_SOURCE_DIR "/resources"}};
  ui::FormsOperatorTarget target_;
  ui::FormActions act_{target_};
  ui::OperatorScript op_;
  ui::Transcript transcript_;
  // Declared after transcript_, so it is built after the transcript it records into and destroyed
  // before it.
  ui::ScopedTranscript recording_{transcript_};
};

TEST_F(ReportMessageBox, ShowsTheNumberedTextWithOkAndTheReportTitle) {
  EXPECT_EQ(
      Run([] { ShowReportMessage(i18n::kStrSequenceNotSaved, i18n::kStrReportMessageTitle); }), "");
  EXPECT_TRUE(op_.Finished()) << op_.Failure();
  EXPECT_THAT(MessageEntries(), ElementsAre(kSequenceNotSavedEntry));
}

// A read-only program information file fails the write in the platform
// layer, and the operator is told so.
TEST_F(ReportMessageBox, ReadOnlyProgramFileKeepsItsCountAndTellsTheOperator) {
  const fs::path folder =
      fs::temp_directory_path() / ("kenvar_report_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / "part.ini").string();
  // The file holds 3 as the last sequence number used, so the next name is expected to end in 4.
  std::ofstream(file) << "[LastSeqUsed]\nMeasureSphere=3\n";
  // Owner-read only, so writing the new count back fails.
  fs::permissions(file, fs::perms::owner_read);
  std::string name;
  EXPECT_EQ(Run([&] { name = NextFeatureName(file, 7, true); }), "");
  EXPECT_EQ(name, "_SPHR4");
  // Asking again without recording still gives 4, so the stored 3 was kept. The single message
  // entry shows that the second call raised no box.
  EXPECT_EQ(NextFeatureName(file, 7, false), "_SPHR4") << "nothing was recorded";
  EXPECT_THAT(MessageEntries(), ElementsAre(kSequenceNotSavedEntry));
  std::error_code ignored;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kenvar::inspection
