// The command list store: what the editor shows of the library's records,
// the editor's codes, positioning at the first item, inserting, deleting and
// the insert dialog.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "agent/insert_dialog.h"
#include "agent/scan_agent_base.h"
#include "i18n/string_resources.h"
#include "tests/agent/scan_agent_fixture.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::agent {
namespace {

using testing::EditorItem;

// Short names for the host's record flag bits; test records combine them with |, and tests check
// one with &, as in Flags("1") & kDel.
constexpr int kSend = host::kRecordSendable;
constexpr int kItem = host::kRecordEditorItem;
constexpr int kDel = host::kRecordDeleted;
constexpr int kSolve = host::kRecordSolve;

// One record for the fake library: its flags exactly as given, and its command text.
struct Rec {
  int flags;
  const char* text;
};

// Each test starts with the agent already initialised on the fake host, so tests only fill records
// and call the agent.
class CommandListStore : public testing::ScanAgentFixture {
 protected:
  void SetUp() override {
    testing::ScanAgentFixture::SetUp();
    // A fatal failure in SetUp keeps googletest from running the test body against an agent that
    // did not start.
    ASSERT_TRUE(Start());
  }
  void Fill(const std::vector<Rec>& records) {
    // Add appends in order, so the records get keys "1", "2", "3"… by position, which is what the
    // expected keys in these tests assume.
    for (const Rec& r : records) library_->Add(r.flags, r.text);
  }
  // Texts of the commands the fake context kept, in posting order; this relies on context_->keep,
  // which is on by default.
  std::vector<std::string> Posted() const {
    std::vector<std::string> texts;
    for (const auto& command : context_->commands) texts.push_back(command.Describe());
    return texts;
  }
  // Runs `body` inside the loop, as the run state does.
  void InLoop(const std::function<void()>& body) { EXPECT_EQ(Run(body), ""); }
};

// ---------------------------------------------------------------- loading

struct LoadCase {
  const char* name;
  std::vector<Rec> records;
  std::vector<std::string> shown;  // "key text status"
  // Key the wizard gets for the solve marker; "" when the list has none.
  std::string solve_key;
  // Longest of the shown texts and "END"; for example "END" when only "NV" is shown, because "NV"
  // is shorter.
  std::string longest;
};

// Lets googletest print a case by its name instead of dumping its vectors.
void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

class Loading : public CommandListStore, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, ShowsEditorItemsAndDeletedRecordsThenEnd) {
  Fill(GetParam().records);
  agent_->MELoadCommandList();
  std::vector<std::string> shown;
  // The closing item's text comes from the string tables, so it is matched by its key alone.
  for (const EditorItem& item : Wizard().items) {
    shown.push_back(item.key == "END" ? item.key : item.key + " " + item.text + " " + item.status);
  }
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(Wizard().solve_key, GetParam().solve_key);
  EXPECT_EQ(agent_->LongestCommandText(), GetParam().longest);
  host::Record first;
  // After loading, GetNextRecord must start again from the first record: it yields one exactly
  // when the list is not empty, and that record's key is "1".
  ASSERT_EQ(library_->GetNextRecord(first), !GetParam().records.empty());
  if (!GetParam().records.empty()) {
    EXPECT_EQ(first.key, "1") << "the cursor is reset";
  }
}

// In EditorItemsShowLive, record 1 is only sendable and is not shown, while 2 and 3 carry kItem
// and show with an empty status. Deleted records show even without kItem and count toward the
// longest text. The solve marker at key 2 sets solve_key to "2" and is not listed itself.
INSTANTIATE_TEST_SUITE_P(
    Flags, Loading,
    ::testing::Values(LoadCase{"EmptyListIsTheEndAlone", {}, {"END"}, "", "END"},
                      LoadCase{"EditorItemsShowLive",
                               {{kSend, "AM X1"}, {kSend | kItem, "VT 1,2,3,0,0,1"}, {kItem, "NV"}},
                               {"2 VT 1,2,3,0,0,1 ", "3 NV ", "END"},
                               "",
                               "VT 1,2,3,0,0,1"},
                      LoadCase{
                          "DeletedRecordsShowDeleted",
                          {{kSend | kDel, "AM X12345678"}, {kItem | kDel, "VT 9"}, {kItem, "NV"}},
                          {"1 AM X12345678 DELETED", "2 VT 9 DELETED", "3 NV ", "END"},
                          "",
                          "AM X12345678"},
                      LoadCase{"SolveMarkerGivesTheSolveKeyAndIsNotShown",
                               {{kItem, "NV"}, {kSolve, "SOLVE"}, {kSend, "BF bc,int"}},
                               {"1 NV ", "END"},
                               "2",
                               "END"}),
    [](const auto& info) { return std::string(info.param.name); });

