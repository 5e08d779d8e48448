// Waits nested as deep as an agent nests them, all real: the agent waits for
// a host command of the simulated host; inside that wait the operator opens
// a modal form; inside the form's wait a message box asks a question. The
// agent is ended at the innermost level, and every wait must unwind in order,
// with nothing used after the agent let it go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "i18n/message_box.h"
#include "i18n/string_resources.h"
#include "sim_test_support.h"
#include "ui/controls/command_button.h"
#include "ui/form.h"
#include "ui/forms_operator_target.h"
#include "ui/forms_registry.h"
#include "ui/lifetime.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::sim::testing {
namespace {

constexpr const char* kMainForm = "frmNestMain";
constexpr const char* kSettingsForm = "frmNestSettings";
constexpr const char* kMessageBox = "frmMessageBox";
constexpr const char* kTeach = "QU @Take a point@,$C";

// An agent with a main form: its Settings button opens a modal settings
// form whose End button asks "End the scan?"; Yes ends the agent from there
// (the pending command aborted, the end reported to the host). Terminate
// closes every form it shows, the message box included.
class NestingAgent : public host::Agent, public std::enable_shared_from_this<NestingAgent> {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    strings_ = i18n::UseStrings();
    long language = 1033;
    i18n::SelectLanguage(language);
    main_ = std::make_shared<ui::Form>(kMainForm);
    main_->Add<ui::CommandButton>("cmdSettings").on_click = [this] { OpenSettings(); };
    main_->Show();
    return true;
  }

  // Posts and waits until the command completes or the agent ends.
  bool Send(const host::Command& command) {
    const auto alive = ui::KeepAlive(*this);
    const auto context = context_;
    if (!context || ended_) return false;
    completed_ = false;
    pending_id_ = context->CommandPost(command, true, true);
    ui::Loop().WaitUntil([this] { return completed_ || ended_; }, "test agent: command wait");
    log.emplace_back(completed_ ? "command completed" : "command wait ended");
    return completed_ && !ended_;
  }

  void CommandComplete(std::int32_t id) override {
    if (id == pending_id_) completed_ = true;
  }

  void Terminate() override {
    ++terminated;
    ended_ = true;
    i18n::CloseMessage();
    // Unloading ends the modal form's wait; the forms stay alive while
    // their own calls are on the stack.
    if (settings_) settings_->Unload();
    if (main_) main_->Unload();
    settings_.reset();
    main_.reset();
    context_.reset();
    strings_ = i18n::StringsUse();
    log.emplace_back("terminated");
  }

  std::string Name() const override { return "Test.Nesting"; }

  std::vector<std::string> log;
  int terminated = 0;

 private:
  void OpenSettings() {
    const auto alive = ui::KeepAlive(*this);
    settings_ = std::make_shared<ui::Form>(kSettingsForm);
    settings_->Add<ui::CommandButton>("cmdEnd").on_click = [this] { AskToEnd(); };
    const auto form = settings_;
    form->ShowModal();
    log.emplace_back("settings closed");
  }

  void AskToEnd() {
    const auto alive = ui::KeepAlive(*this);
    const int answer = i18n::ShowMessage("End the scan?", i18n::message_options::kYesNo, Name());
    log.emplace_back("message answered " + std::to_string(answer));
    if (answer != i18n::message_result::kYes || ended_) return;
    if (const auto context = context_) {
      context->CommandAbort(pending_id_);
      context->AgentComplete(false);
    }
  }

  std::shared_ptr<host::Context> context_;
  i18n::StringsUse strings_;
  std::shared_ptr<ui::Form> main_;
  std::shared_ptr<ui::Form> settings_;
  std::int32_t pending_id_ = 0;
  bool completed_ = false;
  bool ended_ = false;
};

bool AnyLoaded(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (const ui::Form* form = ui::Forms().Find(name); form && form->IsLoaded()) return true;
  }
  return false;
}

struct EndCase {
  const char* name;
  // false: the operator answers Yes; true: the host's end reaches the agent
  // while the message box still shows.
  bool host_ends_while_asking;
  std::vector<std::string> log;
};

class NestedWaits : public SimHostTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUp() override {
    StartHost();
    nesting_ = std::make_shared<NestingAgent>();
    context_ = host_->Attach(nesting_);
    ASSERT_TRUE(nesting_->Initialize(context_, "").ok);
  }

  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  std::shared_ptr<NestingAgent> nesting_;
  std::shared_ptr<host::Context> context_;
};

TEST_P(NestedWaits, UnwindInOrderWhenTheAgentEndsAtTheInnermostLevel) {
  const EndCase& c = GetParam();
  ui::OperatorScript op;
  op.Add(forms_.Click({kMainForm, "cmdSettings"})).When(ui::CommandPosted(kTeach));
  op.Add(forms_.Click({kSettingsForm, "cmdEnd"})).When(ui::FormShown(kSettingsForm));
  if (c.host_ends_while_asking) {
    op.Add(ui::Do("the host ends the agent", [this] { context_->AgentComplete(true); }))
        .When(ui::FormShown(kMessageBox));
  } else {
    op.Add(forms_.AnswerMessage(i18n::message_result::kYes)).When(ui::FormShown(kMessageBox));
  }
  bool sent = true;
  EXPECT_EQ(ui::HeadlessLoopTest::Run([&] { sent = nesting_->Send(host::Command(kTeach)); }), "");
  EXPECT_TRUE(op.Finished()) << op.Failure();
  EXPECT_FALSE(sent) << "the command never completed";
  EXPECT_EQ(nesting_->log, c.log);
  EXPECT_EQ(nesting_->terminated, 1);
  EXPECT_FALSE(AnyLoaded({kMainForm, kSettingsForm, kMessageBox}));
  EXPECT_EQ(ui::Forms().TopModal(), nullptr);
  EXPECT_EQ(host_->PendingCommands(), 0u);
  EXPECT_TRUE(Entries("agent error").empty());
  EXPECT_FALSE(i18n::StringsReady()) << "the agent let go of the strings";
}

INSTANTIATE_TEST_SUITE_P(Table, NestedWaits,
                         ::testing::Values(EndCase{"OperatorAnswersYes",
                                                   false,
                                                   {"message answered 6", "terminated",
                                                    "settings closed", "command wait ended"}},
                                           EndCase{"HostEndsWhileTheMessageBoxShows",
                                                   true,
                                                   {"terminated", "message answered 0",
                                                    "settings closed", "command wait ended"}}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace kenvar::sim::testing