// The closing item's text comes from the string tables; compare only its
// key and status here.
TEST_F(CommandListStore, ClosingItemIsEndWithItsStatusAndWidensTheColumn) {
  // The text is long enough that loading has to widen column 1 beyond its width before the load.
  Fill({{kItem, "a rather long command text that needs a wide column"}});
  // The width is read before loading, so the comparison shows that the load itself widened the
  // column.
  const int before = Wizard().CommandList().Column(1).width;
  agent_->MELoadCommandList();
  ASSERT_EQ(Wizard().items.size(), 2U);
  EXPECT_EQ(Wizard().items.back().key, "END");
  EXPECT_EQ(Wizard().items.back().status, "END");
  EXPECT_EQ(Wizard().items.back().text, i18n::LoadResText(kStrEndOfList));
  EXPECT_GT(Wizard().CommandList().Column(1).width, before);
}

// ---------------------------------------------------------------- codes

TEST(EditorCodes, KeysInAnyCaseGiveTheirCodes) {
  // Keys match without regard to case, and each known key gives a distinct power of two from 1 to
  // 512. The empty string, a longer word ("PLAYS") and a spaced form ("step back") give 0.
  const std::vector<std::pair<const char*, int>> table = {
      {"PLAY", 1},    {"start", 1},     {"Pause", 2},     {"STEP", 4},     {"restart", 8},
      {"DELETE", 16}, {"undelete", 32}, {"StepBack", 64}, {"RECORD", 128}, {"insert", 256},
      {"STOP", 512},  {"", 0},          {"PLAYS", 0},     {"step back", 0}};
  for (const auto& [key, code] : table) EXPECT_EQ(EditorCodeOf(key), code) << key;
}

TEST_F(CommandListStore, UnknownKeyLeavesTheEditorCommand) {
  agent_->MESetCommand("pause");
  // "dance" has no code, so this call leaves the pause set by the call before it.
  agent_->MESetCommand("dance");
  EXPECT_EQ(agent_->EditorCommand(), host::kEditorPause);
}

// ---------------------------------------------------------------- position

TEST_F(CommandListStore, PositionSendsLiveSendablesUpToTheFirstItemAndStoresItsTarget) {
  // Record 1 is posted. Record 2 is deleted and record 3 has no sendable bit, so both are skipped.
  // Record 4 is the first editor item, where positioning stops, and record 5 lies beyond it.
  Fill({{kSend, "AM X1"},
        {kSend | kDel, "AM X2"},
        {0, "NOTE"},
        {kSend | kItem, "VT 1"},
        {kSend, "AM X3"}});
  InLoop([this] { agent_->PositionAtFirst(); });
  // "QP" is the position query. The fake common data answers its first query with one step of (1,
  // 2, 3), and that is the target stored on record 4.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"AM X1", "QP"}));
  EXPECT_EQ(Wizard().current_key, "4");
  double x = 0, y = 0, z = 0;
  library_->GetRecordTarget("4", x, y, z);
  EXPECT_EQ((host::Vector3{x, y, z}), (host::Vector3{1, 2, 3}));
}

TEST_F(CommandListStore, PositionStopsAtTheSolveMarkerOnTheEnd) {
  // The solve marker comes before the first item, so positioning ends there: no position query is
  // posted and "END" becomes current.
  Fill({{kSend, "AM X1"}, {kSolve, "SOLVE"}, {kItem, "VT 1"}});
  InLoop([this] { agent_->PositionAtFirst(); });
  EXPECT_EQ(Posted(), std::vector<std::string>{"AM X1"});
  EXPECT_EQ(Wizard().current_key, "END");
}

TEST_F(CommandListStore, PositionOffLineQueriesNoPosition) {
  // Off line, no "QP" is posted, yet the first item still becomes current; its record is not
  // sendable, so nothing at all is posted.
  common_->on_line = false;
  Fill({{kItem, "VT 1"}});
  InLoop([this] { agent_->PositionAtFirst(); });
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(Wizard().current_key, "1");
}

TEST_F(CommandListStore, CancelWhilePositioningAbortsThatCommandAndStops) {
  // With stall set, the first command never completes, so the script's cancel lands while "AM X1"
  // is pending; that command, id 1, is aborted and "AM X2" is never posted.
  context_->stall = true;
  Fill({{kSend, "AM X1"}, {kSend, "AM X2"}, {kItem, "VT 1"}});
  ui::OperatorScript script(*loop_);
  script.Add(ui::Do("cancel", [this] { agent_->SetCancel(true); }))
      .When(ui::When([this] { return agent_->CommandPending(); }, "a command is pending"));
  InLoop([this] { agent_->PositionAtFirst(); });
  EXPECT_EQ(Posted(), std::vector<std::string>{"AM X1"});
  EXPECT_EQ(context_->aborted, std::vector<std::int32_t>{1});
  EXPECT_TRUE(agent_->Cancel()) << "the caller sees the cancel";
  EXPECT_EQ(Wizard().current_key, "") << "nothing was made current";
}

// ---------------------------------------------------------------- editing

TEST_F(CommandListStore, InsertWithEmptyTextChangesNothing) {
  Fill({{kItem, "VT 1"}});
  agent_->MELoadCommandList();
  // Empty text adds no record: the editor still holds "VT 1" and the closing item.
  agent_->InternalInsertCommand("1", "", host::kRecordTypeMove);
  EXPECT_EQ(Wizard().items.size(), 2U);
  EXPECT_EQ(library_->records.Size(), 1U);
}

TEST_F(CommandListStore, InsertBeforeTheCurrentItemBecomesCurrent) {
  Fill({{kItem, "VT 1"}, {kItem, "VT 2"}});
  agent_->MELoadCommandList();
  // Positioning makes "1" current; the lines below then move the library's cursor and the editor's
  // keys to "2" by hand.
  InLoop([this] { agent_->PositionAtFirst(); });  // current: "1"
  // The reset followed by two reads leaves the library's current record on key "2".
  library_->ResetCommandList();
  host::Record record;
  library_->GetNextRecord(record);
  library_->GetNextRecord(record);  // the library's cursor on "2"
  Wizard().insert_key = "2";
  Wizard().current_key = "2";
  agent_->InternalInsertCommand("2", "AM X1,Y2,Z3 long enough to widen", host::kRecordTypeMove);
  // The new record takes the next free key, "3", although it sits before "2". It becomes current
  // because it was inserted before the current item.
  EXPECT_EQ(Wizard().current_key, "3");
  EXPECT_EQ(agent_->LongestCommandText(), "AM X1,Y2,Z3 long enough to widen");
  ASSERT_EQ(Wizard().items.size(), 4U);
  // Items are now "1", the new record, "2" and END, so the inserted record is at index 1.
  EXPECT_EQ(Wizard().items[1], (EditorItem{"3", "AM X1,Y2,Z3 long enough to widen", ""}));
}

TEST_F(CommandListStore, InsertElsewhereLeavesTheCurrentItem) {
  Fill({{kItem, "VT 1"}, {kItem, "VT 2"}});
  agent_->MELoadCommandList();
  Wizard().current_key = "1";
  Wizard().insert_key = "2";
  // Insertion before "2" while "1" is current: the list grows to three records and "1" stays
  // current.
  agent_->InternalInsertCommand("2", "PB", host::kRecordTypePoint);
  EXPECT_EQ(Wizard().current_key, "1");
  EXPECT_EQ(library_->records.Size(), 3U);
}

TEST_F(CommandListStore, DeleteAndUndeleteTheSelectedItemButNeverEnd) {
  Fill({{kItem, "VT 1"}});
  agent_->MELoadCommandList();
  Wizard().selected_key = "1";
  // Delete and undelete both return true. They set and then clear the deleted bit in the library,
  // and set the editor status to match.
  EXPECT_TRUE(agent_->CarryOutListCommand(host::kEditorDelete));
  EXPECT_EQ(Wizard().items[0].status, "DELETED");
  EXPECT_NE(library_->Flags("1") & kDel, 0);
  EXPECT_TRUE(agent_->CarryOutListCommand(host::kEditorUndelete));
  EXPECT_EQ(Wizard().items[0].status, "");
  EXPECT_EQ(library_->Flags("1") & kDel, 0);
  // With END selected, delete must leave the closing item's status as it was.
  Wizard().selected_key = "END";
  agent_->CarryOutListCommand(host::kEditorDelete);
  EXPECT_EQ(Wizard().items[1].status, "END");
}

TEST_F(CommandListStore, RestartPositionsFromTheTopWithTheFormDisabledMeanwhile) {
  Fill({{kSend, "AM X1"}, {kItem, "VT 1"}});
  bool disabled_while_sending = false;
  ui::OperatorScript script(*loop_);
  // The script looks at the form while the first positioning command is pending, which shows it is
  // disabled during the send.
  script.Add(ui::Do("look", [&] { disabled_while_sending = Wizard().disabled; }))
      .When(ui::When([this] { return agent_->CommandPending(); }, "a command is pending"));
  InLoop([this] { agent_->CarryOutListCommand(host::kEditorRestart); });
  EXPECT_TRUE(disabled_while_sending);
  EXPECT_FALSE(Wizard().disabled);
  // Restart positions from the top: "AM X1" is sent and the first item, "2", becomes current.
  EXPECT_EQ(Wizard().current_key, "2");
  EXPECT_FALSE(agent_->CarryOutListCommand(host::kEditorPlay)) << "Play is the execution's";
}

// ---------------------------------------------------------------- insert dialog

class TestInsertDialog : public InsertDialog {
 public:
  // Returns `starts`, so a test can make the dialog fail to start.
  bool Initialize(host::ScanAgent&, bool, bool) override { return starts; }
  void SetInsertKey(const std::string& key) override { insert_key = key; }
  void ShowModal() override { shown = true; }
  // Counted so a test can check that the dialog is ended exactly once.
  void Terminate() override { ++terminated; }
  bool starts = true;
  bool shown = false;
  int terminated = 0;
  std::string insert_key;
};

// The selected and current keys put into the editor before the insert, and the key the dialog is
// expected to receive.
struct InsertKeyCase {
  const char* name;
  std::string selected, current;
  std::string expected;
};

void PrintTo(const InsertKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class InsertKeys : public CommandListStore, public ::testing::WithParamInterface<InsertKeyCase> {
 protected:
  void TearDown() override {
    // Unregisters so the factory, and the dialog it captures, do not reach later tests.
    RegisterInsertDialog(nullptr);
    CommandListStore::TearDown();
  }
};

TEST_P(InsertKeys, DialogInsertsWhereTheEditorSays) {
  auto dialog = std::make_shared<TestInsertDialog>();
  RegisterInsertDialog([dialog] { return dialog; });
  // Keys: 1 "VT 1", 2 "VT 2", 3 the solve marker.
  Fill({{kItem, "VT 1"}, {kItem, "VT 2"}, {kSolve, "SOLVE"}});
  agent_->MELoadCommandList();
  library_->ResetCommandList();
  host::Record record;
  library_->GetNextRecord(record);  // the library's current record: "1"
  Wizard().selected_key = GetParam().selected;
  Wizard().current_key = GetParam().current;
  agent_->CarryOutListCommand(host::kEditorInsert);
  EXPECT_TRUE(dialog->shown);
  EXPECT_EQ(dialog->terminated, 1);
  // The editor's insert key is always the selected key, whatever key the dialog is given.
  EXPECT_EQ(Wizard().insert_key, GetParam().selected);
  EXPECT_EQ(dialog->insert_key, GetParam().expected);
}

// Selecting END gives the solve marker's key, "3". Selecting an item that is not current gives
// that item's own key. Selecting the current item gives the library's current record, "1", instead
// of "2".
INSTANTIATE_TEST_SUITE_P(Selection, InsertKeys,
                         ::testing::Values(InsertKeyCase{"EndGivesTheSolveKey", "END", "2", "3"},
                                           InsertKeyCase{"AnotherItemIsTheKey", "2", "END", "2"},
                                           InsertKeyCase{"TheCurrentItemGivesTheCurrentRecord", "2",
                                                         "2", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandListStore, DialogThatCannotStartShows113023) {
  auto dialog = std::make_shared<TestInsertDialog>();
  // Initialize then returns false; the script answers the failure message with button 1, and the
  // dialog is never shown.
  dialog->starts = false;
  RegisterInsertDialog([dialog] { return dialog; });
  ui::FormsOperatorTarget target;
  ui::FormActions forms(target);
  ui::OperatorScript script(*loop_);
  script.Add(forms.AnswerMessage(1)).When(ui::MessageShown(kStrInsertDialogFailed));
  InLoop([this] { agent_->CarryOutListCommand(host::kEditorInsert); });
  EXPECT_FALSE(dialog->shown);
  // This fixture has no TearDown that unregisters, so the test does it itself.
  RegisterInsertDialog(nullptr);
}

}  // namespace
}  // namespace kenvar::agent
